// Fixture data and component set-up for the request window tests.
#include "RequestFixture.h"

#include "core/Globals.h"
#include "inpatient/frmRequest.h"
#include "lookup/clsRevenueCode.h"
#include "platform/suite/CatalogList.h"
#include "support/ChargeLineKeys.h"
#include "support/Keyboard.h"
#include "support/RequestCatalogue.h"
#include "support/RequestComponents.h"

#include <QApplication>

// These numbers must match the idNum values passed to addPatient in the constructor.
const QString RequestTest::AdmissionB = QStringLiteral("260001");
const QString RequestTest::AdmissionC = QStringLiteral("260002");

namespace {

// Each admission gets a master row and a patient row. Both share the attending doctor D01 and the
// same middle name, age, weight and height.
void addPatient(TestDataFolder &data, const char *idNum, const char *hospNum, const char *last, const char *first,
                const char *room, const char *account, const char *company)
{
    data.insert("PATIENT_DATA..tbMaster",
                {{"HospNum", hospNum},
                 {"LastName", last},
                 {"FirstName", first},
                 {"MiddleName", "MANALO"},
                 {"Sex", "F"},
                 {"BirthDate", "1980-03-15"}});
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", idNum},
                 {"HospNum", hospNum},
                 {"AdmDate", "2026-12-01 08:30:00"},
                 {"RoomID", room},
                 {"DoctorID1", "D01"},
                 {"AccountNum", account},
                 {"Company", company},
                 {"Age", "46"},
                 {"Weight", "58 kg"},
                 {"Height", "160 cm"}});
}

} // namespace

RequestTest::RequestTest()
{
    requestdata::addCatalogue(data);
    addPatient(data, "260001", "H0001", "DELA PAZ", "ROSA", "301", " - ", "");
    addPatient(data, "260002", "H0002", "GARCIA", "LUIS", "401", "ACC-77", "ABOITIZ HEALTH");
    // The global connection is set from the data folder before the components are connected. The
    // destructor releases the components first and resets the connection last.
    gConnection = std::make_shared<db::Connection>(data.connection());
    requestdata::connectComponents(data);
}

RequestTest::~RequestTest()
{
    requestdata::releaseComponents();
    gConnection.reset();
}

frmRequest &RequestTest::loadRegular(const QString &admission)
{
    // This is the shared default instance, so each load overwrites whatever an earlier test step
    // left in the inputs.
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    form.PatIdNum = admission;
    form.CashBasis = false;
    form.PatientType = QStringLiteral("I");
    // Clearing this flag keeps a ward request opened earlier from turning this load into a ward
    // load.
    form.NurseCommnunication = false;
    form.load();
    return form;
}

LineLookup RequestTest::lookup()
{
    // A new look-up is built on each call over the global components that the constructor
    // connected.
    return LineLookup({&gRevenueCode(), gCatalogLookup, gMedList, gMedItem});
}

void RequestTest::type(const QString &text)
{
    keys::type(text);
}

void RequestTest::press(Qt::Key key)
{
    keys::press(key);
}

void RequestTest::pickFromCatalogList(const QString &search)
{
    keys::pickFromCatalogList(ui, search);
}

void RequestTest::pickFromItemPicker(const QString &search)
{
    // The list must open with the focus in its search box, already holding the search text. Enter
    // then takes the first row.
    ui.onModal<Corvane_Catalog::frmCatalogList>([search](Corvane_Catalog::frmCatalogList &list) {
        ASSERT_EQ(QApplication::focusWidget(), list.txtSearch.get());
        EXPECT_EQ(list.txtSearch->text(), search);
        press(Qt::Key_Return);
    });
}
