// A combo box raising KeyDown, KeyPress, Change and Click.
#include "platform/ui/ComboBox.h"

#include <QLineEdit>

namespace ui {

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &ComboBox::Click);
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
        setListIndex(findText(text));
        return;
    }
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

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    raiseKeyEvents(this, event, [this](QKeyEvent *key) { QComboBox::keyPressEvent(key); });
}

} // namespace ui
