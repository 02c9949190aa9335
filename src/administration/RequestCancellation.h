// The cancellation of one charged request line: the request row revoked and, by how the line was paid
// and the patient's admission, the ward's rows revoked and the charge reversed on the bill, on the
// stock card or on the cash side, all in one transaction.
#pragma once

#include <QString>

class clsCheckAccess;
namespace db {
class Connection;
}
namespace Corvane_Chart {
class clsAdmission;
}

class RequestCancellation
{
public:
    // How a line is reversed, chosen in this order.
    enum class Branch {
        Cash, // a reference beginning "OR": paid at the cashier
        InPatientClosed, // an admission whose account is closed for billing: nothing is reversed
        InPatientOpen, // an admission still open
        OutPatient, // no admission has the number: an out-patient visit or a walk-in
    };

    enum class Outcome {
        Revoked, // the line is cancelled and its charge reversed
        AccountClosed, // nothing written: the account is closed
        NotOpen, // nothing written: the line is already cancelled or no longer exists
    };

    // What the cancellation window holds when the cancellation runs.
    struct Request
    {
        QString roomId; // txtRoomID: "OPD" sends patient type "O", anything else "I"
        QString chargeSlip; // txtCSlip: the line's reference
        QString admissionNumber; // txtAdmNo: admission or visit number
        QString hospitalNumber; // txtHospNo
        QString requestNum; // the line's own request number
        QString nurseRequestNum; // the ward's request number of the line
        QString itemCode; // the chosen grid line's item code
        QString employeeCode; // the signed-in operator
        QString deptCode; // the department's code, "NU"
    };

    // The admission object answers whether a number is an admission and whether its account is closed.
    RequestCancellation(db::Connection &connection, Corvane_Chart::clsAdmission &admission);

    // Whether the laboratory consents to cancelling the billed charges of the admission or visit.
    static bool laboratoryConsents(db::Connection &connection, const QString &idNum);
    // Whether the cancellation may be offered: the laboratory's consent, then the operator's right "18"
    // (asked only after the consent).
    static bool mayCancel(db::Connection &connection, const clsCheckAccess &rights, const QString &idNum,
                          const QString &employeeCode);

    // "O" for the room text "OPD" exactly, otherwise "I".
    static QString patientTypeLetter(const QString &roomId);
    // Whether a reference is an official receipt: its first two characters are "OR" (case counts).
    static bool isReceipt(const QString &chargeSlip);
    // Whether a visit number is a cash-assessed out-patient's: the trimmed number begins with "T".
    static bool isAssessedVisit(const QString &admissionNumber);

    // Cancels the line of the request number in one transaction. The line's item, revenue, quantity
    // and amount are the stored line's; it must still be open and be the item chosen. A line of the
    // department or a fee is reversed on the bill, any other line on the stock card, as the saves
    // posted them. Any failure rolls everything back and throws. Shows nothing: the caller reports the
    // outcome after the commit.
    Outcome cancel(const Request &request);

private:
    struct Line;

    Branch branchOf(const Request &request);
    void revokeWardRows(const Request &request, const Line &line);
    void reverseBill(const Request &request, const Line &line, const QString &deptCode);
    void reverseStockCard(const Request &request, const Line &line);
    void updateCashSide(const QString &procedure, const Request &request, const Line &line);

    db::Connection &m_connection;
    Corvane_Chart::clsAdmission &m_admission;
    QString m_serverTime; // "mm/dd/yyyy hh:mm:ss AMPM" of the cancellation
};
