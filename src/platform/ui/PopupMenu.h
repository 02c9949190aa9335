// Pop-up menus at the pointer, through one seam that tests replace with a scripted menu.
#pragma once

#include "platform/ui/Seam.h"

class QAction;
class QMenu;

namespace ui {

// Shows a menu where the pointer is and returns once the user has chosen an item (whose handler
// has then run) or dismissed the menu. Tests install a scripted implementation.
class PopupMenu : public Seam<PopupMenu>
{
public:
    virtual ~PopupMenu() = default;
    // The chosen item, already triggered; null when the menu was dismissed.
    virtual QAction *popup(QMenu *menu) = 0;

    // The real menu at the pointer.
    static PopupMenu &production();
};

// PopupMenu::current().popup(menu).
QAction *popupMenu(QMenu *menu);

} // namespace ui
