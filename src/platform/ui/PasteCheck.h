// Pasted text is taken whole or refused whole: a paste that the box's key rules would change is refused
// with a message naming the box, and the box keeps what it held. What a box is called and is.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// The pasted text without the blanks and line breaks at its ends, which a paste may lose.
QString trimmedPaste(const QString &text);
// Whether `typed`, what the box's key rules and KeyPress made of `pasted`, is the pasted text itself
// up to the case of its letters and apostrophes turned to backquotes.
bool takenWhole(const QString &pasted, const QString &typed);
// Tells the user that `text` was not pasted into the box (exclamation, OK, "Message"); a text holding
// a control character is refused as such, without showing it.
void refusePaste(const QWidget *box, const QString &text);

// What a line edit would hold with `text` in place of its selection, or at its caret.
QString withInserted(const QLineEdit &edit, const QString &text);
// Whether `length`, the characters a paste would leave in `edit`, stays within its maximum length; when
// not, tells the user that the box (`box`, named) takes no more and answers false: a paste is never cut.
bool fitsMaxLength(const QWidget *box, const QLineEdit &edit, qsizetype length);
// Tells the user that a paste would leave a grid cell's text wider than its column; nothing was pasted.
void refuseWiderThanColumn(const QWidget *box, const QString &text);

// Whether text holds a character a box refuses (refusesCharacter in KeyRules.h: a control character,
// and on a single line an invisible format character); line breaks count as none where a box is
// multi-line.
bool holdsControlCharacter(const QString &text, bool multiLine = false);
// Tells the user that the box takes no control character and the one typed was not typed.
void refuseTypedControlCharacter(const QWidget *box);

// What messages call a box: the name set here (a cell editor: its column's title), otherwise the label
// that names it (its buddy, or else the label just before it on its line), otherwise its objectName.
void setEntryName(QWidget *box, const QString &name);
QString entryName(const QWidget *box);

// A grid's floating cell editor: Esc there leaves the cell and goes no further (it closes no window).
void markCellEditor(QWidget *editor);
bool isCellEditor(const QWidget *control);

} // namespace ui
