// The registration data of one walk-in (cash) patient, as the walk-in windows enter and edit it.
#pragma once

#include <QDate>
#include <QString>

struct WalkInPatient
{
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    // Invalid when not known: a master-file save then keeps the stored birth date.
    QDate birthDate;
    QString age;
    // "M" or "F".
    QString sex;
    // 0 Child, 1 Single, 2 Married, 3 Widow/er, 4 Separated, 5 Divorced; -1 when not known (a
    // master-file save then keeps the stored one).
    int civilStatusID = 1;
    QString houseStreet;
    QString barangay;
    QString zipCode;
};
