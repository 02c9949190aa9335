// Whether the ward's requests are still waiting.
#include "inpatient/WardRequestStatus.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace {

const QString Waiting;
const QString Revoked = QStringLiteral("R");

// An item's state from its rows' statuses when none of them is left waiting for it: processed when
// one was, revoked when one was, else gone.
WardRequestStatus::State stateWithoutWaitingRow(const QStringList &statuses)
{
    // A status other than waiting or revoked returns Processed at once, so a processed row
    // outranks a revoked one in any order: {"R", "P"} gives Processed. Only revoked rows give
    // Revoked, and an empty list gives Gone.
    bool revoked = false;
    for (const QString &status : statuses) {
        if (status == Revoked) {
            revoked = true;
        } else if (status != Waiting) {
            return WardRequestStatus::State::Processed;
        }
    }
    return revoked ? WardRequestStatus::State::Revoked : WardRequestStatus::State::Gone;
}

QString sentence(const WardRequestStatus::Taken &taken)
{
    // A blank description falls back to the item's code, so the sentence always names the exam
    // somehow.
    const QString exam
        = taken.item.description.trimmed().isEmpty() ? taken.item.code.trimmed() : taken.item.description.trimmed();
    const QString request = QStringLiteral("Request %1 (%2)").arg(taken.item.requestNum.trimmed(), exam);
    // Gone and Waiting share the closing sentence below.
    switch (taken.state) {
    case WardRequestStatus::State::Processed:
        return request + QStringLiteral(" was processed on another workstation.");
    case WardRequestStatus::State::Revoked:
        return request + QStringLiteral(" was revoked on another workstation.");
    case WardRequestStatus::State::Gone:
    case WardRequestStatus::State::Waiting:
        break;
    }
    return request + QStringLiteral(" is no longer pending.");
}

} // namespace

const QString WardRequestStatus::NothingSaved
    = QStringLiteral("Nothing was saved: close this window and open the list again.");

WardRequestStatus::WardRequestStatus(db::Connection &connection)
    : m_connection(connection)
{ }

QStringList WardRequestStatus::statuses(const Item &item)
{
    // The statuses are trimmed as they are read, so the comparisons with Waiting and Revoked see
    // no padding.
    db::Recordset rows = m_connection.call(QStringLiteral("sp_Nuclear_WardRequestStatus"),
                                           {item.patientType, item.idNum.trimmed(), item.requestNum.trimmed(),
                                            item.department.trimmed(), item.code.trimmed()});
    QStringList found;
    for (; !rows.Eof(); rows.MoveNext()) {
        found << rows[QStringLiteral("RecordStatus")].toString().trimmed();
    }
    rows.Close();
    return found;
}

WardRequestStatus::State WardRequestStatus::state(const Item &item)
{
    const QStringList found = statuses(item);
    // One waiting row makes the item Waiting, whatever its other rows say.
    return found.contains(Waiting) ? State::Waiting : stateWithoutWaitingRow(found);
}

QList<WardRequestStatus::Taken> WardRequestStatus::takenElsewhere(const QList<Item> &items)
{
    // Each item read once; its waiting rows are shared out among the lines that charge it.
    QHash<QString, QStringList> read;
    QHash<QString, int> waitingLeft;
    QList<Taken> taken;
    for (const Item &item : items) {
        // The key holds the same five trimmed fields the query sends, joined with a control
        // character, so lines charging the same item share one read.
        const QString key = QStringList {item.patientType, item.idNum.trimmed(), item.requestNum.trimmed(),
                                         item.department.trimmed(), item.code.trimmed()}
                                .join(QChar(0x1f));
        if (!read.contains(key)) {
            const QStringList found = statuses(item);
            read.insert(key, found);
            waitingLeft.insert(key, int(found.count(Waiting)));
        }
        // Each line uses up one waiting row. With rows {waiting, "P"} and two lines, the first
        // line takes the waiting row and the second is reported Processed. With no rows at all,
        // every line is reported Gone.
        if (waitingLeft[key] > 0) {
            --waitingLeft[key];
        } else {
            taken.append({item, stateWithoutWaitingRow(read.value(key))});
        }
    }
    return taken;
}

QString WardRequestStatus::message(const QList<Taken> &taken, const QString &ending)
{
    QStringList sentences;
    for (const Taken &one : taken) {
        sentences << sentence(one);
    }
    // The ending always comes last. With nothing taken, the message is the ending alone.
    sentences << ending;
    return sentences.join(QLatin1Char(' '));
}

// The message is converted to a std::string for the runtime_error's what().
WardRequestsTaken::WardRequestsTaken(const QString &message)
    : std::runtime_error(message.toStdString())
{ }
