// What the program's pick lists share.
#include "platform/ui/PickList.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

namespace ui {

PickList::PickList(int resultColumn)
    : m_resultColumn(resultColumn)
{
    resetOnLoad(m_valid);
    resetOnLoad(m_resultCode);
    setKeyPreview(true);
}

void PickList::addList(QBoxLayout *layout, FlexGrid *grid, QPushButton *select, QPushButton *cancel,
                       QLayout *leftOfButtons)
{
    m_grid = grid;
    m_select = select;
    QWidget *content = layout->parentWidget();
    auto *frame = new QGroupBox(QStringLiteral("Records List"), content);
    grid->setParent(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid);
    layout->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    if (leftOfButtons) {
        buttons->addLayout(leftOfButtons);
    }
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(select, &QPushButton::clicked, this, guarded(this, [this] { cmdSelect_Click(); }));
    connect(cancel, &QPushButton::clicked, this, guarded(this, [this] { cmdCancel_Click(); }));
}

bool PickList::showRows(db::Recordset &rows)
{
    const bool found = rows.State() == 1 && rows.RecordCount() > 0;
    if (rows.State() == 1) {
        m_grid->setDataSource(rows);
    } else {
        m_grid->Clear();
        m_grid->setRows(2);
    }
    m_select->setEnabled(found);
    return found;
}

void PickList::cmdSelect_Click()
{
    m_resultCode = m_grid->TextMatrix(m_grid->Row(), m_resultColumn);
    m_valid = true;
    unload();
}

void PickList::cmdCancel_Click()
{
    m_valid = false;
    unload();
}

void PickList::chooseFromList()
{
    if (m_select->isEnabled()) {
        cmdSelect_Click();
    }
}

void PickList::listKeyPress(int &keyAscii)
{
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        chooseFromList();
    }
}

void PickList::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == vbKeyEscape) {
        keyCode = 0;
        cmdCancel_Click();
    }
}

} // namespace ui
