// The ward's request row of a charged request row.
#include "inpatient/ChargedWardRow.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QStringList>

namespace {

// Takes the recordset by rvalue, reads one field of every row trimmed, and closes it when done.
QStringList texts(db::Recordset &&rows, const QString &field)
{
    QStringList found;
    for (; !rows.Eof(); rows.MoveNext()) {
        found << rows[field].toString().trimmed();
    }
    rows.Close();
    return found;
}

bool sameCode(const QString &a, const QString &b)
{
    // Item codes match regardless of letter case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ChargedWardRow::wardItemCode(db::Connection &connection, const RequestRow &row)
{
    const QString code = row.itemCode.trimmed();
    const QString slip = row.chargeSlip.trimmed();
    const QString ward = row.wardRequestNum.trimmed();
    // Without both a slip and a ward request number no ward row can be matched, so the row's own
    // code is returned.
    if (slip.isEmpty() || ward.isEmpty()) {
        return code;
    }
    // The ward's item codes come in CommID order, filtered by slip, ward request number, admission
    // number and department.
    QStringList wardCodes
        = texts(connection.open(QStringLiteral("SELECT ItemID FROM STATION..tbNurseCommunicationFile WHERE "
                                               "ReferenceNum = ? AND RequestNum = ? AND IdNum = ? AND RevenueID = ? "
                                               "ORDER BY CommID"),
                                {slip, ward, row.idNum.trimmed(), row.department.trimmed()}),
                QStringLiteral("ItemID"));
    if (wardCodes.isEmpty()) {
        return code;
    }
    // The request rows of the slip loaded from the same ward request, in the order the save wrote them.
    db::Recordset requests = connection.open(QStringLiteral("SELECT RequestNum, ItemID FROM tbNucMaster WHERE "
                                                            "RefNum = ? AND NurseRequestNum = ? ORDER BY RequestNum"),
                                             {slip, ward});
    // The two lists are parallel: index i is the same request row in both.
    QStringList numbers;
    QStringList codes;
    for (; !requests.Eof(); requests.MoveNext()) {
        numbers << requests[QStringLiteral("RequestNum")].toString().trimmed();
        codes << requests[QStringLiteral("ItemID")].toString().trimmed();
    }
    requests.Close();

    // Rows of the same code pair first; what is left of each side pairs in order.
    QList<bool> paired(codes.size(), false);
    // Each request row takes the first ward code equal to its own. Removing that code stops it
    // from pairing twice. For example, request codes A, B, C against ward codes B, X: B pairs, X
    // is left, and A later receives X.
    for (int i = 0; i < codes.size(); ++i) {
        for (int w = 0; w < wardCodes.size(); ++w) {
            if (sameCode(codes[i], wardCodes[w])) {
                paired[i] = true;
                wardCodes.removeAt(w);
                break;
            }
        }
    }
    const QString own = row.requestNum.trimmed();
    int next = 0;
    // Unpaired request rows are walked in order, each consuming the next leftover ward code, until
    // this row is reached or the leftovers run out.
    for (int i = 0; i < codes.size() && next < wardCodes.size(); ++i) {
        if (paired[i]) {
            continue;
        }
        if (numbers[i] == own) {
            return wardCodes[next];
        }
        ++next;
    }
    // This is reached when this row paired by code (its own code then equals the ward's), was not
    // among the slip's rows, or no leftover remained for it.
    return code;
}
