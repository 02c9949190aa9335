// An exclusive group of option buttons that may also have none chosen.
#include "platform/ui/OptionGroup.h"

namespace ui {

OptionGroup::OptionGroup(QWidget *root, const QString &name, QObject *parent)
    : QObject(parent)
    , m_buttons(root, name)
{
    m_group.setExclusive(true);
    m_buttons.on(&QAbstractButton::toggled, [this](int index, bool checked) {
        if (checked) {
            emit Click(index);
        }
    });
}

QRadioButton *OptionGroup::adopt(int index, QRadioButton *button)
{
    m_group.addButton(button, index);
    return m_buttons.adopt(index, button);
}

bool OptionGroup::Value(int index) const
{
    return m_buttons(index)->isChecked();
}

void OptionGroup::setValue(int index, bool value)
{
    QRadioButton *button = m_buttons(index);
    if (value || !button->isChecked()) {
        button->setChecked(value);
        return;
    }
    // An exclusive group keeps its chosen button; let go of it for the moment.
    m_group.setExclusive(false);
    button->setChecked(false);
    m_group.setExclusive(true);
}

int OptionGroup::chosenIndex() const
{
    for (int index : m_buttons.indexes()) {
        if (m_buttons(index)->isChecked()) {
            return index;
        }
    }
    return -1;
}

} // namespace ui
