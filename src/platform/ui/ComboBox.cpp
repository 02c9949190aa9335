// A combo box raising KeyDown, KeyPress, Change and Click.
#include "platform/ui/ComboBox.h"

#include "platform/ui/PasteCheck.h"
#include "platform/ui/PasteRoute.h"

#include <QLineEdit>

namespace ui {

// activated is raised only by a user's choice, so Click for a choice made in code comes from
// setListIndex instead.
ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &ComboBox::Click);
    // Only the user's edits leave the line edit modified, and setEditText clears the flag, so
    // Change here answers typed text; setText raises its own. Clearing the flag lets the next edit
    // be judged afresh.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (lineEdit() && lineEdit()->isModified()) {
            lineEdit()->setModified(false);
            emit Change();
        }
    });
}

void ComboBox::setText(const QString &text)
{
    if (!isEditable()) {
        // When no item has that text, findText gives -1, which clears the choice, and Click is
        // still raised.
        setListIndex(findText(text));
        return;
    }
    // Setting the text already shown raises no Change.
    if (text != currentText()) {
        setEditText(text);
        emit Change();
    }
}

void ComboBox::setListIndex(int index)
{
    setCurrentIndex(index);
    emit Click();
}

void ComboBox::routePastes()
{
    // The edit box exists only once the combo box is made editable.
    if (m_pastesRouted || !lineEdit()) {
        return;
    }
    // Marked before installing, so later shows and key presses do not install a second route.
    m_pastesRouted = true;
    QLineEdit *edit = lineEdit();
    PasteRoute::install(
        edit,
        [this, edit](const QString &text) {
            const QString pasted = trimmedPaste(text);
            const QString typed = typedForm(pasted, keyRules(), [this](int &keyAscii) { Q_EMIT KeyPress(keyAscii); });
            // A paste that the key rules and KeyPress do not take whole is refused entirely, not
            // inserted in part.
            if (!takenWhole(pasted, typed)) {
                refusePaste(this, pasted);
                return;
            }
            // The length checked is that of the text as it would stand after the insertion.
            if (fitsMaxLength(this, *edit, withInserted(*edit, typed).size())) {
                edit->insert(typed);
            }
        },
        this);
}

void ComboBox::showEvent(QShowEvent *event)
{
    // Both show and key press try the route, since the line edit may appear only after the box is
    // made editable.
    routePastes();
    QComboBox::showEvent(event);
}

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    routePastes();
    raiseKeyEvents(this, event, [this](QKeyEvent *key) { QComboBox::keyPressEvent(key); });
}

void ComboBox::inputMethodEvent(QInputMethodEvent *event)
{
    dispatchInputMethod(this, event, [this](QInputMethodEvent *rest) { QComboBox::inputMethodEvent(rest); });
}

} // namespace ui
