// What a cash caller (the list of paid receipts) knows of the patient who paid, written into a
// request window's patient boxes.
#pragma once

#include <QString>

struct CashPatient
{
    QString hospitalNumber;
    QString idNumber; // the admission, or for an out-patient the hospital number again
    QString age;
    QString birthDate;
    QString lastName;
    QString firstName;
    QString middleName;
    QString room;
    QString sex;
    QString doctorCode; // the receipt's requesting doctor
    QString doctorName;
};
