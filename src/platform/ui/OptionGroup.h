// An array of option buttons of which at most one is chosen, with one Click handler taking the index.
#pragma once

#include "platform/ui/ControlArray.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace ui {

// The buttons are named name_index (their indexes need not start at 0 or be contiguous). Unlike
// plain radio buttons, the group may have no button chosen (as when a window opens with neither).
// Buttons of two groups in the same frame do not affect each other.
class OptionGroup : public QObject
{
    Q_OBJECT

public:
    OptionGroup(QWidget *root, const QString &name, QObject *parent = nullptr);

    // Makes a button of the window's design element index of the group.
    QRadioButton *adopt(int index, QRadioButton *button);
    QRadioButton *operator()(int index) const { return m_buttons(index); }
    std::vector<int> indexes() const { return m_buttons.indexes(); }

    bool Value(int index) const;
    // Choosing a button raises Click with its index; clearing the chosen one leaves none chosen.
    void setValue(int index, bool value);
    // The chosen button's index, or -1.
    int chosenIndex() const;

signals:
    void Click(int index);

private:
    ControlArray<QRadioButton> m_buttons;
    QButtonGroup m_group;
};

} // namespace ui
