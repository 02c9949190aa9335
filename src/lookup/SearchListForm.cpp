// The search-list window.
#include "lookup/SearchListForm.h"

#include "core/ColumnWidths.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SearchList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Enter: the key is taken and true answered.
bool takeEnter(int &keyAscii)
{
    // Enter is zeroed through the reference so that no control handles it again.
    if (keyAscii != ui::vbKeyReturn) {
        return false;
    }
    keyAscii = 0;
    return true;
}

} // namespace

SearchListForm::SearchListForm() = default;

// A window that passes no Rules gets the defaults, so Down does not wait for rows.
SearchListForm::SearchListForm(Rules rules)
    : m_rules(rules)
{ }

// The frame is parented to content and the grid to the frame. Stretch 1 gives the frame the
// layout's spare height.
ui::FlexGrid *SearchListForm::addList(QVBoxLayout *layout, QWidget *content)
{
    auto *frame = new QGroupBox(QStringLiteral("Patient List"), content);
    auto *frameLayout = new QVBoxLayout(frame);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(frame));
    frameLayout->addWidget(grid);
    layout->addWidget(frame, 1);
    return grid;
}

// The box gets stretch 1, so it alone widens with the row. Its length is capped at
// ColumnWidths::NameSearch.
ui::TextBox *addSearchRow(QHBoxLayout *row, QWidget *content, ui::Control<ui::ComboBox> &kind,
                          ui::Control<ui::TextBox> &box)
{
    row->addWidget(new QLabel(QStringLiteral("Search"), content));
    row->addWidget(kind.bind(new ui::ComboBox(content)));
    ui::TextBox *search = box.bind(new ui::TextBox(content));
    search->setKeyRules(ui::KeyRule::UpperCase);
    search->setMaxLength(ColumnWidths::NameSearch);
    row->addWidget(search, 1);
    return search;
}

ui::TextBox *SearchListForm::addSearch(QHBoxLayout *row, QWidget *content)
{
    return addSearchRow(row, content, cmbSearch, txtSearch);
}

void SearchListForm::addSelectClose(QHBoxLayout *row, QWidget *content)
{
    row->addWidget(cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content)));
    row->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content)));
}

// This must run after addList, addSearch and addSelectClose have bound the controls it reads.
// Select and Close are connected through lambdas that call the virtual handlers, so each window's
// own overrides run.
void SearchListForm::finishSearchList()
{
    setTabOrder(txtSearch.peek(), grdTable.peek());
    setTabOrder(grdTable.peek(), cmdSelect.peek());
    setTabOrder(cmdSelect.peek(), cmdClose.peek());
    setTabOrder(cmdClose.peek(), cmbSearch.peek());
    connect(txtSearch.peek(), &ui::TextBox::KeyPress, this, ui::guarded(this, &SearchListForm::txtSearch_KeyPress));
    connect(txtSearch.peek(), &ui::TextBox::KeyDown, this, ui::guarded(this, &SearchListForm::txtSearch_KeyDown));
    connect(grdTable.peek(), &ui::FlexGrid::DblClick, this, ui::guarded(this, &SearchListForm::grdTable_DblClick));
    connect(grdTable.peek(), &ui::FlexGrid::KeyPress, this, ui::guarded(this, &SearchListForm::grdTable_KeyPress));
    connect(cmdSelect.peek(), &QPushButton::clicked, this, ui::guarded(this, [this] { cmdSelect_Click(); }));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, [this] { cmdClose_Click(); }));
}

void SearchListForm::txtSearch_KeyPress(int &keyAscii)
{
    if (takeEnter(keyAscii)) {
        search();
    }
}

void SearchListForm::txtSearch_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyDown) {
        ui::downToList(keyCode, *grdTable, 1, !m_rules.downWaitsForRows || hasRows());
    }
}

bool SearchListForm::hasRows()
{
    // An enabled Select stands for a listed row. A window that keeps Select enabled overrides
    // this.
    return cmdSelect->isEnabled();
}

void SearchListForm::grdTable_DblClick()
{
    // On a list whose Select is disabled, a double-click does nothing.
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void SearchListForm::grdTable_KeyPress(int &keyAscii)
{
    // Enter is routed through the double-click handler, so the same Select check applies.
    if (takeEnter(keyAscii)) {
        grdTable_DblClick();
    }
}

void SearchListForm::cmdClose_Click()
{
    unload();
}
