// The demo department signed in to as a clerk, for the lists of pending work: a ward request of an
// out-patient visit and receipts added beside the demo's own, and where a list's rows are.
#pragma once

#include "support/DemoProgram.h"

class PendingWorkTest : public DemoProgramTest
{
public:
    // The first grid row whose cell in `column` reads `text`; -1 when none does.
    static int rowOf(const ui::FlexGrid &grid, int column, const QString &text);

protected:
    // Signed in to as the clerk (1203), or as another demo employee.
    explicit PendingWorkTest(const QString &employeeCode = QStringLiteral("1203"));

    // A pending ward request for a thyroid scan (102) of an admission ("I") or a visit ("O").
    void addWardRequest(const QString &number, const QString &idNum, const QString &hospNum, const QString &type);
    // Visit 500101B (0000109) asks for a thyroid scan: ward request WR-O1, pending.
    void addOutPatientWardRequest();
    // A receipt line of the department, not yet entered.
    void addReceipt(const QString &orNumber, const QString &hospNum, const QString &patientName, const QString &item);
    // Whether the main window's pending alert is on.
    bool alertShown();
};
