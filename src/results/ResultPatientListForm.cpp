// The list frame of the two result patient lists.
#include "results/ResultPatientListForm.h"

#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "results/frmResult.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

ResultPatientListForm::ResultPatientListForm(const QString &caption, ResultPatientList list)
    : m_caption(caption)
    , m_list(std::move(list))
{
    setWindowTitle(caption);
    setEscapeCloses(true);
}

void ResultPatientListForm::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    const QFont titleFont(QStringLiteral("Arial"), 14, QFont::Bold);
    for (ui::Control<QLabel> *title : {&Label1, &Label2}) {
        QLabel *label = title->bind(new QLabel(m_caption, content));
        label->setFont(titleFont);
        label->setStyleSheet(QStringLiteral("color: #000080;"));
    }
    // The two titles lie one over the other as a shadowed heading; one shows.
    Label2->hide();
    layout->addWidget(Label1.get());

    auto *searchRow = new QHBoxLayout;
    ui::TextBox *search = addSearch(searchRow, content);
    layout->addLayout(searchRow);
    addList(layout, content);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    addSelectClose(buttons, content);
    layout->addLayout(buttons);
    resize(640, 460);
    finishSearchList();
    search->setFocus();
}

// Nothing reads the search kind: the procedures take the text as a number or a name themselves.
// Before the first search the list shows the titles its rows will bring, over one empty line.
void ResultPatientListForm::Form_Load()
{
    cmbSearch->addItem(QStringLiteral("Adm #"));
    cmbSearch->addItem(QStringLiteral("Last Name"));
    cmbSearch->setListIndex(1);
    FormatPatientGrid();
    showColumnTitles();
}

void ResultPatientListForm::showColumnTitles()
{
    const QStringList titles = ResultPatientList::patientColumns();
    for (int column = 0; column < titles.size(); ++column) {
        grdTable->setTextMatrix(0, column + 1, titles[column]);
    }
}

void ResultPatientListForm::FormatPatientGrid()
{
    static const QList<int> widths {100, 1200, 1800, 1800, 1800};
    ui::FlexGrid *grid = grdTable.get();
    grid->Clear();
    grid->setRows(2);
    grid->setCols(int(widths.size()));
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

// Rows found replace the list's; a search that finds nothing empties the list and says so.
void ResultPatientListForm::search()
{
    db::Recordset rows;
    {
        ui::WaitCursor hourglass;
        rows = m_list.findPatients(*gConnection, txtSearch->text());
    }
    if (rows.State() != 0 && rows.RecordCount() > 0) {
        FormatPatientGrid();
        grdTable->setDataSource(rows);
        rows.Close();
        return;
    }
    rows.Close();
    FormatPatientGrid();
    showColumnTitles();
    ui::message(QStringLiteral("No patient was found."), ui::Buttons::OK, ui::Icon::Information,
                QStringLiteral("Message"));
}

// Opens the patient's exam list over this list, which keeps its rows for the next choice.
void ResultPatientListForm::cmdSelect_Click()
{
    ui::FlexGrid *grid = grdTable.get();
    const int row = grid->Row();
    const QString hospNum = grid->TextMatrix(row, 1).trimmed();
    if (hospNum.isEmpty()) {
        return; // no patient on view
    }
    m_hospNum = hospNum;
    frmResult &exams = ui::DefaultInstance<frmResult>();
    exams.lblName->setText(grid->TextMatrix(row, 2) + QStringLiteral(", ") + grid->TextMatrix(row, 3) + QLatin1Char(' ')
                           + grid->TextMatrix(row, 4));
    db::Recordset rows;
    {
        ui::WaitCursor hourglass;
        rows = m_list.examsOf(*gConnection, m_hospNum);
    }
    if (rows.State() != 0 && rows.RecordCount() > 0) {
        exams.FormMode = examListMode();
        exams.Init_Grid();
        exams.grdTable->setDataSource(rows);
    }
    rows.Close();
    ui::showModal(exams);
}
