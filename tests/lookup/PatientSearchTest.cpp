// The walk-in, regular and out-patient search services: their decision paths, pickers and properties.
#include "LookupFixture.h"
#include "lookup/clsCashPatientSearch.h"
#include "lookup/clsOutPatientSearch.h"
#include "lookup/clsRegularPatientSearch.h"
#include "lookup/frmPatientList.h"
#include "lookup/frmRegisteredOPD.h"

#include <QTest>

namespace {

// Returns the twelve properties in a fixed order ending with the civil status, so a test can
// compare a whole patient against one expected list.
QStringList propertiesOf(const PatientProperties &search)
{
    return {search.HospitalNumber(), search.LastName(),   search.FirstName(),   search.MiddleName(), search.Sex(),
            search.BirthDate(),      search.Age(),        search.HouseStreet(), search.Barangay(),   search.Town(),
            search.Province(),       search.CivilStatus()};
}

// Returns the twenty-two visit properties in a fixed order, with the invoice number and the
// late-charges flag last.
QStringList propertiesOf(const clsOutPatientSearch &search)
{
    return {search.IdNumber(),      search.HospitalNumber(), search.LastName(), search.FirstName(),
            search.MiddleName(),    search.AccountNum(),     search.Company(),  search.AdmDate(),
            search.AdmTime(),       search.DcrDate(),        search.DcrTime(),  search.BillingDate(),
            search.Sex(),           search.BirthDate(),      search.Age(),      search.HouseStreet(),
            search.Barangay(),      search.Town(),           search.Province(), search.CivilStatus(),
            search.InvoiceNumber(), search.LateCharges()};
}

// Picks the row of the list whose column 1 holds the number, then presses Select.
template<class Picker> void selectNumber(Picker &picker, const QString &number)
{
    // Row 0 is the header, so the scan starts at row 1.
    ui::FlexGrid *grid = picker.grdTable.get();
    for (int row = 1; row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, 1) == number) {
            // The row is made current before Select is pressed, so Select takes that row.
            grid->setRow(row);
            picker.cmdSelect->click();
            return;
        }
    }
    // When the number is not listed, the failure is recorded and the picker is closed, so the
    // modal show ends and the test goes on.
    ADD_FAILURE() << "no row for " << number.toStdString();
    picker.cmdClose->click();
}

// Cells that are empty are skipped, so a list holding only its one empty row gives an empty
// result.
QStringList listedNumbers(ui::FlexGrid *grid)
{
    QStringList numbers;
    for (int row = 1; row < grid->Rows(); ++row) {
        if (!grid->TextMatrix(row, 1).isEmpty()) {
            numbers << grid->TextMatrix(row, 1);
        }
    }
    return numbers;
}

// Four walk-ins: W0002 has civil status 4 and W0004 a null one. The trailing takeCalls empties the
// log so each test sees only its own calls.
class CashPatientSearchTest : public LookupTest
{
protected:
    CashPatientSearchTest()
    {
        addCashPatient("W0001", "SANTOS", "MARIA");
        addCashPatient("W0002", "SANTOS", "ANA", Value(qint64(4)));
        addCashPatient("W0003", "SALAZAR", "PEDRO");
        addCashPatient("W0004", "VILLANUEVA", "JOSE", Value());
        takeCalls();
    }
};

// A single match still shows the walk-in picker. The log holds the name search twice and then the
// load of the chosen number.
TEST_F(CashPatientSearchTest, OneMatchStillOpensTheWalkInPickerAndLoadsTheChoiceByNumber)
{
    ui.onModal<frmPatientList>([](frmPatientList &picker) {
        EXPECT_EQ(picker.windowTitle(), "Walk In Patients");
        EXPECT_EQ(picker.lblCaption_0->text(), "Walk In Patients    ");
        EXPECT_FALSE(picker.chkCurrent->isVisible()) << "no current-only caption: the box is hidden";
        EXPECT_TRUE(picker.cmdAddWalkIn->isVisible());
        EXPECT_TRUE(picker.cmdAddWalkIn->isEnabled());
        EXPECT_EQ(picker.txtSearch->text(), "VILLANUEVA");
        EXPECT_EQ(listedNumbers(picker.grdTable.get()), QStringList {"W0004"});
        selectNumber(picker, "W0004");
    });
    clsCashPatientSearch search;
    // The second argument allows the list, and the picker handler above picks W0004.
    ASSERT_TRUE(search.ValidatePatient("VILLANUEVA", true));
    EXPECT_EQ(takeCalls(),
              (QStringList {"spGlobal_CashPatient '0','VILLANUEVA'", "spGlobal_CashPatient '0','VILLANUEVA'",
                            "spGlobal_CashPatient '1','W0004'"}));
    // The birth date "1980-03-15 00:00:00" reads as "3/15/1980": month/day/year without leading
    // zeros. W0004's null civil status reads as "1".
    EXPECT_EQ(propertiesOf(search),
              (QStringList {"W0004", "VILLANUEVA", "JOSE", "CRUZ", "F", "3/15/1980", "46", "12 Colon St.", "Kalubihan",
                            "Cebu City", "Cebu", "1"}))
        << "a null civil status reads as 1";
}

