// A single-line text box raising KeyDown, KeyPress and Change.
#include "platform/ui/TextBox.h"

#include "platform/ui/PasteRoute.h"

namespace ui {

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
    PasteRoute::install(this, [this](const QString &text) { pasteText(text); });
}

void TextBox::pasteText(const QString &text)
{
    insert(typedForm(text, keyRules(), [this](int &keyAscii) { Q_EMIT KeyPress(keyAscii); }));
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    raiseKeyEvents(this, event, [this](QKeyEvent *key) { QLineEdit::keyPressEvent(key); });
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    dispatchInputMethod(this, event, [this](QInputMethodEvent *rest) { QLineEdit::inputMethodEvent(rest); });
}

} // namespace ui
