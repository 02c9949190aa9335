// The request save of the request windows: one transaction that numbers the request and its lines and
// writes the request rows, the ward's bookkeeping or the log book, the bill, the stock card and the
// package items left unused. What each window's mode writes is one row of the mode table.
#pragma once

#include "catalogue/UnusedPackageItem.h"
#include "core/ChargeLine.h"

#include <QDateTime>
#include <QList>
#include <QString>

class StockCardPosting;

namespace db {
class Connection;
}

class RequestSave
{
public:
    enum class Mode {
        Regular, // in-patient: charges entered by the clerk
        WardRequest, // in-patient: a ward's request being charged
        CashBasis, // in-patient who paid at the cashier: no slip number, no bill, no stock card
        OutPatientCharge, // out-patient visit: charges entered by the clerk
        OutPatientWardRequest, // out-patient visit: a ward's request being charged
        OutPatientCash, // out-patient or walk-in who paid at the cashier
        LateCharge, // an admission already billed that still takes late charges
    };

    // Which lines get a request row, besides the stock lines' own (ModeRules::stockRequestRow).
    enum class RequestRows {
        Nuclear, // the "NU" lines
        Every, // every coded line
    };
    // What a request row carries as its reference (value 8) and its tenth value.
    enum class RequestVariant {
        Charge, // the charge slip; the request number again
        Ward, // the charge slip; the line's ward request number
        Cash, // the official receipt; nothing
    };

    // What a mode writes.
    struct ModeRules
    {
        bool drawsChargeSlip = true; // otherwise the window's held number is kept
        RequestRows requestRows = RequestRows::Nuclear;
        RequestVariant variant = RequestVariant::Charge;
        // A stock line gets its request row after its stock-card entry.
        bool stockRequestRow = false;
        // The ward's request and log-book rows are closed instead of a log-book entry being added.
        bool closesWardRows = false;
        // "NU", "MD" and "FN" lines billed, other coded lines on the stock card.
        bool postsCharges = true;
        // The letter of the bill's patient type and of the ward rows' search: "I" or "O".
        QString patientType;
        // Each stock line is issued from its own location (else the request's stock location).
        bool stockAtLineLocation = false;
        bool savesUnusedPackageItems = true;
    };
    static const ModeRules &rules(Mode mode);

    // What the request window holds at the save.
    struct Request
    {
        Mode mode = Mode::Regular;
        QString hospNum; // text of txtHospNum
        QString idNum; // text of txtIdNum
        QString patIdNum; // the admission or visit number the window was opened for
        QString room; // text of txtRoom
        QString doctorCode; // the requesting doctor's code
        QString cashOrNum; // the official receipt of a patient who paid at the cashier
        QString heldChargeSlipNumber; // the number the window holds; a cash save keeps it
        QString stockLocation; // "179" pharmacy, "224" central supply
        QString employeeCode; // the signed-in operator
        QString packageUser; // the program's employee code, sent with the unused package items
        // The request's charge lines in order; only lines with a code are saved.
        QList<ChargeLine> lines;
        // The package items the patient does not use.
        QList<UnusedPackageItem> packageItems;
    };

    struct Result
    {
        bool saved = false; // false: no line had a code, nothing was written
        QString chargeSlipNumber; // "C<n>J"; in a cash mode the number held before
        QDateTime serverTime; // the time stamp of the charges
    };

    // Saves on the connection; stock lines are posted to the stock card through `stockCard`.
    RequestSave(db::Connection &connection, const StockCardPosting &stockCard);

    // Runs the whole save in one transaction. Lines without a code are skipped; when no line has
    // one, nothing is written. Any failure rolls everything back (numbers included) and throws; a
    // ward's request processed or revoked elsewhere since it was loaded throws WardRequestsTaken
    // (WardRequestStatus.h) before anything is written.
    Result save(const Request &request);

    // Whether some line carries a code.
    static bool hasCodedLine(const QList<ChargeLine> &lines);
    // Whether some line came from a package.
    static bool HasPackageLines(const QList<ChargeLine> &lines);
    // "C" + the counter value + "J".
    static QString ChargeSlipNumber(qint64 counter);
    // The stock card's source for a stock location: "PH" for the pharmacy ("179"), else "CS".
    static QString StockSource(const QString &location);

private:
    qint64 drawNumber(const QString &select, const QString &field, const QString &advance);
    void saveLine(const Request &request, const ModeRules &rules, const ChargeLine &line, const QString &requestNum);
    void addRequestRow(const Request &request, const ChargeLine &line, const QString &requestNum,
                       RequestVariant variant);
    void refuseWardRequestsTakenElsewhere(const Request &request, const ModeRules &rules);
    void closeWardRows(const Request &request, const ModeRules &rules, const ChargeLine &line);
    void SaveUnusedPackageItems(const Request &request);

    db::Connection &m_connection;
    const StockCardPosting &m_stockCard;
    QString m_chargeSlipNumber;
    QDateTime m_serverTime;
};
