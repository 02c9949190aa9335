// What the program's pick lists share.
#include "platform/ui/PickList.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SearchList.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

namespace ui {

PickList::PickList(int resultColumn, QString nothingFoundText)
    : m_resultColumn(resultColumn)
    , m_nothingFoundText(std::move(nothingFoundText))
{
    // Both results are registered with resetOnLoad, because Valid and ResultCode describe only the
    // last showing.
    resetOnLoad(m_valid);
    resetOnLoad(m_resultCode);
    setKeyPreview(true);
}

void PickList::addList(QBoxLayout *layout, FlexGrid *grid, QPushButton *select, QPushButton *cancel,
                       const PickListLayout &around)
{
    m_grid = grid;
    m_select = select;
    QWidget *content = layout->parentWidget();
    // The grid is moved into a titled frame. The frame's stretch of 1 lets the list take the spare
    // height.
    auto *frame = new QGroupBox(around.frameTitle, content);
    grid->setParent(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid);
    layout->addWidget(frame, 1);
    if (around.belowList) {
        layout->addLayout(around.belowList);
    }

    auto *buttons = new QHBoxLayout;
    if (around.leftOfButtons) {
        buttons->addLayout(around.leftOfButtons);
    }
    // The nothing-found label sits left of the stretch, and the stretch pushes Select and Cancel
    // to the right.
    buttons->addWidget(lblNothingFound.bind(nothingFoundLabel(content, m_nothingFoundText)));
    buttons->addStretch();
    if (around.beforeSelect) {
        buttons->addLayout(around.beforeSelect);
    }
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Both handlers are wrapped in guarded() with this window.
    connect(select, &QPushButton::clicked, this, guarded(this, [this] { cmdSelect_Click(); }));
    connect(cancel, &QPushButton::clicked, this, guarded(this, [this] { closeUnchosen(); }));
}

bool PickList::showRows(db::Recordset &rows)
{
    // When nothing is found, Select is disabled and the label is shown, so an empty row can never
    // be chosen.
    const bool found = bindSearchRows(*m_grid, rows);
    m_select->setEnabled(found);
    lblNothingFound->setVisible(!found);
    return found;
}

void PickList::cmdSelect_Click()
{
    // Reads the current row's cell in the result column. Both results are set before unload(), so
    // they are ready when the modal show returns.
    m_resultCode = m_grid->TextMatrix(m_grid->Row(), m_resultColumn);
    m_valid = true;
    unload();
}

void PickList::closeUnchosen()
{
    // Only Valid is cleared; ResultCode is left as it is.
    m_valid = false;
    unload();
}

void PickList::chooseFromList()
{
    // With Select disabled, which happens after an empty search, Enter or a double-click chooses
    // nothing.
    if (m_select->isEnabled()) {
        cmdSelect_Click();
    }
}

void PickList::listKeyPress(int &keyAscii)
{
    if (keyAscii == vbKeyReturn) {
        // Setting the key to 0 swallows Enter so the list does not act on it as well.
        keyAscii = 0;
        chooseFromList();
    }
}

void PickList::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == vbKeyEscape) {
        // Setting the key to 0 swallows Esc before the window closes with no row chosen.
        keyCode = 0;
        closeUnchosen();
    }
}

} // namespace ui
