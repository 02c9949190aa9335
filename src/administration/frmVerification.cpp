// The receipt and charge-slip inquiry window.
#include "administration/frmVerification.h"

#include "administration/ReceiptInquiry.h"
#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/value/Format.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// This is the colour of the search box while it has the focus.
constexpr quint32 Cyan = 0xFFFF00;
const QString InformationTitle = QStringLiteral("Information");

} // namespace

frmVerification::frmVerification()
{
    setWindowTitle(QStringLiteral("OR/CHARGESLIP INQUIRY"));
}

// A state of 1 gives the focus colour, and any other state gives the system window background.
// GotFocus passes 1 and LostFocus passes 0.
quint32 frmVerification::HighlightSearchBox(int state)
{
    return state == 1 ? Cyan : ui::SystemWindowBackground;
}

void frmVerification::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *searchRow = new QHBoxLayout;
    // Both radio buttons join Option1 under ReceiptNumber and ChargeSlipNumber. cmdSearch_Click
    // reads them by these indexes to choose the kind of number.
    searchRow->addWidget(Option1.adopt(ReceiptNumber, new QRadioButton(QStringLiteral("OR#"), content)));
    searchRow->addWidget(Option1.adopt(ChargeSlipNumber, new QRadioButton(QStringLiteral("CHARGESLIP#"), content)));
    searchRow->addSpacing(12);
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), content));
    ui::TextBox *search = txtSearch.bind(new ui::TextBox(content));
    search->setKeyRules(ui::KeyRule::UpperCase);
    // Both a receipt number and a charge-slip number are limited to the receipt OR-number width.
    search->setMaxLength(ColumnWidths::ReceiptORNumber.width);
    // The filter is installed so that focus changes on this box reach eventFilter and recolour it.
    search->installEventFilter(this);
    searchRow->addWidget(search, 1);
    // The window opens with the focus in the search box, ready for the number.
    search->setFocus();
    auto *find = cmdSearch.bind(new QPushButton(content));
    find->setIcon(find->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    find->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(find);
    layout->addLayout(searchRow);

    auto *issued = fraIssued.bind(new QGroupBox(QStringLiteral("Issued Receipts"), content));
    auto *issuedLayout = new QVBoxLayout(issued);
    ui::ListView *list = lvwIssued.bind(new ui::ListView(issued));
    list->addColumnHeader(QStringLiteral("Receipt #"), 1440);
    list->addColumnHeader(QStringLiteral("Payment From"), 2200);
    list->addColumnHeader(QStringLiteral("Transaction Date"), 1440);
    list->addColumnHeader(QStringLiteral("Amount"), 1000);
    list->addColumnHeader(QStringLiteral("Transaction Type"), 2000);
    issuedLayout->addWidget(list);
    layout->addWidget(issued, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content)));
    layout->addLayout(buttons);
    resize(720, 420);

    connect(search, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmVerification::txtSearch_KeyPress));
    connect(find, &QPushButton::clicked, this, ui::guarded(this, &frmVerification::cmdSearch_Click));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmVerification::cmdClose_Click));
}

bool frmVerification::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus events on the search box are acted on. Every event is still passed on to the base
    // filter, so nothing is swallowed here.
    if (watched == txtSearch.peek()) {
        if (event->type() == QEvent::FocusIn) {
            ui::runHandler(this, [this] { txtSearch_GotFocus(); });
        } else if (event->type() == QEvent::FocusOut) {
            ui::runHandler(this, [this] { txtSearch_LostFocus(); });
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// The rows issued under the number replace the list; a number under which nothing was issued empties
// it and says so.
void frmVerification::cmdSearch_Click()
{
    // With neither option chosen, the message is shown, nothing is queried and the list is left as
    // it was.
    ReceiptInquiry::Kind kind;
    if (Option1.Value(ReceiptNumber)) {
        kind = ReceiptInquiry::Kind::Receipt;
    } else if (Option1.Value(ChargeSlipNumber)) {
        kind = ReceiptInquiry::Kind::ChargeSlip;
    } else {
        ui::message(QStringLiteral("Please Enter the OR/ChargeSlip # to Inquire"), ui::Buttons::OK,
                    ui::Icon::Information, InformationTitle);
        return;
    }
    ui::WaitCursor hourglass;
    db::Recordset rows = ReceiptInquiry(*gConnection).find(kind, txtSearch->text());
    ui::ListView *list = lvwIssued.get();
    // The list is cleared before the rows are read, so the results of an earlier search are gone
    // even when this one finds nothing.
    list->clearItems();
    bool found = false;
    // A recordset that is not open gives no rows, so found stays false and the message is shown.
    for (; rows.State() != 0 && !rows.Eof(); rows.MoveNext()) {
        found = true;
        QTreeWidgetItem *item = list->addItem(QString(), rows[QStringLiteral("Receipt #")].toString());
        list->setSubItem(item, 1, rows[QStringLiteral("Payment From")].toString());
        list->setSubItem(item, 2, rows[QStringLiteral("transaction Date")].toString());
        // The amount goes through format::shown; the other columns are shown as plain strings.
        list->setSubItem(item, 3, format::shown(rows[QStringLiteral("Amount")]));
        list->setSubItem(item, 4, rows[QStringLiteral("Transaction Type")].toString());
    }
    // The rows are closed only when the recordset was open.
    if (rows.State() != 0) {
        rows.Close();
    }
    if (!found) {
        ui::message(QStringLiteral("Nothing was issued under this number."), ui::Buttons::OK, ui::Icon::Information,
                    InformationTitle);
    }
}

void frmVerification::txtSearch_KeyPress(int &keyAscii)
{
    // Enter is consumed and runs the same search as the button.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        cmdSearch_Click();
    }
}

void frmVerification::txtSearch_GotFocus()
{
    // Gaining the focus gives the box the focus colour.
    ui::setBackColor(txtSearch.get(), HighlightSearchBox(1));
}

void frmVerification::txtSearch_LostFocus()
{
    // Losing the focus gives the box the system window background again.
    ui::setBackColor(txtSearch.get(), HighlightSearchBox(0));
}

void frmVerification::cmdClose_Click()
{
    // Close only unloads the window; the search box and list keep no state between openings here.
    unload();
}
