// What every list window does with a search's rows.
#include "platform/ui/SearchList.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>

namespace ui {

bool bindSearchRows(FlexGrid &grid, db::Recordset &rows)
{
    // An empty result still titles the columns with its fields; a call that returned no rows at all
    // leaves the titles the list had.
    if (rows.State() == 0) {
        grid.clearLines();
        return false;
    }
    const bool found = rows.RecordCount() > 0;
    grid.setDataSource(rows);
    return found;
}

void nothingFound(const QString &text)
{
    message(text, Buttons::OK, Icon::Information, QStringLiteral("Message"));
}

QLabel *nothingFoundLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblNothingFound"));
    label->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    label->hide();
    return label;
}

bool showSearchRows(FlexGrid &grid, db::Recordset &rows, const QString &nothingFoundText)
{
    if (bindSearchRows(grid, rows)) {
        return true;
    }
    nothingFound(nothingFoundText);
    return false;
}

bool downToList(int keyCode, FlexGrid &grid, int row, bool rowsToChoose)
{
    if (keyCode != vbKeyDown) {
        return false;
    }
    if (rowsToChoose) {
        grid.setRow(row);
        if (grid.isVisible()) {
            grid.setFocus();
        }
    }
    return true;
}

} // namespace ui
