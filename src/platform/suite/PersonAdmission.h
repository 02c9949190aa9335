// The person lookup's admission record: an admission with its patient, room, doctor, account and history, as text.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Lookup {

struct clsAddress
{
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString Province;
};

struct clsPatient
{
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString BirthDate; // the short date
    QString Sex;
    clsAddress Address;
};

struct clsRoom
{
    QString RoomID; // the room's own value
    QString RoomClassID; // the rate class letter "A" to "E"
};

struct clsDoctor
{
    QString Code;
    QString CompleteName; // "LAST, FIRST MIDDLE"
};

struct clsAccount
{
    QString AccountNumber; // " - " for a personal account
    QString Company;
};

struct clsHistory
{
    QString Weight;
    QString Height;
};

// The record members are public and read as the callers name them (Admission().Patient.LastName).
class clsAdmission
{
public:
    explicit clsAdmission(std::shared_ptr<db::Connection> connection = nullptr);

    // Loads the admission with that number (trimmed) through the lookup's connection: true when it
    // exists. False empties the record. The number is not changed.
    bool OpenAdmission(const QString &idNum);

    QString IdNumber;
    QString HospitalNumber;
    QString AdmissionDate; // the general date
    QString dischargeDate; // "" while admitted
    QString Age;
    clsPatient Patient;
    clsRoom Room;
    clsDoctor AttendingDoctor1;
    clsAccount Account;
    clsHistory History;

private:
    std::shared_ptr<db::Connection> m_connection;
};

} // namespace Corvane_Lookup
