// The demo department signed in to as a clerk, for the lists of pending work.
#include "PendingFixture.h"

#include "app/frmMainMenu.h"

// Passes the employee code through to DemoProgramTest; the header's default makes a plain
// PendingWorkTest sign in as 1203.
PendingWorkTest::PendingWorkTest(const QString &employeeCode)
    : DemoProgramTest(employeeCode)
{ }

void PendingWorkTest::addOutPatientWardRequest()
{
    // Same exam row as any ward request, but of type "O": IdNum is the visit number 500101B rather
    // than an admission number, for hospital number 0000109.
    addWardRequest(QStringLiteral("WR-O1"), QStringLiteral("500101B"), QStringLiteral("0000109"), QStringLiteral("O"));
}

void PendingWorkTest::addWardRequest(const QString &number, const QString &idNum, const QString &hospNum,
                                     const QString &type)
{
    // RecordStatus is left blank: the lists show blank-status requests as pending, while the tests
    // read "X" once a request is saved and "R" once it is revoked.
    const TestDataFolder::Row row {{"RequestNum", number},
                                   {"IdNum", idNum},
                                   {"HospNum", hospNum},
                                   {"PatientType", type},
                                   {"RevenueID", "NU"},
                                   {"ItemID", "102"},
                                   {"Description", "THYROID SCAN (TC-99M PERTECHNETATE)"},
                                   {"Quantity", 1},
                                   {"Amount", "3500"},
                                   {"Remarks", "FASTING"},
                                   {"UserID", "3101"},
                                   {"RequestDate", "2026-01-05 11:15:00"},
                                   {"RecordStatus", ""}};
    // The same row goes into both tables; status checks and the pending list read
    // tbNurseCommunicationFile.
    data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"), row);
    data.insert(QStringLiteral("STATION..tbNurseLogBook"), row);
}

void PendingWorkTest::addReceipt(const QString &orNumber, const QString &hospNum, const QString &patientName,
                                 const QString &item)
{
    // The hospital number doubles as IdNum, and the description is built from the item, so item
    // "101" gives "EXAM 101".
    data.insert(QStringLiteral("BILLING..tbCashReceipt"),
                {{"ORNumber", orNumber},
                 {"TransDate", "2026-01-05 09:05:00"},
                 {"HospNum", hospNum},
                 {"IdNum", hospNum},
                 {"PatientName", patientName},
                 {"RevenueID", "NU"},
                 {"ItemID", item},
                 {"Description", "EXAM " + item},
                 {"Amount", "1500"},
                 {"DoctorID", "1005"},
                 {"UserID", "CASHIER1"}});
}

int PendingWorkTest::rowOf(const ui::FlexGrid &grid, int column, const QString &text)
{
    // Starts at FixedRows so the title row is never matched; cells are trimmed first because the
    // grid pads its text, as in the " Adm.No. " title.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, column).trimmed() == text) {
            return row;
        }
    }
    // Callers treat -1 as "not listed", and either assert a positive row or expect -1 after a
    // request leaves the list.
    return -1;
}

bool PendingWorkTest::alertShown()
{
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    // Both must hold: the button is visible within the menu and the pending timer is running;
    // either one alone is not counted as the alert.
    return menu.btnCommunication->isVisibleTo(&menu) && menu.tmrPending->isActive();
}
