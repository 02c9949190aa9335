// Re-printing a posted charge slip: a patient's posted charge lines, and the lines and header of
// one of their slips put back into this workstation's slip buffer for Chargeslip.RPT.
#pragma once

#include "platform/value/Money.h"
#include "platform/value/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// One posted charge line as the server keeps it.
struct PostedCharge
{
    QString refNum; // the slip (reference) number
    QDateTime transDate;
    QString itemId;
    QString description;
    qint64 quantity = 0;
    Money amount;
    QString userId; // who entered the charge
    QString requestDoctor; // the requesting doctor's name, "" when none
    QString idNum; // the admission or visit number the line is stored under

    // The seven texts of the charges grid, from column 1: slip, date, code, description, quantity
    // ("" for 0), amount ("" for 0) and encoder.
    QStringList gridTexts() const;
};

class ChargeSlipReprint
{
public:
    // What the slip's header takes from the window.
    struct Header
    {
        QString patientName; // "LAST, FIRST MIDDLE"
        QString company; // the picked patient's account
        QString employeeCode; // the re-printing user, written on each buffer line
        QString employeeName; // the re-printing user, printed as the encoder
    };

    explicit ChargeSlipReprint(db::Connection &connection);

    // The patient's posted lines, slip by slip in the order posted; cancelled lines are left out.
    QList<PostedCharge> charges(const QString &idNum);

    // Empties the buffer and fills it with the lines of the slip, one call per line of it in list
    // order, then answers the report's ten values: the slip's own admission number and requesting
    // doctor as stored, the patient and company of the header.
    QList<Value> fillSlip(const QList<PostedCharge> &charges, const QString &slipNumber, const Header &header);

private:
    db::Connection &m_connection;
};