TEST_F(CashPatientSearchTest, SeveralMatchesListByNameAndTheChosenOneIsTaken)
{
    // "SA" matches SALAZAR and both SANTOS rows but not VILLANUEVA. SALAZAR sorts first, then the
    // two SANTOS patients by first name (ANA before MARIA).
    ui.onModal<frmPatientList>([](frmPatientList &picker) {
        EXPECT_EQ(listedNumbers(picker.grdTable.get()), (QStringList {"W0003", "W0002", "W0001"}))
            << "by last name, then first name";
        selectNumber(picker, "W0002");
    });
    clsCashPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("SA", true));
    EXPECT_EQ(search.HospitalNumber(), "W0002");
    EXPECT_EQ(search.FirstName(), "ANA");
    EXPECT_EQ(search.CivilStatus(), "4");
}

// The first search fills W0001. Each of the three later failures must leave those properties as
// they were.
TEST_F(CashPatientSearchTest, FalseKeepsTheLastPatientWhenNothingMatchesTheListIsRefusedOrClosed)
{
    ui.onModal<frmPatientList>([](frmPatientList &picker) { selectNumber(picker, "W0001"); });
    clsCashPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("SANTOS", true));
    const QStringList first = propertiesOf(search);
    EXPECT_EQ(first.first(), "W0001");
    EXPECT_EQ(first.last(), "2");

    // Neither of these two calls shows a window, which is why modalsShown below counts only two
    // pickers.
    EXPECT_FALSE(search.ValidatePatient("NOBODY", true)) << "no match: false at once, no window";
    EXPECT_FALSE(search.ValidatePatient("SANTOS", false)) << "no list allowed: no window";

    // Replaces the handler, so the next picker is closed instead of picking.
    ui.onModal<frmPatientList>([](frmPatientList &picker) { picker.cmdClose->click(); });
    EXPECT_FALSE(search.ValidatePatient("SANTOS", true));
    EXPECT_EQ(propertiesOf(search), first);
    // The two shows are the first SANTOS search and the closed one.
    EXPECT_EQ(ui.modalsShown(), (QStringList {"frmPatientList", "frmPatientList"}));
}

TEST_F(CashPatientSearchTest, PropertiesAreEmptyBeforeTheFirstSearch)
{
    // A fresh search gives twelve empty strings, even for the civil status that later defaults to
    // "1".
    clsCashPatientSearch search;
    EXPECT_EQ(propertiesOf(search), QStringList(12, QString()));
}

class RegularPatientSearchTest : public LookupTest
{
protected:
    // Three master patients with civil status 2 (the default), null and 0. Only JUAN's admission
    // lacks a discharge date, which the picker's current-only list depends on.
    RegularPatientSearchTest()
    {
        addMasterPatient("100201", "GARCIA", "LUZ");
        addMasterPatient("100202", "GARCIA", "JUAN", Value());
        addMasterPatient("100300", "TORRES", "ANA", Value(qint64(0)));
        // GARCIA, JUAN is admitted now; GARCIA, LUZ was discharged.
        data.insert("PATIENT_DATA..tbPatient",
                    {{"IdNum", "55001"}, {"HospNum", "100202"}, {"AdmDate", "2026-12-01 09:00:00"}});
        data.insert("PATIENT_DATA..tbPatient",
                    {{"IdNum", "54000"},
                     {"HospNum", "100201"},
                     {"AdmDate", "2026-10-01 09:00:00"},
                     {"DcrDate", "2026-10-05 09:00:00"}});
        takeCalls();
    }
};

// A number that matches one patient loads it with one call and no window.
TEST_F(RegularPatientSearchTest, TheNumberOfExactlyOnePatientIsTakenWithoutAWindow)
{
    clsRegularPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("100300", true));
    EXPECT_EQ(takeCalls(), QStringList {"spGlobal_RegularPatients '','1','100300'"});
    // Born 1970-12-06 and reckoned at 12/05/2026, the birthday is still one day off: 2026 − 1970 =
    // 56, less one gives 55. A civil status of 0 stays "0", unlike a null one.
    EXPECT_EQ(propertiesOf(search),
              (QStringList {"100300", "TORRES", "ANA", "REYES", "M", "12/6/1970", "55", "7 Osmena Blvd.",
                            "Capitol Site", "Cebu City", "Cebu", "0"}))
        << "age in whole years at the server's date (12/05/2026)";
    EXPECT_TRUE(ui.modalsShown().isEmpty());
}

