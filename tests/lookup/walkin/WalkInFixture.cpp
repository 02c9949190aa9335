// The walk-in tests' data folder and program-wide set-up.
#include "WalkInFixture.h"

#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>

// The globals are set in order: the shared connection first, because the catalogue lookup is
// handed that same pointer, then the company name. Two addresses give the walk-in forms towns to
// look up.
WalkInTest::WalkInTest()
{
    gConnection = std::make_shared<db::Connection>(data.connection());
    gCompany = QStringLiteral("St. Vincent General Hospital");
    gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
    gCatalogLookup->setConnection(gConnection);
    gCatalogLookup->setCompanyName(gCompany);
    addAddress(QStringLiteral("6000"), QStringLiteral("Cebu City"), QStringLiteral("Cebu"));
    addAddress(QStringLiteral("6014"), QStringLiteral("Mandaue City"), QStringLiteral("Cebu"));
}

// The lookup is released before the connection pointer it was given, the reverse of the set-up
// order.
WalkInTest::~WalkInTest()
{
    gCatalogLookup.reset();
    gConnection.reset();
}

void WalkInTest::addAddress(const QString &zipCode, const QString &town, const QString &province)
{
    data.insert(QStringLiteral("BUILD_FILE..tbCoAddress"),
                {{"ZipCode", zipCode}, {"Town", town}, {"Province", province}});
}

// The caller gives the names, sex, civil status and birth date; every other column gets a fixed
// value, so patientRow results can be predicted.
void WalkInTest::addCashPatient(const QString &hospNum, const QString &lastName, const QString &firstName,
                                const Value &sex, const Value &civilStatusID, const Value &birthDate)
{
    data.insert(QStringLiteral("PATIENT_DATA..tbCashPatient"),
                {{"HospNum", hospNum},
                 {"LastName", lastName},
                 {"FirstName", firstName},
                 {"MiddleName", "CRUZ"},
                 {"BirthDate", birthDate},
                 {"Age", "46"},
                 {"Sex", sex},
                 {"CivilStatusID", civilStatusID},
                 {"HouseStreet", "12 Colon St."},
                 {"Barangay", "Kalubihan"},
                 {"ZipCode", "6000"},
                 {"DateRegistered", "2026-01-02 09:00:00"},
                 {"UserID", "E100"}});
}

void WalkInTest::setCounter(const QString &lastOpd, const QString &transNum)
{
    // The update has no WHERE clause, so it sets both counters on every row of the counter table.
    data.scalar(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET LastOPD = ?, TransNum = ?"),
                {lastOpd, transNum});
}

QString WalkInTest::counter()
{
    // Returns both counters joined by '|'; for example, counters 5 and 9 read as "5|9".
    return data.scalar(QStringLiteral("SELECT LastOPD || '|' || TransNum FROM PATIENT_DATA.tbLastWalkInNum"))
        .toString();
}

QString WalkInTest::patientField(const QString &hospNum, const QString &column)
{
    // An identifier cannot be bound, so the column name is written into the SQL as a double-quoted
    // identifier, while the hospital number is bound as a parameter.
    return data
        .scalar(QStringLiteral("SELECT \"%1\" FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?").arg(column),
                {hospNum})
        .toString();
}

// The twelve stored columns, without HospNum, are read one query each and joined by '|' in the
// order listed.
QString WalkInTest::patientRow(const QString &hospNum)
{
    QStringList fields;
    for (const char *column : {"LastName", "FirstName", "MiddleName", "BirthDate", "Age", "Sex", "CivilStatusID",
                               "HouseStreet", "Barangay", "ZipCode", "DateRegistered", "UserID"}) {
        fields << patientField(hospNum, QString::fromLatin1(column));
    }
    return fields.join(QLatin1Char('|'));
}

// Sends one synthesized key event per character to the focused control, so the control's own key
// handling runs as it would for typing, unlike setting the text directly. sendEvent delivers each
// event before returning.
void WalkInTest::typeInto(QWidget *control, const QString &text)
{
    control->setFocus();
    for (const QChar ch : text) {
        const std::unique_ptr<QKeyEvent> key = ui::keyEventForAscii(ch.unicode());
        QApplication::sendEvent(control, key.get());
    }
}

// Returns the calls logged so far and clears the log, so the next takeCalls holds only calls made
// after this one.
QStringList WalkInTest::takeCalls()
{
    QStringList calls = db::CallLog::instance().callTexts();
    db::CallLog::instance().clear();
    return calls;
}
