// Laying out a window's boxes.
#include "platform/ui/FieldLayout.h"

#include "platform/ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace ui {

void addField(QGridLayout *grid, int row, int column, const QString &caption, QWidget *box, int span)
{
    // The caption is created under the box's own parent; as the box's buddy, the caption's
    // mnemonic moves focus to the box.
    auto *label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1, 1, span);
}

TextBox *displayBox(TextBox *box)
{
    box->setReadOnly(true);
    // ClickFocus leaves the box out of the Tab chain while a click can still focus it, for example
    // to select and copy its text.
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

} // namespace ui