// Both GARCIA rows match the name, but the picker lists only JUAN because its hidden current-only
// box stays ticked and LUZ was discharged. The calls are the search, the picker's list, then the
// load by number.
TEST_F(RegularPatientSearchTest, ANameOpensThePickerOverCurrentPatientsAndLoadsTheChoice)
{
    ui.onModal<frmPatientList>([](frmPatientList &picker) {
        EXPECT_EQ(picker.windowTitle(), "Regular Patients");
        EXPECT_FALSE(picker.chkCurrent->isVisible());
        EXPECT_FALSE(picker.cmdAddWalkIn->isVisible());
        EXPECT_EQ(picker.txtSearch->text(), "GARCIA");
        EXPECT_EQ(listedNumbers(picker.grdTable.get()), QStringList {"100202"})
            << "the hidden box keeps its ticked state: current registrations only";
        selectNumber(picker, "100202");
    });
    clsRegularPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("GARCIA", true));
    EXPECT_EQ(takeCalls(),
              (QStringList {"spGlobal_RegularPatients '','1','GARCIA'", "spGlobal_RegularPatients '1','0','GARCIA'",
                            "spGlobal_RegularPatients '0','1','100202'"}));
    EXPECT_EQ(search.FirstName(), "JUAN");
    EXPECT_EQ(search.CivilStatus(), "1");
}

// Unlike the walk-in search, a regular search with no match still opens the picker. It shows the
// header and one empty row, with Select disabled.
TEST_F(RegularPatientSearchTest, NoMatchStillOpensThePickerAndClosingItGivesFalse)
{
    ui.onModal<frmPatientList>([](frmPatientList &picker) {
        EXPECT_EQ(picker.txtSearch->text(), "ZZZ");
        EXPECT_EQ(picker.grdTable->Rows(), 2) << "one empty row";
        EXPECT_FALSE(picker.cmdSelect->isEnabled());
        picker.cmdClose->click();
    });
    clsRegularPatientSearch search;
    EXPECT_FALSE(search.ValidatePatient("ZZZ", true));
    EXPECT_EQ(search.HospitalNumber(), "");
    // Without the list, no window opens, so modalsShown still holds the single picker from the
    // first call.
    EXPECT_FALSE(search.ValidatePatient("ZZZ", false)) << "without the list: false, no window";
    EXPECT_EQ(ui.modalsShown(), QStringList {"frmPatientList"});
}

// OP1001 is a personal account (account equals hospital number), OP1002 a current HMO visit, and
// OP0990 a discharged and billed visit of the same patient.
class OutPatientSearchTest : public LookupTest
{
protected:
    OutPatientSearchTest()
    {
        addMasterPatient("100201", "GARCIA", "LUZ");
        addMasterPatient("100300", "TORRES", "ANA");
        addVisit("OP1001", "100201", "100201", "2026-12-01 08:30:00");
        addVisit("OP1002", "100300", "HMO-7", "2026-12-04 15:05:00");
        addVisit("OP0990", "100300", "HMO-7", "2026-11-02 07:00:00", "2026-11-02 17:45:00", "2026-11-03 00:00:00");
        takeCalls();
    }
};

// A number that matches one visit is taken with no picker even on a personal account, unlike a
// personal account chosen in the picker, which is refused.
TEST_F(OutPatientSearchTest, TheNumberOfOneVisitIsTakenDirectlyEvenOnAPersonalAccount)
{
    clsOutPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("OP1001"));
    EXPECT_EQ(takeCalls(), QStringList {"spGlobal_RegisteredOPD '0','1','OP1001'"});
    EXPECT_EQ(search.AccountNum(), search.HospitalNumber());
    // The admission reads as "12/01/2026" and "08:30AM": zero-padded date and 12-hour time. The
    // unset discharge and billing values read empty, the default civil status "2", and the true
    // late-charges flag "True".
    EXPECT_EQ(propertiesOf(search), (QStringList {"OP1001",
                                                  "100201",
                                                  "GARCIA",
                                                  "LUZ",
                                                  "REYES",
                                                  "100201",
                                                  "Aboitiz Health",
                                                  "12/01/2026",
                                                  "08:30AM",
                                                  "",
                                                  "",
                                                  "",
                                                  "M",
                                                  "12/6/1970",
                                                  "55",
                                                  "7 Osmena Blvd.",
                                                  "Capitol Site",
                                                  "Cebu City",
                                                  "Cebu",
                                                  "2",
                                                  "INV-OP1001",
                                                  "True"}));
    EXPECT_TRUE(ui.modalsShown().isEmpty());
}

