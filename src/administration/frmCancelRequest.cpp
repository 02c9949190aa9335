// The cancellation search.
#include "administration/frmCancelRequest.h"

#include "administration/CancelRequestSearch.h"
#include "administration/frmCancellation.h"
#include "core/Globals.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString MessageTitle = QStringLiteral("Message");

} // namespace

frmCancelRequest::frmCancelRequest()
    : SearchListForm({.downWaitsForRows = true})
{
    setWindowTitle(QStringLiteral("File Maintenance: Request Cancellation"));
    setEscapeCloses(true);
}

void frmCancelRequest::openModal()
{
    frmCancelRequest &window = ui::DefaultInstance<frmCancelRequest>();
    // Shows the search window until it closes without a finished cancellation. cmdSelect_Click
    // sets m_reopen and unloads after one, and Form_Load clears it, so each cancellation is
    // followed by a fresh search window.
    do {
        ui::showModal(window);
    } while (window.m_reopen);
}

void frmCancelRequest::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *banner = lblBanner.bind(new QLabel(QStringLiteral("Request Cancellation"), content));
    banner->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(banner);

    auto *searchRow = new QHBoxLayout;
    ui::TextBox *search = addSearch(searchRow, content);
    searchRow->addWidget(cmdSearch.bind(new QPushButton(QStringLiteral("&Search"), content)));
    layout->addLayout(searchRow);

    auto *results = fraResults.bind(new QGroupBox(QStringLiteral("Search Results"), content));
    auto *resultsLayout = new QVBoxLayout(results);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(results));
    resultsLayout->addWidget(grid);
    layout->addWidget(results, 1);

    auto *bottom = new QHBoxLayout;
    auto *hint = Label4.bind(new QLabel(
        QStringLiteral("To Search, type the Lastname on the Search Box. Click on the button to select."), content));
    hint->setWordWrap(true);
    bottom->addWidget(hint, 1);
    addSelectClose(bottom, content);
    layout->addLayout(bottom);
    resize(900, 520);
    finishSearchList();
    // The search button lies between the search box and the list.
    setTabOrder(search, cmdSearch.peek());
    setTabOrder(cmdSearch.peek(), grid);
    search->setFocus();

    connect(cmdSearch.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmCancelRequest::cmdSearch_Click));
}

// A fresh window: the first search kind, an empty search box and an empty list. After a cancellation
// the box starts empty too: the text searched for under another kind would not be found by name.
void frmCancelRequest::Form_Load()
{
    // listIndex() is handed to find as the kind, so the items go in the order of Kinds.
    for (const QString &kind : CancelRequestSearch::Kinds) {
        cmbSearch->addItem(kind);
    }
    cmbSearch->setListIndex(0);
    m_reopen = false;
    FormatCancelGrid();
}

void frmCancelRequest::FormatCancelGrid()
{
    // Eleven widths for the format string's eleven columns, the first being the narrow selector
    // column; the hospital and admission numbers get width 0, held but not shown.
    static const QList<int> widths {100, 1200, 1200, 1200, 800, 3000, 1200, 1000, 1000, 0, 0};
    ui::FlexGrid *grid = grdTable.get();
    // Clearing first drops the rows of an earlier search, so every search and every load starts
    // from the headers alone.
    grid->Clear();
    grid->setFormatString(QStringLiteral(" | LastName | FirstName | MiddleName | RoomID | Exam | TransDate | "
                                         "RequestNum | UserID | Hosp.Num | Adm.Num "));
    grid->setRows(2);
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

QString frmCancelRequest::selectedKey(int row)
{
    ui::FlexGrid *grid = grdTable.get();
    // A key is read only from a row below the fixed rows, inside the grid and wide enough to hold
    // the request-number column. Any other row gives an empty key, which cmdSelect_Click treats as
    // nothing chosen.
    const bool line
        = row >= grid->FixedRows() && row < grid->Rows() && grid->Cols() > CancelRequestSearch::RequestNumColumn;
    return line ? grid->TextMatrix(row, CancelRequestSearch::RequestNumColumn).trimmed() : QString();
}

// The lines found replace the list; a search that finds none empties it and says so.
void frmCancelRequest::cmdSearch_Click()
{
    ui::WaitCursor hourglass;
    db::Recordset rows = CancelRequestSearch(*gConnection).find(cmbSearch->listIndex(), txtSearch->text());
    // The grid is reset after the query, so a search that finds nothing leaves it empty.
    FormatCancelGrid();
    // A result counts only when the recordset is open and holds at least one record; only then is
    // it bound and closed.
    const bool found = rows.State() != 0 && rows.RecordCount() > 0;
    if (found) {
        grdTable->setDataSource(rows);
        rows.Close();
    }
    if (!found) {
        ui::message(QStringLiteral("No charged request was found that can be cancelled."), ui::Buttons::OK,
                    ui::Icon::Information, MessageTitle);
    }
}

void frmCancelRequest::cmdSelect_Click()
{
    const QString key = selectedKey(grdTable->Row());
    if (key.isEmpty()) {
        ui::message(QStringLiteral("Search for the request first, then select the line to cancel."), ui::Buttons::OK,
                    ui::Icon::Exclamation, MessageTitle);
        return;
    }
    CancelRequestSearch search(*gConnection);
    // The header is read again by key, so a line cancelled or removed since the search is caught
    // here before the window opens.
    const std::optional<CancelRequestHeader> header = search.header(key);
    if (!header) {
        ui::message(QStringLiteral("This request has already been cancelled or no longer exists. Search again."),
                    ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return;
    }

    frmCancellation &cancellation = ui::DefaultInstance<frmCancellation>();
    // A fresh load for every selection (one left loaded by a failure is dropped), so its gate runs on
    // this request. The number first: the gate reads it when the window loads.
    if (cancellation.isLoaded()) {
        cancellation.forceUnload();
    }
    cancellation.IdNum = header->admNo;
    cancellation.txtAdmNo->setText(header->admNo);
    cancellation.txtSname->setText(header->lastName);
    cancellation.txtFname->setText(header->firstName);
    cancellation.txtMname->setText(header->middleName);
    cancellation.txtHospNo->setText(header->hospNo);
    cancellation.txtCSlip->setText(header->refNum);
    cancellation.txtRoomID->setText(header->roomId);
    cancellation.RevenueID = header->revenueId;
    cancellation.RequestNum = header->requestNum;
    cancellation.NurseRequestNum = header->nurseRequestNum;
    cancellation.ExamCode = header->itemId;
    cancellation.RequestNum = key;
    // Kept for the lines query below, which asks for the lines of this reference and request
    // number.
    m_refNum = header->refNum;
    cancellation.txtTransDate->setText(header->transDate);

    db::Recordset lines = search.lines(m_refNum, key);
    // The exam grid is initialised before binding, and bound only when the query is open and holds
    // records, so an empty result leaves it freshly initialised.
    cancellation.Init_Grid();
    if (lines.State() != 0) {
        if (lines.RecordCount() > 0) {
            cancellation.grdExams->setDataSource(lines);
        }
        lines.Close();
    }
    // showModal returns when the cancellation window closes; only a finished cancellation closes
    // this window too, and openModal then shows it again.
    ui::showModal(cancellation);

    if (cancellation.Finished) {
        m_reopen = true;
        unload();
    }
}
