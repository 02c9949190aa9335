// The suite's imaging lookup component: set up with the operator's connection, the hospital and the revenue id.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Imaging {

class clsImagingLookup
{
public:
    clsImagingLookup();
    ~clsImagingLookup();
    clsImagingLookup(const clsImagingLookup &) = delete;
    clsImagingLookup &operator=(const clsImagingLookup &) = delete;

    // Readies the component: forgets the connection and the records of earlier look-ups.
    void Initialize_Classes();
    // The connection the look-ups run on (an object assignment: the operator's connection itself).
    // Assigning a closed connection throws.
    std::shared_ptr<db::Connection> InitConnection() const { return m_connection; }
    void setInitConnection(std::shared_ptr<db::Connection> connection);
    QString Hospital() const { return m_hospital; }
    void setHospital(const QString &hospital) { m_hospital = hospital; }
    QString RevenueID() const { return m_revenueID; }
    void setRevenueID(const QString &revenueID) { m_revenueID = revenueID; }

private:
    std::shared_ptr<db::Connection> m_connection;
    QString m_hospital;
    QString m_revenueID;
};

} // namespace Corvane_Imaging
