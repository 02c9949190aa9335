// The widths, in characters, of the database's text columns that the program's boxes fill or search:
// a box is limited to its column's width (the schema declares the same widths).
#pragma once

#include <QString>

struct ColumnWidth
{
    const char *table; // as the program names it: "PATIENT_DATA..tbCashPatient"
    const char *column;
    int width;
};

namespace ColumnWidths {

// Walk-in patients.
inline constexpr ColumnWidth CashPatientHospNum {"PATIENT_DATA..tbCashPatient", "HospNum", 10};
inline constexpr ColumnWidth CashPatientLastName {"PATIENT_DATA..tbCashPatient", "LastName", 30};
inline constexpr ColumnWidth CashPatientFirstName {"PATIENT_DATA..tbCashPatient", "FirstName", 30};
inline constexpr ColumnWidth CashPatientMiddleName {"PATIENT_DATA..tbCashPatient", "MiddleName", 30};
inline constexpr ColumnWidth CashPatientAge {"PATIENT_DATA..tbCashPatient", "Age", 3};
inline constexpr ColumnWidth CashPatientHouseStreet {"PATIENT_DATA..tbCashPatient", "HouseStreet", 50};
inline constexpr ColumnWidth CashPatientBarangay {"PATIENT_DATA..tbCashPatient", "Barangay", 30};
inline constexpr ColumnWidth CashPatientZipCode {"PATIENT_DATA..tbCashPatient", "ZipCode", 10};
// The exam catalogue and the doctors.
inline constexpr ColumnWidth NucExamID {"BUILD_FILE..tbCoNucExam", "NucExamID", 10};
inline constexpr ColumnWidth NucExam {"BUILD_FILE..tbCoNucExam", "NucExam", 60};
inline constexpr ColumnWidth DoctorID {"BUILD_FILE..tbCoDoctor", "DoctorID", 10};
inline constexpr ColumnWidth DoctorLastName {"BUILD_FILE..tbCoDoctor", "LastName", 30};
// Package headers.
inline constexpr ColumnWidth PackageCode {"NUCLEAR..tbNucPackage", "Code", 5};
inline constexpr ColumnWidth PackageDescription {"NUCLEAR..tbNucPackage", "Description", 60};
// Employees and access items.
inline constexpr ColumnWidth EmployeeID {"PASSWORD..tbPasswordMain", "EmployeeID", 10};
inline constexpr ColumnWidth EmployeeName {"PASSWORD..tbPasswordMain", "Name", 60};
inline constexpr ColumnWidth AccessItemID {"NUCLEAR..tbNuclearUserSettings", "ItemID", 5};
inline constexpr ColumnWidth AccessItemDescription {"NUCLEAR..tbNuclearUserSettings", "Description", 60};
// Admission and visit numbers, the references of request lines and the cashier's receipts, and the
// department's remarks on a discharge clearance.
inline constexpr ColumnWidth AdmissionIdNum {"PATIENT_DATA..tbPatient", "IdNum", 15};
inline constexpr ColumnWidth VisitIdNum {"PATIENT_DATA..tbOutPatient", "IdNum", 15};
inline constexpr ColumnWidth RequestRefNum {"NUCLEAR..tbNucMaster", "RefNum", 20};
inline constexpr ColumnWidth ReceiptORNumber {"BILLING..tbCashReceipt", "ORNumber", 20};
inline constexpr ColumnWidth ClearRemarks {"NUCLEAR..tbNucDischargeClearance", "ClearRemarks", 30};

inline constexpr ColumnWidth All[] = {
    CashPatientHospNum,
    CashPatientLastName,
    CashPatientFirstName,
    CashPatientMiddleName,
    CashPatientAge,
    CashPatientHouseStreet,
    CashPatientBarangay,
    CashPatientZipCode,
    NucExamID,
    NucExam,
    DoctorID,
    DoctorLastName,
    PackageCode,
    PackageDescription,
    EmployeeID,
    EmployeeName,
    AccessItemID,
    AccessItemDescription,
    AdmissionIdNum,
    VisitIdNum,
    RequestRefNum,
    ReceiptORNumber,
    ClearRemarks,
};

// A search of a "LAST, FIRST" name: both names and the comma and blank between them.
inline constexpr int NameSearch = CashPatientLastName.width + 2 + CashPatientFirstName.width;

} // namespace ColumnWidths
