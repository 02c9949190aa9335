// The suite's other components: keyboard filter, chart, person lookup, imaging lookup, medicine list and
// item (with the stock card), and the switches that make their connecting steps fail.
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/suite/ConnectFaults.h"
#include "platform/suite/KeyFilter.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsChart.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "platform/suite/clsPersonLookup.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace suitetest;

namespace {

Money money(const QString &text)
{
    return *Money::parse(text);
}

// Each test gets a fresh data folder holding one admitted patient and one stock item. The
// connect-fault switches are cleared both here and in the destructor, so a switch set in one test,
// including one that failed part way, does not carry into the next.
class ComponentTest : public ::testing::Test
{
protected:
    ComponentTest()
    {
        addAdmittedPatient(data);
        addStockItem(data);
        suite::clearConnectFaults();
    }
    ~ComponentTest() override { suite::clearConnectFaults(); }

    // Builds a new Connection object from the folder's program connection and hands it over as a
    // shared_ptr, the form the imaging lookup and the medicine components accept.
    std::shared_ptr<db::Connection> programConnection() { return std::make_shared<db::Connection>(data.connection()); }

    TestDataFolder data;
};

// Lowercase letters, including ñ (U+00F1 to U+00D1), come back upper-cased. Uppercase letters,
// digits, blank, apostrophe, carriage return (13) and backspace (8) pass through as typed.
TEST(KeyFilterTest, AllUppersUpperCasesLettersOnly)
{
    const Corvane_Keys::KeyFilter filter;
    const QList<std::pair<int, int>> cases {{'a', 'A'},   {'z', 'Z'}, {'M', 'M'}, {'5', '5'},      {' ', ' '},
                                            {'\'', '\''}, {13, 13},   {8, 8},     {0x00f1, 0x00d1}};
    for (const auto &[typed, expected] : cases) {
        // Streaming the typed code makes a failure name the input that broke.
        EXPECT_EQ(filter.AllUppers(typed), expected) << typed;
    }
}

TEST_F(ComponentTest, PersonLookupReadsTheAdmissionRecordThroughItsOwnConnection)
{
    Corvane_Lookup::clsPersonLookup lookup;
    // The message starts non-empty so the test can show that a successful InitConnection empties
    // it.
    QString message = "left over";
    ASSERT_TRUE(lookup.InitConnection(data.connectionString(), message));
    EXPECT_EQ(message, "");
    // Nothing is registered with shareAsProgram in this fixture, so the lookup opens a connection
    // of its own instead of reusing the folder's program connection.
    EXPECT_FALSE(*lookup.connection() == data.connection()) << "a connection of its own";

    Corvane_Lookup::clsAdmission &admission = lookup.Admission();
    // The id is padded with blanks, and IdNumber comes back without them, so OpenAdmission trims
    // its argument before the lookup.
    ASSERT_TRUE(admission.OpenAdmission(" 260001 "));
    EXPECT_EQ(admission.IdNumber, "260001");
    EXPECT_EQ(admission.HospitalNumber, "H0001");
    EXPECT_EQ(admission.AdmissionDate, "12/1/2026 8:30:00 AM");
    EXPECT_EQ(admission.dischargeDate, "");
    EXPECT_EQ(admission.Age, "46");
    EXPECT_EQ(admission.Patient.LastName, "DELA PAZ");
    EXPECT_EQ(admission.Patient.FirstName, "ROSA");
    EXPECT_EQ(admission.Patient.MiddleName, "MANALO");
    EXPECT_EQ(admission.Patient.BirthDate, "3/15/1980");
    EXPECT_EQ(admission.Patient.Sex, "F");
    EXPECT_EQ(admission.Patient.Address.HouseStreet, "12 Mabini St");
    EXPECT_EQ(admission.Patient.Address.Barangay, "San Roque");
    EXPECT_EQ(admission.Patient.Address.Town, "TARLAC CITY");
    EXPECT_EQ(admission.Patient.Address.Province, "TARLAC");
    EXPECT_EQ(admission.Room.RoomID, "301");
    EXPECT_EQ(admission.Room.RoomClassID, "B");
    EXPECT_EQ(admission.AttendingDoctor1.Code, "D01");
    EXPECT_EQ(admission.AttendingDoctor1.CompleteName, "SANTOS, ANA LIM");
    EXPECT_EQ(admission.Account.AccountNumber, " - ");
    EXPECT_EQ(admission.History.Weight, "58");
    EXPECT_EQ(admission.History.Height, "160");
    EXPECT_TRUE(lookup.ValidateAdmission("260001"));

    EXPECT_FALSE(admission.OpenAdmission("999999"));
    // The same admission object was filled by the open above. A failed open empties its fields
    // instead of keeping the previous patient.
    EXPECT_EQ(admission.HospitalNumber, "") << "a failed open leaves no earlier patient behind";
    EXPECT_EQ(admission.Patient.LastName, "");

    // The component-origin call log keeps the exact stored-procedure text. The last entry is the
    // failed lookup, with the untrimmed id quoted as a string.
    const QList<db::CallLogEntry> calls = db::CallLog::instance().calls(db::Origin::Component);
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last().text(), "PATIENT_DATA..spLookup_Admission '999999'");
}

