// A single-line text box raising KeyDown, KeyPress and Change.
#include "platform/ui/TextBox.h"

namespace ui {

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    raiseKeyEvents(this, event, [this](QKeyEvent *key) { QLineEdit::keyPressEvent(key); });
}

} // namespace ui
