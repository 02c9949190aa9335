// The chart component's admission object: opens one admission by its number.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Chart {

class clsAdmission
{
public:
    // Reads through the chart's own connection.
    explicit clsAdmission(std::shared_ptr<db::Connection> connection);

    // True when an admission with that number (trimmed) exists; it becomes the current admission.
    // False clears the current admission. Throws the connection's error when the read fails.
    bool OpenAdmission(const QString &idNum);

    // The current admission.
    QString IdNum() const { return m_idNum; }
    QString HospNum() const { return m_hospNum; }
    QDateTime AdmissionDate() const { return m_admissionDate; }
    // Invalid (zero) while the account is open; the billing date once it is closed for billing.
    QDateTime BillingDate() const { return m_billingDate; }

private:
    std::shared_ptr<db::Connection> m_connection;
    QString m_idNum;
    QString m_hospNum;
    QDateTime m_admissionDate;
    QDateTime m_billingDate;
};

} // namespace Corvane_Chart