TEST_F(ComponentTest, PersonLookupSeesCommittedAdmissionsOnly)
{
    Corvane_Lookup::clsPersonLookup lookup;
    QString message;
    ASSERT_TRUE(lookup.InitConnection(data.connectionString(), message));
    db::Connection &program = data.connection();
    // The program connection's transaction is still open during the first OpenAdmission. The
    // lookup reads through its own connection, so it does not see the uncommitted row until
    // commitTrans.
    program.beginTrans();
    program.execute("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)",
                    {"260002", "H0001", "12/05/2026"});
    EXPECT_FALSE(lookup.Admission().OpenAdmission("260002"));
    program.commitTrans();
    EXPECT_TRUE(lookup.Admission().OpenAdmission("260002"));
}

TEST_F(ComponentTest, PersonLookupLoadsThePatientMasterWithAgeOnTheWorkstationsDate)
{
    // The workstation clock is fixed to the day before the patient's birthday, so the age is one
    // less than the plain difference of the years.
    FixedWorkstationClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    Corvane_Lookup::clsPersonLookup lookup;
    QString message;
    ASSERT_TRUE(lookup.InitConnection(data.connectionString(), message));
    ASSERT_TRUE(lookup.PatientMaster().LoadPatient("H0001"));
    EXPECT_EQ(lookup.PatientMaster().LastName, "DELA PAZ");
    EXPECT_EQ(lookup.PatientMaster().BirthDate, "3/15/1980");
    EXPECT_EQ(lookup.PatientMaster().Age, "45") << "the birthday is tomorrow";
    EXPECT_EQ(lookup.PatientMaster().BloodType, "O+");
    // An unknown hospital number fails and clears the fields that the successful load filled.
    EXPECT_FALSE(lookup.PatientMaster().LoadPatient("H9999"));
    EXPECT_EQ(lookup.PatientMaster().LastName, "");
}

