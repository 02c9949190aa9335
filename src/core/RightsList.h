// An employee's rights list as stored in tbNuclearUserRights: each rights id preceded by "|".
#pragma once

#include <QString>
#include <QStringList>

class RightsList
{
public:
    // The ids of a stored list, in their order. The text before the first "|" is not an id;
    // blanks around an id are dropped and empty parts skipped. Ids may have any length.
    static QStringList parse(const QString &list);
    // "|id|id...", nothing after the last id; no ids give the empty text.
    static QString write(const QStringList &ids);
};
