// The suite's imaging lookup component: set up with the operator's connection, the hospital and the revenue id;
// its patient picker lists admitted patients or out-patients.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Imaging {

// The patient picked, as text. RoomID and RoomClassID are an admission's only.
struct clsPatientRecord
{
    QString IdNumber; // the admission or visit number
    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Age;
    QString BirthDate; // the short date
    QString Sex;
    QString RoomID;
    QString RoomClassID; // the room's rate class "A" to "E"
    QString Company;
};

class clsImagingLookup
{
public:
    // The list kinds PatientListing takes.
    enum ListKind {
        ListOutPatients = 204,
        ListAdmittedPatients = 205,
    };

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

    // Lets the user pick a patient of a kind (205 admitted patients, 204 out-patients) from the
    // component's pick list, searched by the text: an admission or visit number, or "LAST, FIRST".
    // True when one was picked: Inpatient (kind 205) or Outpatient (any other kind) then describes it.
    // With showList false, a text that names exactly one patient is taken without the list. False
    // when the list was closed without a choice; the records keep what they held.
    bool PatientListing(const QString &text, int kind, bool showList);
    const clsPatientRecord &Inpatient() const { return m_inpatient; }
    const clsPatientRecord &Outpatient() const { return m_outpatient; }

private:
    bool take(int kind, const QString &idNum);

    std::shared_ptr<db::Connection> m_connection;
    QString m_hospital;
    QString m_revenueID;
    clsPatientRecord m_inpatient;
    clsPatientRecord m_outpatient;
};

} // namespace Corvane_Imaging