TEST_F(ComponentTest, PersonLookupCannotConnectToAMissingFolder)
{
    Corvane_Lookup::clsPersonLookup lookup;
    QString message;
    // The path lies under the existing data folder but names nothing there. InitConnection returns
    // false and puts the reason in message.
    EXPECT_FALSE(lookup.InitConnection(QDir(data.path()).filePath("nowhere"), message));
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(ComponentTest, ChartOpensAdmissionsAndTellsWhetherTheAccountIsClosed)
{
    Corvane_Chart::clsChart chart;
    // The chart creates its admission object only in OpenConnection, so Admission() is null before
    // that.
    EXPECT_EQ(chart.Admission(), nullptr);
    chart.OpenConnection(data.connectionString());
    ASSERT_NE(chart.Admission(), nullptr);
    Corvane_Chart::clsAdmission &admission = *chart.Admission();

    ASSERT_TRUE(admission.OpenAdmission("260001"));
    EXPECT_EQ(admission.HospNum(), "H0001");
    EXPECT_FALSE(admission.BillingDate().isValid()) << "zero while the account is open";

    // A second admission for the same hospital number carries a billing date. Reopening with the
    // same object replaces every value from the first open.
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", "250900"}, {"HospNum", "H0001"}, {"AdmDate", "2025-09-01"}, {"BillingDate", "2025-09-10"}});
    ASSERT_TRUE(admission.OpenAdmission("250900"));
    EXPECT_EQ(admission.BillingDate(), QDateTime(QDate(2025, 9, 10), QTime(0, 0)));
    // A failed open clears IdNum, just as it does in the person lookup.
    EXPECT_FALSE(admission.OpenAdmission("000000"));
    EXPECT_EQ(admission.IdNum(), "");
}

TEST_F(ComponentTest, ComponentsOpenedWithTheProgramsConnectionStringShareItsConnection)
{
    // Holds only the connections. The shared_ptrs keep them alive after the components that opened
    // them are destroyed at the end of the lambda.
    struct Opened
    {
        std::shared_ptr<db::Connection> lookup;
        std::shared_ptr<db::Connection> chart;
    };
    const auto open = [](const QString &connectionString) {
        Corvane_Lookup::clsPersonLookup lookup;
        QString message;
        EXPECT_TRUE(lookup.InitConnection(connectionString, message)) << message.toStdString();
        Corvane_Chart::clsChart chart;
        chart.OpenConnection(connectionString);
        EXPECT_TRUE(chart.Admission()->OpenAdmission("260001")) << connectionString.toStdString();
        return Opened {lookup.connection(), chart.connection()};
    };
    // The program's connection string and data.path() name the same folder in different spellings.
    // This lets the second case show that sharing needs an exact string match.
    db::Connection program(data.connectionString());
    const struct
    {
        const char *name;
        bool registered;
        QString connectionString;
        bool closed;
        bool shared;
    } cases[] = {
        {"the program's string", true, program.ConnectionString(), false, true},
        {"another spelling of the same folder", true, data.path(), false, false},
        {"no program connection registered", false, program.ConnectionString(), false, false},
        {"the program's connection closed", true, program.ConnectionString(), true, false},
    };
    for (const auto &c : cases) {
        // Registering a default-constructed Connection clears the registration, which is how the
        // "not registered" case and the cleanup after the loop are made.
        db::Connection::shareAsProgram(c.registered ? program : db::Connection());
        // In the closed case a second connection is registered and then closed. The components
        // therefore find a registration whose connection is no longer open, and they open their
        // own.
        db::Connection closed(data.connectionString());
        if (c.closed) {
            db::Connection::shareAsProgram(closed);
            closed.Close();
        }
        const Opened opened = open(c.connectionString);
        // When a closed connection is registered, it is the one the components would have reused,
        // so equality is checked against it instead of against program.
        const db::Connection &expected = c.closed ? closed : program;
        EXPECT_EQ(*opened.lookup == expected, c.shared) << c.name;
        EXPECT_EQ(*opened.chart == expected, c.shared) << c.name;
        // Shared or not, the lookup ends up with an open connection whose string is the program's.
        // Even for the other spelling, its own connection reports the program's form of the
        // string.
        EXPECT_EQ(opened.lookup->State(), 1) << c.name;
        EXPECT_EQ(opened.lookup->ConnectionString(), program.ConnectionString()) << c.name;
    }
    // Clears the registration so that later code, and the separate-connection tests, see none.
    db::Connection::shareAsProgram(db::Connection());

    // Shared, the person look-up reads inside the program's transaction what the program wrote in it.
    db::Connection::shareAsProgram(program);
    Corvane_Lookup::clsPersonLookup lookup;
    QString message;
    ASSERT_TRUE(lookup.InitConnection(program.ConnectionString(), message));
    program.beginTrans();
    program.execute("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)",
                    {"260003", "H0001", "12/05/2026"});
    EXPECT_TRUE(lookup.Admission().OpenAdmission("260003"));
    // After the rollback the row is gone for the lookup too, because both read through the same
    // transaction.
    program.rollbackTrans();
    EXPECT_FALSE(lookup.Admission().OpenAdmission("260003"));
    db::Connection::shareAsProgram(db::Connection());
}

// The picker's rows as "code description".
QStringList listed(Corvane_Catalog::frmCatalogList &list)
{
    // Row 0 of the grid is the header, so rows start at 1. Column 1 is the code and column 2 the
    // description.
    QStringList rows;
    for (int row = 1; row < list.grdList->Rows(); ++row) {
        rows << list.grdList->TextMatrix(row, 1) + ' ' + list.grdList->TextMatrix(row, 2);
    }
    return rows;
}

TEST_F(ComponentTest, ImagingLookupPicksAdmittedPatientsAndOutPatients)
{
    // Adds a second patient whose only admission is discharged, plus an out-patient visit for the
    // same person. The two pickers can then be told apart.
    data.insert("PATIENT_DATA..tbMaster", {{"HospNum", "H0002"}, {"LastName", "DELA CRUZ"}, {"FirstName", "JUAN"}});
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", "250777"}, {"HospNum", "H0002"}, {"AdmDate", "2025-07-01"}, {"DcrDate", "2025-07-09"}});
    data.insert("PATIENT_DATA..tbOutPatient",
                {{"IdNum", "O26100"}, {"HospNum", "H0002"}, {"AdmDate", "2026-12-05"}, {"Company", "ACME CORP"}});
    ScriptedUi ui;
    Corvane_Imaging::clsImagingLookup imaging;
    // Initialize_Classes runs before the connection is set, as the component needs, and the
    // connection is then taken from the fixture.
    imaging.Initialize_Classes();
    imaging.setInitConnection(programConnection());
    imaging.setHospital("ST. VINCENT GENERAL HOSPITAL");

    ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
        EXPECT_EQ(list.windowTitle(), "Admitted Patients");
        // The description is "LAST, FIRST MIDDLE", then two blanks and the admission date in
        // parentheses. With an empty middle name the blank before it stays, so the out-patient row
        // below shows three blanks.
        EXPECT_EQ(listed(list), QStringList {"260001 DELA PAZ, ROSA MANALO  (12/01/2026)"})
            << "a discharged admission is not listed";
        list.txtSearch->setText("dela");
        // Rows() counts the header row, so 2 means the search "dela" left exactly one patient.
        EXPECT_EQ(list.grdList->Rows(), 2);
        list.cmdSelect->click();
    });
    // The search text is padded with blanks. The third argument set to true shows the picker, and
    // its handler above picks the only row.
    ASSERT_TRUE(imaging.PatientListing(" dela paz ", 205, true));
    const Corvane_Imaging::clsPatientRecord &inpatient = imaging.Inpatient();
    EXPECT_EQ(inpatient.IdNumber, "260001");
    EXPECT_EQ(inpatient.HospitalNumber, "H0001");
    EXPECT_EQ(inpatient.LastName, "DELA PAZ");
    EXPECT_EQ(inpatient.FirstName, "ROSA");
    EXPECT_EQ(inpatient.MiddleName, "MANALO");
    EXPECT_EQ(inpatient.Age, "46");
    EXPECT_EQ(inpatient.BirthDate, "3/15/1980");
    EXPECT_EQ(inpatient.Sex, "F");
    EXPECT_EQ(inpatient.RoomID, "301");
    EXPECT_EQ(inpatient.RoomClassID, "B");

    ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
        EXPECT_EQ(list.windowTitle(), "Out-Patients");
        EXPECT_EQ(listed(list), QStringList {"O26100 DELA CRUZ, JUAN   (12/05/2026)"});
        list.cmdCancel->click();
    });
    // Cancelling the out-patient picker makes PatientListing return false. It leaves the
    // out-patient record empty and the in-patient record from the earlier pick untouched.
    EXPECT_FALSE(imaging.PatientListing("DELA CRUZ, J", 204, true));
    EXPECT_EQ(imaging.Outpatient().IdNumber, "");
    EXPECT_EQ(imaging.Inpatient().IdNumber, "260001") << "a cancelled pick changes no record";

    // Without the list, a number that names one visit is taken at once.
    ASSERT_TRUE(imaging.PatientListing("O26100", 204, false));
    EXPECT_EQ(imaging.Outpatient().HospitalNumber, "H0002");
    EXPECT_EQ(imaging.Outpatient().Company, "ACME CORP");
    // An out-patient visit has no room, so the room class stays empty.
    EXPECT_EQ(imaging.Outpatient().RoomClassID, "");
}

