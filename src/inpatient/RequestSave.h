// The in-patient request save: one transaction that numbers the request and its lines and writes the
// request rows, the ward's bookkeeping, the bill, the stock card and the package items left unused.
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
        Regular, // charges entered by the clerk
        WardRequest, // a ward's request being charged
        CashBasis, // a confined patient who paid at the cashier: no slip number, no bill, no stock card
    };

    // What the request window holds at the save.
    struct Request
    {
        Mode mode = Mode::Regular;
        QString hospNum; // text of txtHospNum
        QString idNum; // text of txtIdNum
        QString patIdNum; // the admission number the window was opened for
        QString room; // text of txtRoom
        QString doctorCode; // the requesting doctor's code
        QString cashOrNum; // the official receipt of a cash-basis patient
        QString heldChargeSlipNumber; // the number the window holds; a cash-basis save keeps it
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
        QString chargeSlipNumber; // "C<n>J"; in the cash-basis mode the number held before
        QDateTime serverTime; // the time stamp of the charges
    };

    // Saves on the connection; stock lines are posted to the stock card through `stockCard`.
    RequestSave(db::Connection &connection, const StockCardPosting &stockCard);

    // Runs the whole save in one transaction. Lines without a code are skipped; when no line has
    // one, nothing is written. Any failure rolls everything back (numbers included) and throws.
    Result save(const Request &request);

    // Whether some line carries a code.
    static bool hasCodedLine(const QList<ChargeLine> &lines);
    // Whether some line came from a package.
    static bool hasPackageLines(const QList<ChargeLine> &lines);
    // "C" + the counter value + "J".
    static QString chargeSlipNumber(qint64 counter);
    // The stock card's source for a stock location: "PH" for the pharmacy ("179"), else "CS".
    static QString stockSource(const QString &location);

private:
    qint64 drawNumber(const QString &select, const QString &field, const QString &advance);
    void saveLine(const Request &request, const ChargeLine &line, const QString &requestNum);
    void addRequestRow(const Request &request, const ChargeLine &line, const QString &requestNum, Mode variant);
    void closeWardRows(const Request &request, const ChargeLine &line);
    void saveUnusedPackageItems(const Request &request);

    db::Connection &m_connection;
    const StockCardPosting &m_stockCard;
    QString m_chargeSlipNumber;
    QDateTime m_serverTime;
};
