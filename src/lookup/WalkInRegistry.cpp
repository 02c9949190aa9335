// Walk-in registration: numbering, age and the one-transaction save.
#include "lookup/WalkInRegistry.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/value/EnteredText.h"
#include "platform/value/Format.h"

#include <limits>
#include <stdexcept>

namespace {

// The flag value that spNuclearaddcashpatient receives for a new registration.
const QString NewPatient = QStringLiteral("0");

} // namespace

WalkInRegistry::WalkInRegistry(db::Connection &connection)
    : m_connection(connection)
{ }

// Worked example: "W00123" gives the prefix "W" and the rest "00123". That reads as 123, so the
// sequence is 124 and the text is "W124". An empty string gives the prefix "" and the sequence 1.
WalkInRegistry::Number WalkInRegistry::nextNumber(const QString &lastNumber)
{
    Number next;
    next.prefix = lastNumber.left(1).trimmed();
    const QString rest = lastNumber.mid(1);
    int at = 0;
    // Blanks between the prefix and the digits are skipped, so "W 45" gives 46.
    while (at < rest.size() && rest.at(at).isSpace()) {
        ++at;
    }
    QString digits;
    // Reading stops at the first non-digit, so "W12A7" reads as 12 and gives 13.
    while (at < rest.size() && rest.at(at) >= QLatin1Char('0') && rest.at(at) <= QLatin1Char('9')) {
        digits += rest.at(at++);
    }
    bool ok = true;
    const qint64 last = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    // toLongLong fails on a run of digits longer than qint64 can hold, and the maximum value would
    // overflow on the increment. Both cases throw instead of wrapping round.
    if (!ok || last == std::numeric_limits<qint64>::max()) {
        throw std::runtime_error(QStringLiteral("The walk-in counter holds a number too large to advance: %1")
                                     .arg(lastNumber)
                                     .toStdString());
    }
    next.sequence = last + 1;
    return next;
}

qint16 WalkInRegistry::CalcAge(const QString &birthDate, const QDate &today)
{
    const std::optional<QDateTime> born = format::parseDateTime(birthDate.trimmed());
    if (!born || !born->date().isValid()) {
        return 0;
    }
    // Only the years are compared. Born 12/31/2000 with today 01/01/2024 gives 24, although the
    // birthday has not come yet.
    return qint16(today.year() - born->date().year());
}

std::optional<WalkInRegistry::Refusal> WalkInRegistry::check(const WalkInPatient &patient, const QDate &today)
{
    // Each entry pairs a reference to a patient field with its Refusal field and message. The
    // array order is the check order, so a blank first name is reported before a blank last name.
    const struct
    {
        const QString &name;
        Refusal::Field field;
        const char *message;
    } names[] = {{patient.firstName, Refusal::FirstName, "Please enter firstname."},
                 {patient.lastName, Refusal::LastName, "Please enter lastname."},
                 {patient.middleName, Refusal::MiddleName, "Please enter middlename."}};
    for (const auto &name : names) {
        if (EnteredText::isBlank(name.name)) {
            return Refusal {name.field, QString::fromLatin1(name.message)};
        }
    }
    // An invalid (unknown) birth date passes; only a known date after today is refused.
    if (patient.birthDate.isValid() && patient.birthDate > today) {
        return Refusal {Refusal::BirthDate, QStringLiteral("The birth date cannot be in the future.")};
    }
    const QString age = patient.age.trimmed();
    if (age.isEmpty()) {
        return Refusal {Refusal::Age, QStringLiteral("Please enter age.")};
    }
    bool number = false;
    // The age goes through toInt, so "12.5" and values beyond the int range both get the
    // non-numeric message.
    const int years = age.toInt(&number);
    if (!number) {
        return Refusal {Refusal::Age, QStringLiteral("Cannot accept non-numeric values.")};
    }
    if (years < 0) {
        return Refusal {Refusal::Age, QStringLiteral("The age cannot be below 0.")};
    }
    return std::nullopt;
}

QString WalkInRegistry::ageOf(const WalkInPatient &patient, const QDate &today)
{
    // The typed age is returned as typed, without trimming.
    if (!patient.birthDate.isValid()) {
        return patient.age;
    }
    // The date is written out as mm/dd/yyyy and read back by CalcAge, so the same year-only rule
    // applies.
    return QString::number(CalcAge(format::mmddyyyy(patient.birthDate), today));
}

QList<Value> WalkInRegistry::addCashPatientValues(const QString &flag, const QString &hospNum,
                                                  const WalkInPatient &patient)
{
    // The values are matched by position, so this order must stay the procedure's parameter order.
    // A civil status of -1 would be sent as "-1".
    return {flag,
            hospNum,
            patient.lastName,
            patient.firstName,
            patient.middleName,
            patient.houseStreet,
            patient.barangay,
            patient.zipCode,
            patient.sex,
            patient.birthDate.isValid() ? Value(format::shortDate(patient.birthDate)) : Value(),
            QString::number(patient.civilStatusID),
            patient.age};
}

QString WalkInRegistry::registerPatient(const WalkInPatient &patient)
{
    // commit is the last step, so an exception from any earlier call leaves the function before
    // the commit.
    db::Transaction transaction(m_connection);
    db::Recordset counter = m_connection.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbLastWalkInNum"));
    // The counter row's lastopd holds the last number given, e.g. "W123".
    Number number = nextNumber(counter.field(QStringLiteral("lastopd")).toString());
    // A number some patient already carries (entered by hand, or by another program) is passed over.
    while (isTaken(number.text())) {
        // Only the sequence advances; the prefix stays, so "W124" being taken leads to "W125".
        ++number.sequence;
    }
    // The counter stores the number actually given, skips included, so the next registration
    // starts after it.
    counter.setField(QStringLiteral("lastopd"), number.text());
    // transnum receives only the digits, without the prefix.
    counter.setField(QStringLiteral("transnum"), number.digits());
    counter.Update();
    counter.Close();
    m_connection.call(QStringLiteral("spNuclearaddcashpatient"),
                      addCashPatientValues(NewPatient, number.text(), patient));
    transaction.commit();
    return number.text();
}

bool WalkInRegistry::isTaken(const QString &hospNum)
{
    // hospNum is compared as given, without trimming.
    return m_connection.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbCashPatient WHERE hospnum=?"), {hospNum})
               .RecordCount()
        > 0;
}