TEST_F(ComponentTest, MedicineItemFindsItemsAtTheirLocation)
{
    Corvane_MedItem::clsMedItem medItem;
    ASSERT_TRUE(medItem.InitConnect(programConnection()));
    Corvane_MedItem::clsDrug &drug = medItem.Drug();
    // An item is found only together with a location where it is stocked. A search at a location
    // without a stock row fails and empties the fields.
    ASSERT_TRUE(drug.SearchDrug("PH100", "179"));
    EXPECT_EQ(drug.DrugCode, "PH100");
    EXPECT_EQ(drug.DrugName, "PARACETAMOL 500MG TAB");
    EXPECT_FALSE(drug.Status);
    EXPECT_EQ(drug.Invent.SellingPriceIn, money("5.50"));
    EXPECT_EQ(drug.Invent.SellingPriceOut, money("6.25"));
    EXPECT_FALSE(drug.SearchDrug("PH100", "224")) << "not stocked at central supply";
    EXPECT_EQ(drug.DrugName, "");
    // An unknown item code fails at a location where other items are stocked.
    EXPECT_FALSE(drug.SearchDrug("PH999", "179"));
}

TEST_F(ComponentTest, StockCardTakesUpToTwentyTwoPositionalValues)
{
    Corvane_MedItem::clsMedItem medItem;
    ASSERT_TRUE(medItem.InitConnect(programConnection()));
    // Slots are filled by position, and std::nullopt leaves a slot unset. The query below maps
    // them: 1 hospital number, 2 admission id, 3 item, 4 transaction time, 5 reference, 6
    // quantity, 8 amount, 9 user, 10 transaction type, 12 location, 14 room and 16 stock source.
    QList<Corvane_MedItem::StockCardValue> values {
        Value("H0001"), Value("260001"),   Value("PH100"), Value("12/05/2026 09:15"),
        Value("C12J"),  Value(money("2")), Value(0),       Value(money("11.00")),
        Value("1201"),  Value("PRN"),      Value(""),      Value("179"),
        Value(""),      Value("301"),      Value(0),       Value("PH"),
        Value("PH"),    Value(""),         std::nullopt,   std::nullopt,
        std::nullopt,   Value("O")};
    medItem.Drug().AppendStockCard(values);

    EXPECT_EQ(data.scalar("SELECT count(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C12J' AND ItemID = 'PH100' "
                          "AND LocationID = '179' AND HospNum = 'H0001' AND IdNum = '260001' AND Quantity = 2 "
                          "AND TransDate = '2026-12-05 09:15:00' AND UserID = '1201' AND RoomID = '301' "
                          "AND StockSource = 'PH' AND TransType = 'PRN'")
                  .toInteger(),
              1);
    // The only row's amount is the eighth value.
    EXPECT_EQ(data.scalar("SELECT Amount FROM INVENTORY..tbInvStockCard").toMoney(), money("11"));

    values.append(Value("extra"));
    // A twenty-third value makes AppendStockCard throw invalid_argument before anything is
    // written, so the count stays at the single earlier row.
    EXPECT_THROW(medItem.Drug().AppendStockCard(values), std::invalid_argument);
    EXPECT_EQ(data.count("INVENTORY..tbInvStockCard"), 1);
}

