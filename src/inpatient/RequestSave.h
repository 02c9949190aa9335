// The in-patient request save: one transaction that numbers the request and its lines and writes the
// request rows, the ward's bookkeeping, the bill, the stock card and the package items left unused.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
        // Charge grid lines, each its cells by column number (0 to 16; missing cells are empty).
        // Department (1) and Code (2) are the values their look-ups accepted.
        QList<QStringList> lines;
        // Lines of the grid of unused package items, cells by column number (0 to 7).
        QList<QStringList> packageItems;
    };

    struct Result
    {
        bool saved = false; // false: no line had a code, nothing was written
        QString chargeSlipNumber; // "C<n>J"; in the cash-basis mode the number held before
        QDateTime serverTime; // the time stamp of the charges
    };

    explicit RequestSave(db::Connection &connection);

    // Runs the whole save in one transaction. Lines without a code are skipped; when no line has
    // one, nothing is written. Any failure rolls everything back (numbers included) and throws.
    Result save(const Request &request);

    // Whether some line carries a code.
    static bool hasCodedLine(const QList<QStringList> &lines);
    // Whether some line came from a package (column 15 not blank).
    static bool hasPackageLines(const QList<QStringList> &lines);
    // "C" + the counter value + "J".
    static QString chargeSlipNumber(qint64 counter);
    // The stock card's source for a stock location: "PH" for the pharmacy ("179"), else "CS".
    static QString stockSource(const QString &location);

private:
    struct Line;

    qint64 drawNumber(const QString &select, const QString &field, const QString &advance);
    void saveLine(const Request &request, const Line &line);
    void addRequestRow(const Request &request, const Line &line, Mode variant);
    void closeWardRows(const Request &request, const Line &line);
    void saveUnusedPackageItems(const Request &request);

    db::Connection &m_connection;
    QString m_chargeSlipNumber;
    QDateTime m_serverTime;
};
