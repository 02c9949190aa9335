// The real pop-up menu: QMenu::exec at the pointer, refused while a transaction is open.
#include "platform/ui/PopupMenu.h"

#include "platform/ui/PlatformChecks.h"

#include <QCursor>
#include <QMenu>

namespace ui {

namespace {

class MenuAtPointer : public PopupMenu
{
public:
    QAction *popup(QMenu *menu) override
    {
        ensureNoTransaction(QStringLiteral("pop-up menu \"%1\"").arg(menu->title()));
        // exec triggers the chosen item, so its handler has run when exec returns.
        return menu->exec(QCursor::pos());
    }
};

} // namespace

PopupMenu &PopupMenu::production()
{
    static MenuAtPointer menu;
    return menu;
}

QAction *popupMenu(QMenu *menu)
{
    return PopupMenu::current().popup(menu);
}

} // namespace ui