TEST_F(ComponentTest, EachConnectingStepCanBeMadeToFail)
{
    // One connection is built before the switches are set. It serves every component below, so a
    // failure comes from the switch alone.
    auto connection = programConnection();
    {
        // Each ScopedConnectFault fails only the named component, and only inside its braces. The
        // chart and the imaging lookup report the failure by throwing runtime_error; the person
        // lookup and the two medicine components return false.
        suite::ScopedConnectFault fault(suite::Component::Chart);
        Corvane_Chart::clsChart chart;
        EXPECT_THROW(chart.OpenConnection(data.connectionString()), std::runtime_error);
    }
    {
        suite::ScopedConnectFault fault(suite::Component::PersonLookup);
        Corvane_Lookup::clsPersonLookup lookup;
        QString message;
        EXPECT_FALSE(lookup.InitConnection(data.connectionString(), message));
    }
    {
        suite::ScopedConnectFault fault(suite::Component::ImagingLookup);
        Corvane_Imaging::clsImagingLookup imaging;
        imaging.Initialize_Classes();
        EXPECT_THROW(imaging.setInitConnection(connection), std::runtime_error);
    }
    {
        suite::ScopedConnectFault fault(suite::Component::MedList);
        EXPECT_FALSE(Corvane_Meds::clsMedList().InitConnection(connection));
    }
    {
        suite::ScopedConnectFault fault(suite::Component::MedItem);
        EXPECT_FALSE(Corvane_MedItem::clsMedItem().InitConnect(connection));
    }
    // Without the switches every step succeeds; a closed connection fails the medicine components.
    Corvane_Chart::clsChart chart;
    EXPECT_NO_THROW(chart.OpenConnection(data.connectionString()));
    Corvane_Imaging::clsImagingLookup imaging;
    imaging.setInitConnection(connection);
    // The getter hands back the same shared_ptr that was set.
    EXPECT_EQ(imaging.InitConnection(), connection);
    EXPECT_TRUE(Corvane_Meds::clsMedList().InitConnection(connection));
    // A default-constructed Connection is never opened, so both medicine components refuse it.
    auto closed = std::make_shared<db::Connection>();
    EXPECT_FALSE(Corvane_Meds::clsMedList().InitConnection(closed));
    EXPECT_FALSE(Corvane_MedItem::clsMedItem().InitConnect(closed));
}

} // namespace
