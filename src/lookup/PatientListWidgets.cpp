// Widget helpers the patient pickers and the in-patient list share.
#include "lookup/PatientListWidgets.h"

#include "core/ColumnWidths.h"
#include "platform/ui/KeyCodes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The frame is parented to content and the grid to the frame, so Qt deletes both along with
// content. Stretch 1 gives the frame, and not the layout's other rows, any spare height. The grid
// is bound through grdTable, so the window reaches it by that control.
ui::FlexGrid *addPatientListFrame(ui::Control<ui::FlexGrid> &grdTable, QWidget *content, QVBoxLayout *layout)
{
    auto *frame = new QGroupBox(QStringLiteral("Patient List"), content);
    auto *frameLayout = new QVBoxLayout(frame);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(frame));
    frameLayout->addWidget(grid);
    layout->addWidget(frame, 1);
    return grid;
}

// The label, the search kind and the box are added in that order. Only the box gets stretch 1, so
// it alone widens with the row. Its length is capped at ColumnWidths::NameSearch.
ui::TextBox *addSearchBox(ui::Control<ui::ComboBox> &cmbSearch, ui::Control<ui::TextBox> &txtSearch, QWidget *content,
                          QHBoxLayout *row)
{
    row->addWidget(new QLabel(QStringLiteral("Search"), content));
    row->addWidget(cmbSearch.bind(new ui::ComboBox(content)));
    ui::TextBox *search = txtSearch.bind(new ui::TextBox(content));
    search->setKeyRules(ui::KeyRule::UpperCase);
    search->setMaxLength(ColumnWidths::NameSearch);
    row->addWidget(search, 1);
    return search;
}

// Both buttons are parented to content. The & before S and C gives them Alt+S and Alt+C as
// mnemonics.
void addSelectClose(ui::Control<QPushButton> &cmdSelect, ui::Control<QPushButton> &cmdClose, QWidget *content,
                    QHBoxLayout *row)
{
    row->addWidget(cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content)));
    row->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content)));
}

// Setting keyAscii to 0 through the reference swallows Enter, so the control does not handle it
// too. Any other key is left untouched and false is answered.
bool takeEnter(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return false;
    }
    keyAscii = 0;
    return true;
}
