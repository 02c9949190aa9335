// An employee's rights list as stored in tbNuclearUserRights: each rights id preceded by "|".
#include "core/RightsList.h"

namespace {
const QChar Separator = QLatin1Char('|');
}

QStringList RightsList::parse(const QString &list)
{
    QStringList ids;
    const QStringList parts = list.split(Separator);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString id = parts.at(i).trimmed();
        if (!id.isEmpty()) {
            ids.append(id);
        }
    }
    return ids;
}

QString RightsList::write(const QStringList &ids)
{
    QString list;
    for (const QString &id : ids) {
        list += Separator + id;
    }
    return list;
}
