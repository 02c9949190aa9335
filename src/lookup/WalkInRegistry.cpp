// Walk-in registration: numbering, age and the one-transaction save.
#include "lookup/WalkInRegistry.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

#include <limits>
#include <stdexcept>

namespace {

const QString NewPatient = QStringLiteral("0");

} // namespace

WalkInRegistry::WalkInRegistry(db::Connection &connection)
    : m_connection(connection)
{ }

WalkInRegistry::Number WalkInRegistry::nextNumber(const QString &lastNumber)
{
    Number next;
    next.prefix = lastNumber.left(1).trimmed();
    const QString rest = lastNumber.mid(1);
    int at = 0;
    while (at < rest.size() && rest.at(at).isSpace()) {
        ++at;
    }
    QString digits;
    while (at < rest.size() && rest.at(at) >= QLatin1Char('0') && rest.at(at) <= QLatin1Char('9')) {
        digits += rest.at(at++);
    }
    bool ok = true;
    const qint64 last = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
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
    return qint16(today.year() - born->date().year());
}

QList<Value> WalkInRegistry::addCashPatientValues(const QString &flag, const QString &hospNum,
                                                  const WalkInPatient &patient)
{
    return {flag,
            hospNum,
            patient.lastName,
            patient.firstName,
            patient.middleName,
            patient.houseStreet,
            patient.barangay,
            patient.zipCode,
            patient.sex,
            format::shortDate(patient.birthDate),
            QString::number(patient.civilStatusID),
            patient.age};
}

QString WalkInRegistry::registerPatient(const WalkInPatient &patient)
{
    db::Transaction transaction(m_connection);
    db::Recordset counter = m_connection.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbLastWalkInNum"));
    Number number = nextNumber(counter.field(QStringLiteral("lastopd")).toString());
    // A number some patient already carries (entered by hand, or by another program) is passed over.
    while (isTaken(number.text())) {
        ++number.sequence;
    }
    counter.setField(QStringLiteral("lastopd"), number.text());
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
    return m_connection.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbCashPatient WHERE hospnum=?"), {hospNum})
               .RecordCount()
        > 0;
}
