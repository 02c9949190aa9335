// Fixture rows for the suite components and the start-up: the hospital record, employees who can sign
// in, one admitted patient and one stock item; and a scripted sign-in.
#pragma once

#include "hospitaldb/PasswordHash.h"
#include "platform/suite/frmSignIn.h"
#include "support/TestDataFolder.h"

#include <QTest>
#include <functional>

namespace suitetest {

struct Employee
{
    const char *code;
    const char *name;
    const char *deptCode;
    const char *rights;
    const char *password;
};

// Department 5 staff, the build-file administrator (00, right "A") and a nurse of another department.
inline const Employee Technologist {"1201", "NAVARRO, PAULO C.", "5", "", "blue heron 7 "};
inline const Employee Clerk {"1203", "DELA CRUZ, JOSE R.", "5", "", "Jose#Clerk2026"};
inline const Employee Administrator {"0001", "ADMINISTRATOR, SYSTEM", "00", "A", "admin pass"};
inline const Employee Nurse {"3101", "REYES, CARMEN D.", "3", "", "ward three"};

inline void addEmployee(TestDataFolder &data, const Employee &employee)
{
    data.insert("PASSWORD..tbPasswordMain",
                {{"EmployeeID", employee.code},
                 {"Name", employee.name},
                 {"DeptCode", employee.deptCode},
                 {"OperatorRights", employee.rights},
                 {"PasswordHash", hospitaldb::hashPassword(employee.password, hospitaldb::Strength::Minimum)}});
}

inline void addHospitalRecord(TestDataFolder &data)
{
    data.insert("PATIENT_DATA..tbHospitalInfo",
                {{"Company", "ST. VINCENT GENERAL HOSPITAL"}, {"Address1", "1 Rizal Ave"}});
}

// Admission 260001 of patient H0001 in room 301 (class B), attending doctor D01; open for billing.
inline void addAdmittedPatient(TestDataFolder &data)
{
    data.insert("BUILD_FILE..tbCoAddress", {{"ZipCode", "2300"}, {"Town", "TARLAC CITY"}, {"Province", "TARLAC"}});
    data.insert("BUILD_FILE..tbcoRoom", {{"RoomID", "301"}, {"RoomClassID", "B"}});
    data.insert("BUILD_FILE..tbCoDoctor",
                {{"DoctorID", "D01"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}, {"MiddleName", "LIM"}});
    data.insert("PATIENT_DATA..tbMaster",
                {{"HospNum", "H0001"},
                 {"LastName", "DELA PAZ"},
                 {"FirstName", "ROSA"},
                 {"MiddleName", "MANALO"},
                 {"Sex", "F"},
                 {"BirthDate", "1980-03-15"},
                 {"HouseStreet", "12 Mabini St"},
                 {"Barangay", "San Roque"},
                 {"ZipCode", "2300"},
                 {"BloodType", "O+"}});
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", "260001"},
                 {"HospNum", "H0001"},
                 {"AdmDate", "2026-12-01 08:30:00"},
                 {"RoomID", "301"},
                 {"DoctorID1", "D01"},
                 {"AccountNum", " - "},
                 {"Age", "46"},
                 {"Weight", "58"},
                 {"Height", "160"}});
}

// Item PH100 stocked at the pharmacy (179).
inline void addStockItem(TestDataFolder &data)
{
    data.insert("INVENTORY..tbInvLocation", {{"LocationID", "179"}, {"Location", "PHARMACY"}});
    data.insert("INVENTORY..tbInvMaster",
                {{"ItemID", "PH100"},
                 {"ItemName", "PARACETAMOL 500MG TAB"},
                 {"SellingPriceIn", "5.50"},
                 {"SellingPriceOut", "6.25"}});
    data.insert("INVENTORY..tbInvStock", {{"ItemID", "PH100"}, {"LocationID", "179"}, {"OnHand", 100}});
}

// Types a pair into the sign-in dialog and presses OK (the dialog stays open when the pair is refused).
inline void enterPair(Corvane_Session::frmSignIn &dialog, const QString &code, const QString &password)
{
    if (!dialog.txtEmployeeCode->isReadOnly()) {
        dialog.txtEmployeeCode->setText(code);
    }
    QTest::keyClicks(dialog.txtPassword.get(), password);
    dialog.cmdOK->click();
}

// A modal script that signs an employee in.
inline std::function<void(Corvane_Session::frmSignIn &)> signInAs(const Employee &employee)
{
    return [code = QString::fromLatin1(employee.code),
            password = QString::fromLatin1(employee.password)](Corvane_Session::frmSignIn &dialog) {
        enterPair(dialog, code, password);
    };
}

} // namespace suitetest
