// The person lookup's patient master record.
#include "platform/suite/clsPatientMaster.h"

#include "platform/clock/Clock.h"
#include "platform/suite/ComponentCall.h"
#include "platform/value/Format.h"

namespace Corvane_Lookup {

namespace {

// Whole years from a birth date to a day.
int yearsBetween(const QDate &birth, const QDate &day)
{
    // For example, a birth on month 5 day 20 against month 5 day 19 of a year 24 later gives 24,
    // then 23 below because the birthday has not come yet.
    int years = day.year() - birth.year();
    // Someone born on day 29 of month 2 is a year younger on day 28 of month 2 in a non-leap year,
    // until month 3 day 1.
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day())) {
        --years;
    }
    return years;
}

} // namespace

clsPatientMaster::clsPatientMaster(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{ }

bool clsPatientMaster::LoadPatient(const QString &hospNum)
{
    // The hospital number is trimmed before the call, so padded input finds the same patient.
    db::Recordset row = suite::componentCall(m_connection, QStringLiteral("PATIENT_DATA..spLookup_PatientMaster"),
                                             {hospNum.trimmed()});
    *this = clsPatientMaster(m_connection);
    if (row.Eof()) {
        return false;
    }
    HospitalNumber = row[QStringLiteral("HospNum")].toString().trimmed();
    LastName = row[QStringLiteral("LastName")].toString().trimmed();
    FirstName = row[QStringLiteral("FirstName")].toString().trimmed();
    MiddleName = row[QStringLiteral("MiddleName")].toString().trimmed();
    Sex = row[QStringLiteral("Sex")].toString().trimmed();
    BloodType = row[QStringLiteral("BloodType")].toString().trimmed();
    const Value birth = row[QStringLiteral("BirthDate")];
    // Without a birth date, BirthDate and Age stay empty from the clearing above.
    if (!birth.isNull()) {
        const QDate birthDate = birth.toDate();
        BirthDate = format::shortDate(birthDate);
        // The age is counted against platform::today(), the workstation's date, not the server's.
        Age = QString::number(yearsBetween(birthDate, platform::today()));
    }
    return true;
}

} // namespace Corvane_Lookup
