// What the program's pick lists share: records a search found, listed in a grid, one chosen with
// Select (or Enter or a double-click on the list) or none with the window's Cancel or Close button
// (or Esc), the choice read after the window closes. A window derived from it names its controls and
// handlers as its own and says what a search runs and which column a choice keeps.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

#include <QLabel>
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

// Where a pick list's own parts go around its list (each may be null).
struct PickListLayout
{
    QString frameTitle = QStringLiteral("Records List");
    QLayout *belowList = nullptr; // a row between the list and the buttons
    QLayout *leftOfButtons = nullptr; // before the nothing-found label
    QLayout *beforeSelect = nullptr; // buttons of the window's own, before Select
};

class PickList : public Form
{
    Q_OBJECT

public:
    // True when the last showing ended with a row chosen.
    bool Valid() const { return m_valid; }
    // The chosen row's text in the window's result column; "" until a row is chosen.
    QString ResultCode() const { return m_resultCode; }

    // Says so while a search has found nothing (no message box: a pick list searches as it opens
    // or as the user types, where a message at every empty search would be in the way).
    Control<QLabel> lblNothingFound {this, "lblNothingFound"};

    // Select: the current row is chosen and the window closes.
    void cmdSelect_Click();

protected:
    // resultColumn: the grid column a choice keeps; nothingFoundText: what lblNothingFound says.
    explicit PickList(int resultColumn, QString nothingFoundText = QStringLiteral("No record found."));

    // Adds the list to the window's layout: the grid in a frame that takes the spare height, then a
    // row with lblNothingFound and the Select and Cancel (or Close) buttons, which it wires.
    void addList(QBoxLayout *layout, FlexGrid *grid, QPushButton *select, QPushButton *cancel,
                 const PickListLayout &around = {});
    // Shows a search's rows and enables Select when a row was found; answers whether one was. A
    // search that finds nothing leaves the titles and one empty row, and lblNothingFound says so.
    bool showRows(db::Recordset &rows);
    // A double-click or Enter on the list chooses its current row while Select is enabled.
    void chooseFromList();
    // Enter on the list: chooses, and swallows the key.
    void listKeyPress(int &keyAscii);
    // Cancel or Close: no row is chosen, and the window closes.
    void closeUnchosen();

    // Esc acts as Cancel (or Close).
    void Form_KeyDown(int &keyCode, int shift) override;

private:
    int m_resultColumn;
    QString m_nothingFoundText;
    QPointer<FlexGrid> m_grid;
    QPointer<QPushButton> m_select;
    bool m_valid = false;
    QString m_resultCode;
};

} // namespace ui
