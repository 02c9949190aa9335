// The cancellation search's reads: the charged lines a search kind and text find, one line's header by
// its request number, and that line as the cancellation window lists it.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// The header of one request line, each column read as text (null as empty).
struct CancelRequestHeader
{
    QString admNo; // Adm. No.: admission or visit number
    QString lastName;
    QString firstName;
    QString middleName;
    QString hospNo; // Hosp. No.
    QString refNum; // charge slip, receipt or assessment number
    QString roomId; // "OPD" for visits and walk-ins
    QString revenueId;
    QString requestNum;
    QString nurseRequestNum;
    QString itemId;
    QString transDate; // Trans. Date
};

class CancelRequestSearch
{
public:
    // The search kinds in the order of the search window's list.
    static const QStringList Kinds; // "LastName", "Hosp.No.", "Adm.No.", "Reference No."
    // The grid column (procedure column 15) that holds a found line's request number.
    static constexpr int RequestNumColumn = 15;

    explicit CancelRequestSearch(db::Connection &connection);

    // The search mode of a kind's position in the list: 1 last name, 2 hospital number, 3 admission
    // number, 4 reference number; no kind chosen searches by last name.
    static int modeOf(int kindIndex);

    // The lines found by a kind and the text (trimmed); a closed or empty recordset when none.
    db::Recordset find(int kindIndex, const QString &text);
    // The header of the line with that request number; none when no line that may still be cancelled
    // has it.
    std::optional<CancelRequestHeader> header(const QString &requestNum);
    // The line of that reference and request number with its description, as the cancellation window
    // lists it (ItemID, NucExam, Quantity, Amount, Revenueid); a line without an item code or amount
    // is left out.
    db::Recordset lines(const QString &refNum, const QString &requestNum);

private:
    db::Connection &m_connection;
};
