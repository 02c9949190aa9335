// A combo box raising KeyDown, KeyPress, Change (its text edited) and Click (an item chosen).
#pragma once

#include "platform/ui/KeyDispatch.h"

#include <QComboBox>

namespace ui {

class ComboBox
    : public QComboBox
    , public KeyEventSource
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    // The text shown: the edit box's text when editable, otherwise the chosen item's.
    QString text() const { return currentText(); }
    // Sets the edit box's text (raises Change), or chooses the item with that text.
    void setText(const QString &text);
    // The chosen item's index (-1 for none); setting it raises Click as a user's choice does.
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);

Q_SIGNALS:
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    // Once per change of the edit box's text, typed or set through setText.
    void Change();
    // An item was chosen, by the user or through setListIndex.
    void Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Text an input method commits is typed, through KeyDown, the key rules and KeyPress (the combo
    // box would hand it to its edit box untouched).
    void inputMethodEvent(QInputMethodEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Text pasted or dropped into the edit box goes through the key rules and KeyPress as typed.
    void routePastes();

    bool m_pastesRouted = false;
};

} // namespace ui
