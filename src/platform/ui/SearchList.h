// What every list window does with a search's rows: the rows found replace the list's, and a search
// that finds nothing empties the list and says so, so no earlier search's rows stay to be chosen.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace db {
class Recordset;
}

namespace ui {

class FlexGrid;

// Binds the rows found to the grid and answers true; when there are none the grid keeps its titles
// and one empty line, and it answers false. Says nothing: for a window that lays the list out before
// it says so with nothingFound().
bool bindSearchRows(FlexGrid &grid, db::Recordset &rows);
// Tells the user that a search found nothing (information icon, OK, "Message").
void nothingFound(const QString &text);

// Binds the rows found to the grid and answers true. When there are none (or the call returned no
// rows at all) the grid keeps its titles and one empty line, and `nothingFoundText` is shown
// (information icon, OK, "Message"); answers false.
bool showSearchRows(FlexGrid &grid, db::Recordset &rows, const QString &nothingFoundText);

// For a pick list, which searches as it opens or as the user types, where a message box at every
// empty search would be in the way: a label in the window that says `text` while the list is empty
// (hidden until then; show it with setVisible(!found)).
QLabel *nothingFoundLabel(QWidget *parent, const QString &text);

// The Down key in a list's search box, the one rule of every list window: while `rowsToChoose`,
// `row` becomes the list's current row and the list takes the focus (when it is shown). Answers
// whether the key was Down, taken or not.
bool downToList(int keyCode, FlexGrid &grid, int row, bool rowsToChoose = true);

// The information every patient list gives after a search that found no one.
inline QString noPatientFound()
{
    return QStringLiteral("No patient found.");
}

} // namespace ui
