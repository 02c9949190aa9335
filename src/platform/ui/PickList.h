// What the program's pick lists share: records a search found, listed in a grid, one chosen with
// Select (or Enter or a double-click on the list) or none with Cancel (or Esc), the choice read after
// the window closes. A window derived from it names its controls and handlers as its own and says
// what a search runs and which column a choice keeps.
#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class QBoxLayout;
class QLayout;
class QPushButton;

namespace db {
class Recordset;
}

namespace ui {

class FlexGrid;

class PickList : public Form
{
    Q_OBJECT

public:
    // True when the last showing ended with a row chosen.
    bool Valid() const { return m_valid; }
    // The chosen row's text in the window's result column.
    QString ResultCode() const { return m_resultCode; }

    // Select: the current row is chosen and the window closes. Cancel: none is, and it closes.
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    // resultColumn: the grid column a choice keeps.
    explicit PickList(int resultColumn);

    // Adds the list to the window's layout: the grid in a "Records List" frame, then a row with the
    // window's own `leftOfButtons` (may be null) and the Select and Cancel buttons, which it wires.
    void addList(QBoxLayout *layout, FlexGrid *grid, QPushButton *select, QPushButton *cancel,
                 QLayout *leftOfButtons = nullptr);
    // Shows a search's rows (the titles and one empty row when there are none) and enables Select
    // when a row was found; answers whether one was.
    bool showRows(db::Recordset &rows);
    // A double-click or Enter on the list chooses its current row while Select is enabled.
    void chooseFromList();
    // Enter on the list: chooses, and swallows the key.
    void listKeyPress(int &keyAscii);

    // Esc acts as Cancel.
    void Form_KeyDown(int &keyCode, int shift) override;

private:
    int m_resultColumn;
    QPointer<FlexGrid> m_grid;
    QPointer<QPushButton> m_select;
    bool m_valid = false;
    QString m_resultCode;
};

} // namespace ui
