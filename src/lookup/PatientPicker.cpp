// What the two patient pickers share: layout, keys, list display and the choice.
#include "lookup/PatientPicker.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SearchList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Columns 0 to 5 of the list, in twips; later columns of a procedure are cut off.
const QList<int> ColumnWidths {200, 1000, 2000, 2000, 2000, 1500};
} // namespace

PatientPicker::PatientPicker()
{
    resetOnLoad(m_resultCode);
    resetOnLoad(m_valid);
    setKeyPreview(true);
}

void PatientPicker::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    // The two heading labels hold the same text: the first lies behind the second as its shadow.
    auto *headings = new QGridLayout;
    for (ui::Control<QLabel> *heading : {&lblCaption_0, &lblCaption_1}) {
        QLabel *label = heading->bind(new QLabel(QStringLiteral("Result Entry"), content));
        label->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
        const bool shadow = heading == &lblCaption_0;
        label->setContentsMargins(shadow ? 2 : 0, shadow ? 2 : 0, shadow ? 0 : 2, shadow ? 0 : 2);
        if (shadow) {
            label->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
        }
        headings->addWidget(label, 0, 0);
    }
    headings->setColumnStretch(1, 1);
    layout->addLayout(headings);

    addList(layout, content);

    auto *searchRow = new QHBoxLayout;
    QCheckBox *current = chkCurrent.bind(new QCheckBox(QStringLiteral("Current Registration Only"), content));
    current->setChecked(true);
    searchRow->addWidget(current);
    searchRow->addStretch();
    addSearch(searchRow, content);
    layout->addLayout(searchRow);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblNothingFound.bind(ui::nothingFoundLabel(content, ui::noPatientFound())));
    buttons->addStretch();
    addButtons(content, buttons);
    addSelectClose(buttons, content);
    layout->addLayout(buttons);
    resize(640, 460);

    finishSearchList();
    connect(current, &QCheckBox::clicked, this, ui::guarded(this, &PatientPicker::chkCurrent_Click));
}

void PatientPicker::addButtons(QWidget *content, QHBoxLayout *row)
{
    Q_UNUSED(content)
    Q_UNUSED(row)
}

void PatientPicker::Form_Load()
{
    cmbSearch->addItem(QStringLiteral("Last Name"));
    cmbSearch->addItem(QStringLiteral("Admission #"));
    cmbSearch->setListIndex(0);
}

void PatientPicker::Form_Activate()
{
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

void PatientPicker::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    // Esc acts as Close.
    if (keyCode == ui::vbKeyEscape) {
        keyCode = 0;
        cmdClose_Click();
    }
}

QString PatientPicker::currentOnly()
{
    return chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QString PatientPicker::searchKind()
{
    return QString::number(cmbSearch->listIndex());
}

QString PatientPicker::searchText()
{
    return txtSearch->text().trimmed();
}

void PatientPicker::showRows(db::Recordset &rows, const QStringList &titles)
{
    ui::FlexGrid *grid = grdTable.get();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    const bool found = ui::bindSearchRows(*grid, rows);
    grid->setCols(int(ColumnWidths.size()));
    for (int column = 0; column < ColumnWidths.size(); ++column) {
        grid->setColWidth(column, ColumnWidths[column]);
    }
    for (int column = 1; column <= titles.size() && column < grid->Cols(); ++column) {
        grid->setTextMatrix(0, column, titles[column - 1]);
    }
    cmdSelect->setEnabled(found);
    lblNothingFound->setVisible(!found);
}

void PatientPicker::chkCurrent_Click()
{
    loadList();
}

void PatientPicker::cmdSelect_Click()
{
    m_valid = true;
    m_resultCode = grdTable->TextMatrix(grdTable->Row(), 1);
    unload();
}

void PatientPicker::cmdClose_Click()
{
    m_valid = false;
    unload();
}