TEST_F(OutPatientSearchTest, AVisitChosenInThePickerFillsDischargeAndBillingDates)
{
    // The picker opens searching by last name with current-only ticked, so "OP" lists nothing.
    // List index 1 and Return search again by number, and unticking the box adds the discharged
    // OP0990.
    ui.onModal<frmRegisteredOPD>([](frmRegisteredOPD &picker) {
        EXPECT_EQ(picker.windowTitle(), "Registered OPD");
        EXPECT_EQ(picker.txtSearch->text(), "OP");
        EXPECT_TRUE(picker.chkCurrent->isChecked());
        EXPECT_EQ(picker.grdTable->TextMatrix(0, 1), "Adm #");
        EXPECT_EQ(picker.grdTable->TextMatrix(0, 5), "Adm. Date");
        EXPECT_EQ(picker.grdTable->Cols(), 6);
        EXPECT_EQ(listedNumbers(picker.grdTable.get()), QStringList {}) << "searched by last name: none starts with OP";
        picker.cmbSearch->setListIndex(1);
        QTest::keyClick(picker.txtSearch.get(), Qt::Key_Return);
        EXPECT_EQ(listedNumbers(picker.grdTable.get()), (QStringList {"OP1001", "OP1002"}))
            << "by number, current visits only";
        picker.chkCurrent->click();
        EXPECT_EQ(listedNumbers(picker.grdTable.get()), (QStringList {"OP0990", "OP1001", "OP1002"}));
        selectNumber(picker, "OP0990");
    });
    clsOutPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("OP"));
    // Five calls in order: the first search, one for each of the picker's three lists, then the
    // load of the chosen number.
    EXPECT_EQ(takeCalls(),
              (QStringList {"spGlobal_RegisteredOPD '0','1','OP'", "spGlobal_RegisteredOPD '1','0','OP'",
                            "spGlobal_RegisteredOPD '1','1','OP'", "spGlobal_RegisteredOPD '0','1','OP'",
                            "spGlobal_RegisteredOPD '0','1','OP0990'"}));
    EXPECT_EQ(search.IdNumber(), "OP0990");
    EXPECT_EQ(search.AdmDate(), "11/02/2026");
    EXPECT_EQ(search.AdmTime(), "07:00AM");
    EXPECT_EQ(search.DcrDate(), "11/02/2026");
    // 17:45 reads as "05:45PM", the same zero-padded 12-hour form as the admission time.
    EXPECT_EQ(search.DcrTime(), "05:45PM");
    EXPECT_EQ(search.BillingDate(), "11/03/2026");
}

// Choosing the personal-account visit in the picker brings up the refusal message and leaves the
// search unfilled.
TEST_F(OutPatientSearchTest, APersonalAccountChosenInThePickerIsRefused)
{
    ui.onModal<frmRegisteredOPD>([](frmRegisteredOPD &picker) { selectNumber(picker, "OP1001"); });
    // The message has to match in text, icon, buttons and title.
    ui.expectMessage(
          "Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option for this Patient.")
        .withIcon(ui::Icon::Information)
        .withButtons(ui::Buttons::OK)
        .withTitle("Message");
    clsOutPatientSearch search;
    EXPECT_FALSE(search.ValidatePatient("GARCIA"));
    EXPECT_EQ(search.IdNumber(), "") << "a refused visit fills nothing";
}

// With three visits, an empty text opens the picker. Closing it gives false after two calls: the
// search and the picker's list.
TEST_F(OutPatientSearchTest, AnEmptyTextTakesTheOnlyVisitDirectlyOtherwiseThePickerDecides)
{
    ui.onModal<frmRegisteredOPD>([](frmRegisteredOPD &picker) {
        EXPECT_EQ(picker.txtSearch->text(), "");
        picker.cmdClose->click();
    });
    clsOutPatientSearch search;
    EXPECT_FALSE(search.ValidatePatient("")) << "three visits: the picker, closed";
    EXPECT_EQ(takeCalls(), (QStringList {"spGlobal_RegisteredOPD '0','1',''", "spGlobal_RegisteredOPD '1','0',''"}));

    // Deleting every visit but OP1001 leaves one, so the same empty search now takes it at once.
    data.connection().execute("DELETE FROM PATIENT_DATA..tbOutPatient WHERE IdNum <> ?", {"OP1001"});
    EXPECT_TRUE(search.ValidatePatient("")) << "exactly one visit: taken at once, personal account or not";
    EXPECT_EQ(search.IdNumber(), "OP1001");
    // Only the first empty search showed a window.
    EXPECT_EQ(ui.modalsShown(), QStringList {"frmRegisteredOPD"});
}

} // namespace
