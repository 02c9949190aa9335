// The rights the main window's menu items check before they open anything: the same ids as the side-bar's items.
#pragma once

#include <QString>

class MenuRights
{
public:
    // The rights id a menu item (by its control name) checks; empty for an item that checks none.
    static QString rightsId(const QString &menuName);
};
