// Printing a charge slip: this workstation's slip buffer refilled (from a request's charge lines,
// from lines given as printed, or from a posted slip's stored lines), then Chargeslip.RPT with its ten
// values, printed straight to the printer or shown in the report viewer.
#pragma once

#include "core/ChargeLine.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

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

    // One line of the buffer as the slip prints it.
    struct BufferLine
    {
        QString code;
        QString description;
        qint64 quantity = 1;
        Money unitPrice;
        Money amount;
        QString department; // the line's revenue id
    };

    enum class Output {
        Printer, // printed at once, without the viewer or a prompt
        Viewer, // shown in the report viewer, from which the user prints
    };

    static const QString Title;
    static const QString ReportFile;
    static const QString ViewerCaption; // "Charge Slip Printing"

    explicit ChargeSlipPrint(db::Connection &connection);

    // Empties the buffer and writes every line that has a code, in grid order.
    void refillBuffer(const QList<ChargeLine> &lines, const QString &employeeCode);
    // Empties the buffer and writes the lines in order, each unit price with two decimals ("250.00").
    void refillBuffer(const QList<BufferLine> &lines, const QString &employeeCode);
    // Empties the buffer and fills it with the stored lines of a posted slip, one item code after
    // another, as the server keeps them (the server prices and describes them).
    void refillFromPostedSlip(const QString &slipNumber, const QStringList &itemCodes, const QString &employeeCode);
    // "(<id>)<name>" for an employee the employee table knows, else "".
    QString nurseText(const QString &requestingNurse);
    // The report's ten values in its order: title, patient, account, admission number, encoder,
    // remarks, the workstation's date and time, doctor, slip number, requesting nurse.
    static QList<Value> parameters(const Slip &slip, const QString &nurse);
    // "LAST, FIRST MIDDLE" from the three name boxes.
    static QString patientName(const QString &last, const QString &first, const QString &middle);

    // Refills the buffer and prints the slip, or shows it in the viewer until the user closes it.
    void print(const Slip &slip, Output output = Output::Printer);
    // Opens the slip over the buffer as it stands, with its ten values, in the modal report viewer.
    static void showInViewer(const QList<Value> &parameters);

private:
    // The buffer's lines as given; amounts as plain number text, unit prices as `unitPriceText` writes them.
    void writeBuffer(const QList<BufferLine> &lines, const QString &employeeCode, QString (*unitPriceText)(Money));

    db::Connection &m_connection;
};
