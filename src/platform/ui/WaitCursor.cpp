// The hourglass for the length of a scope.
#include "platform/ui/WaitCursor.h"

#include <QApplication>

namespace ui {

namespace {

int active = 0;

} // namespace

WaitCursor::WaitCursor()
{
    ++active;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
    --active;
}

int WaitCursor::depth()
{
    return active;
}

} // namespace ui
