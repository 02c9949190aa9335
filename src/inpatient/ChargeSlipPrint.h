// Printing a charge slip: this workstation's slip buffer refilled from the charge lines, then
// Chargeslip.RPT with its ten values, printed straight to the printer or shown in the report viewer.
#pragma once

#include "core/ChargeLine.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

class ChargeSlipPrint
{
public:
    // The slip's header as the request window holds it.
    struct Slip
    {
        QString patientName; // "LAST, FIRST MIDDLE"
        QString company; // the account name
        QString idNum; // the admission number
        QString employeeCode; // the operator, written on each buffer line
        QString employeeName; // the operator, printed as the encoder
        QString nursingRemarks; // the ward's remarks of a ward request
        QString doctor; // the requesting doctor's name
        QString chargeSlipNumber;
        QString requestingNurse; // the employee id of the nurse who made a ward request
        // The request's charge lines in order; only lines with a code are printed.
        QList<ChargeLine> lines;
    };

    enum class Output {
        Printer, // printed at once, without the viewer or a prompt
        Viewer, // shown in the report viewer, from which the user prints
    };

    static const QString Title;
    static const QString ReportFile;

    explicit ChargeSlipPrint(db::Connection &connection);

    // Empties the buffer and writes every line that has a code, in grid order.
    void refillBuffer(const QList<ChargeLine> &lines, const QString &employeeCode);
    // "(<id>)<name>" for an employee the employee table knows, else "".
    QString nurseText(const QString &requestingNurse);
    // The report's ten values in its order: title, patient, account, admission number, encoder,
    // remarks, the workstation's date and time, doctor, slip number, requesting nurse.
    static QList<Value> parameters(const Slip &slip, const QString &nurse);
    // "LAST, FIRST MIDDLE" from the three name boxes.
    static QString patientName(const QString &last, const QString &first, const QString &middle);

    // Refills the buffer and prints the slip, or shows it in the viewer until the user closes it.
    void print(const Slip &slip, Output output = Output::Printer);

private:
    db::Connection &m_connection;
};
