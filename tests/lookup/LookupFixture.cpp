// A data folder with a few patients, visits and revenue centres for the look-up tests.
#include "LookupFixture.h"

#include "core/Globals.h"
#include "platform/db/CallLog.h"

// Points the program-wide connection at this test's data folder and stores the zip 6000 address
// that the patient helpers use, so the searches read Cebu City and Cebu for the town and province.
LookupTest::LookupTest()
{
    // Components reach the database through gConnection, so it has to be set before any test
    // builds one.
    gConnection = std::make_shared<db::Connection>(data.connection());
    gCompany = QStringLiteral("St. Vincent General Hospital");
    addAddress(QStringLiteral("6000"), QStringLiteral("Cebu City"), QStringLiteral("Cebu"));
}

// The destructor body runs before the members are destroyed, so the shared connection is released
// while the data folder still exists, and no later test finds it still set.
LookupTest::~LookupTest()
{
    gConnection.reset();
}

void LookupTest::addAddress(const QString &zipCode, const QString &town, const QString &province)
{
    data.insert(QStringLiteral("BUILD_FILE..tbCoAddress"),
                {{"ZipCode", zipCode}, {"Town", town}, {"Province", province}});
}

// Apart from the number, names and civil status, every walk-in gets the same record: middle name
// CRUZ, born 1980-03-15, age 46, sex F, 12 Colon St., Kalubihan, zip 6000. A null civilStatusID is
// allowed and the search reads it as "1".
void LookupTest::addCashPatient(const QString &hospNum, const QString &lastName, const QString &firstName,
                                const Value &civilStatusID)
{
    data.insert(QStringLiteral("PATIENT_DATA..tbCashPatient"),
                {{"HospNum", hospNum},
                 {"LastName", lastName},
                 {"FirstName", firstName},
                 {"MiddleName", "CRUZ"},
                 {"BirthDate", "1980-03-15 00:00:00"},
                 {"Age", "46"},
                 {"Sex", "F"},
                 {"CivilStatusID", civilStatusID},
                 {"HouseStreet", "12 Colon St."},
                 {"Barangay", "Kalubihan"},
                 {"ZipCode", "6000"}});
}

// No Age column is stored here, so the age the tests expect for these patients (55 for 1970-12-06)
// comes from the birth date.
void LookupTest::addMasterPatient(const QString &hospNum, const QString &lastName, const QString &firstName,
                                  const Value &civilStatusID)
{
    data.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                {{"HospNum", hospNum},
                 {"LastName", lastName},
                 {"FirstName", firstName},
                 {"MiddleName", "REYES"},
                 {"Sex", "M"},
                 {"BirthDate", "1970-12-06 00:00:00"},
                 {"CivilStatusID", civilStatusID},
                 {"HouseStreet", "7 Osmena Blvd."},
                 {"Barangay", "Capitol Site"},
                 {"ZipCode", "6000"}});
}

// Each visit's invoice number is "INV-" followed by its id, its late-charges flag is true, and its
// company is fixed. A null dcrDate and billingDate leave those properties empty.
void LookupTest::addVisit(const QString &idNum, const QString &hospNum, const QString &accountNum,
                          const QString &admDate, const Value &dcrDate, const Value &billingDate)
{
    data.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                {{"IdNum", idNum},
                 {"HospNum", hospNum},
                 {"AccountNum", accountNum},
                 {"AdmDate", admDate},
                 {"DcrDate", dcrDate},
                 {"BillingDate", billingDate},
                 {"Company", "Aboitiz Health"},
                 {"Age", "55"},
                 {"InvoiceNumber", "INV-" + idNum},
                 {"LateCharges", true}});
}

void LookupTest::addRevenueCentre(const QString &revenueID, const QString &revenue, const QString &withItems,
                                  bool searchInventory, const Value &locationID, const Value &invCode)
{
    data.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                {{"RevenueID", revenueID},
                 {"Revenue", revenue},
                 {"WithItems", withItems},
                 {"SearchInventory", searchInventory},
                 {"LocationID", locationID},
                 {"InvCode", invCode}});
}

// Reads the log before clearing it, so each call returns only what was sent since the previous
// take. Clearing first would lose them.
QStringList LookupTest::takeCalls()
{
    QStringList calls = db::CallLog::instance().callTexts();
    db::CallLog::instance().clear();
    return calls;
}
