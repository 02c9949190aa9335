// The package picker "NUCLEAR PACKAGE".
#include "catalogue/frmNuclearPackage.h"

#include "catalogue/AdmissionPackages.h"
#include "catalogue/PackageTarget.h"
#include "core/Globals.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The foreground colour for the chosen package row and for un-used item rows; all other rows get
// ui::SystemWindowText.
constexpr quint32 Red = 0x0000FF;
// These are the indexes of the buttons in cmdOption, as adopted in setupUi.
constexpr int AcceptButton = 1;
constexpr int ExitButton = 0;
// Column 1 of the item grid holds the used or un-used picture. Item texts are written from this
// column on, so the row id shares the cell with the picture.
constexpr int ItemPictureColumn = 1;
// Column 8 has zero width, so each item's flag text is kept out of sight.
constexpr int ItemFlagColumn = 8;
// Flags are compared after trimming: "1" means used, "2" means un-used.
const QString UsedFlag = QStringLiteral("1");
const QString UnusedFlag = QStringLiteral("2");

// Lays a grid out afresh: its columns with their widths (twips) and titles, a title row and one empty row.
void layOut(ui::FlexGrid *grid, const QList<int> &widths, const QStringList &titles)
{
    grid->Clear();
    grid->setCols(int(widths.size()));
    grid->setRows(2);
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
        // titles.value gives an empty string past the end of the list, so a grid with fewer titles
        // than widths leaves its last columns untitled.
        grid->setTextMatrix(0, column, titles.value(column));
    }
}

// A white door with an arrow leaving it: the exit icon.
QPixmap exitPicture()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(QColor(0xF4, 0xF0, 0xE0));
    painter.drawRect(3, 2, 11, 20);
    painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(9, 12, 21, 12);
    painter.drawLine(17, 8, 21, 12);
    painter.drawLine(17, 16, 21, 12);
    return picture;
}

} // namespace

frmNuclearPackage::frmNuclearPackage()
{
    // Target and the chosen package row are registered with resetOnUnload, and Escape closes the
    // window.
    resetOnUnload(Target);
    resetOnUnload(m_selectedPackage);
    setEscapeCloses(true);
}

QPixmap frmNuclearPackage::ImageList1(int index)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Any index other than 2 or 3 gives a blank, transparent 16 by 16 picture.
    if (index == 2) {
        // A green tick: the item is used.
        painter.setPen(QPen(QColor(0x10, 0x90, 0x30), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else if (index == 3) {
        // A red cross: the item is not used.
        painter.setPen(QPen(QColor(0xD0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(4, 4, 12, 12);
        painter.drawLine(12, 4, 4, 12);
    }
    return picture;
}

void frmNuclearPackage::setupUi(QWidget *content)
{
    setWindowTitle(QString());
    auto *heading = new QHBoxLayout;
    QLabel *title = lblPSI.bind(new QLabel(QStringLiteral("NUCLEAR PACKAGE"), content));
    title->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #000080;"));
    heading->addWidget(title);
    heading->addStretch();
    // imgLegend indexes do not follow screen order: 1 is this exit icon, while 2 and 0 are the
    // legend icons below.
    ui::FlatButton *exitIcon = imgLegend.adopt(1, new ui::FlatButton(content));
    exitIcon->setPicture(exitPicture());
    exitIcon->setToolTip(QStringLiteral("Exit"));
    heading->addWidget(exitIcon);

    auto *lists = new QGridLayout;
    lists->addWidget(lblInfo.adopt(0, new QLabel(QStringLiteral("LIST OF PACKAGES"), content)), 0, 0);
    ui::FlexGrid *packages = mshflexPackage.bind(new ui::FlexGrid(content));
    // The package list spans rows 1 and 2 of column 0. The right column holds the description
    // label, the gross label and the item grid, which takes any extra height.
    lists->addWidget(packages, 1, 0, 2, 1);
    QLabel *description = lblInfo.adopt(1, new QLabel(content));
    description->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    lists->addWidget(description, 0, 1);
    lists->addWidget(lblInfo.adopt(2, new QLabel(content)), 1, 1);
    ui::FlexGrid *items = mshflexPackageItems.bind(new ui::FlexGrid(content));
    lists->addWidget(items, 2, 1);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 3);
    lists->setRowStretch(2, 1);

    // The guideline and the legend of the item icons.
    auto *legend = new QGridLayout;
    legend->addWidget(lblMessage.adopt(4, new QLabel(QStringLiteral("Guideline:"), content)), 0, 0);
    legend->addWidget(
        lblMessage.adopt(0, new QLabel(QStringLiteral("Click on the List of Packages to view the details."), content)),
        0, 1, 1, 3);
    legend->addWidget(lblMessage.adopt(3, new QLabel(QStringLiteral("LEGEND:"), content)), 1, 0);
    ui::FlatButton *selectedIcon = imgLegend.adopt(2, new ui::FlatButton(content));
    selectedIcon->setPicture(ImageList1(2));
    legend->addWidget(selectedIcon, 1, 1);
    legend->addWidget(lblMessage.adopt(1, new QLabel(QStringLiteral("Selected Item"), content)), 1, 2);
    ui::FlatButton *unusedIcon = imgLegend.adopt(0, new ui::FlatButton(content));
    unusedIcon->setPicture(ImageList1(3));
    legend->addWidget(unusedIcon, 2, 1);
    legend->addWidget(lblMessage.adopt(2, new QLabel(QStringLiteral("Un-used Item"), content)), 2, 2);
    legend->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addLayout(legend, 1);
    QPushButton *accept = cmdOption.adopt(AcceptButton, new QPushButton(QStringLiteral("Accept "), content));
    // Accept starts disabled; clicking a package enables it only when that package has items.
    accept->setEnabled(false);
    buttons->addWidget(accept, 0, Qt::AlignBottom);
    buttons->addWidget(cmdOption.adopt(ExitButton, new QPushButton(QStringLiteral("Exit"), content)), 0,
                       Qt::AlignBottom);

    auto *layout = new QVBoxLayout(content);
    layout->addLayout(heading);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(960, 480);

    // The array handlers receive the member's index and drop the clicked flag. Every imgLegend
    // icon closes the window through imgLegend_Click.
    cmdOption.on(&QPushButton::clicked, ui::guarded(this, [this](int index, bool) { cmdOption_Click(index); }));
    imgLegend.on(&ui::FlatButton::Click, ui::guarded(this, [this](int index) { imgLegend_Click(index); }));
    connect(packages, &ui::FlexGrid::Click, this, ui::guarded(this, &frmNuclearPackage::mshflexPackage_Click));
    connect(items, &ui::FlexGrid::Click, this, ui::guarded(this, &frmNuclearPackage::mshflexPackageItems_Click));
    connect(packages, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmNuclearPackage::mshflexPackage_KeyPress));
    connect(items, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmNuclearPackage::mshflexPackageItems_KeyPress));
}

// The keyboard's way through the picker: Enter or Space on a package chooses it, as a click does, and
// goes on to its items; Space on an item marks it used or un-used; Enter on the items accepts.
void frmNuclearPackage::mshflexPackage_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn && keyAscii != ui::vbKeySpace) {
        return;
    }
    // The key is consumed before the row check, so Enter or Space on the title row is swallowed
    // and nothing else happens.
    keyAscii = 0;
    if (mshflexPackage->Row() < 1) {
        return;
    }
    mshflexPackage_Click();
    // Focus moves only when the package has items, because LoadPackageItems disables an empty item
    // grid.
    if (mshflexPackageItems->isEnabled()) {
        mshflexPackageItems->setFocus();
    }
}

void frmNuclearPackage::mshflexPackageItems_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeySpace) {
        keyAscii = 0;
        mshflexPackageItems_Click();
    } else if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        // Enter accepts only while Accept is enabled, so the keyboard can do no more than a mouse
        // click.
        if (cmdOption(AcceptButton)->isEnabled()) {
            cmdOption_Click(AcceptButton);
        }
    }
}

void frmNuclearPackage::Form_Load()
{
    lblInfo(1)->clear();
    lblInfo(2)->clear();
    // m_hasRows is shared: here it records whether the package list had rows, and each
    // LoadPackageItems overwrites it with whether the package had items.
    m_hasRows = false;
    m_items.clear();
    ui::FlexGrid *packages = mshflexPackage.get();
    // Column 0 is hidden, then come code and description; column 3 is hidden and untitled, and
    // holds the gross amount that mshflexPackage_Click shows.
    layOut(packages, {0, 900, 3500, 0}, {QString(), QStringLiteral("Code"), QStringLiteral("Description")});
    db::Recordset rows = AdmissionPackages(*gConnection).list();
    if (rows.RecordCount() > 0) {
        m_hasRows = true;
        packages->setDataSource(rows);
    }
    // With no packages the list is disabled, so no click can load items and Accept stays disabled.
    packages->setEnabled(m_hasRows);
}

void frmNuclearPackage::mshflexPackage_Click()
{
    lblInfo(1)->clear();
    lblInfo(2)->clear();
    // Accept is enabled first; LoadPackageItems then sets it again from whether the package has
    // items.
    cmdOption(AcceptButton)->setEnabled(true);
    ui::FlexGrid *packages = mshflexPackage.get();
    // Redraw is off while rows are recoloured, because formatRow moves the current cell through
    // every column.
    packages->setRedraw(false);
    const int chosen = packages->Row();
    LoadPackageItems(packages->TextMatrix(chosen, 1));
    m_selectedPackage = chosen;
    lblInfo(1)->setText(packages->TextMatrix(chosen, 2));
    lblInfo(2)->setText(QStringLiteral("Gross: ") + packages->TextMatrix(chosen, 3).trimmed());
    const int column = packages->Col();
    // Row 0 is included: the chosen row becomes bold and Red, every other row plain in the window
    // text colour. formatRow leaves the current cell at the row's last column, so the chosen row
    // and previous column are made current again afterwards.
    for (int row = 0; row < packages->Rows(); ++row) {
        const bool selected = row == chosen;
        formatRow(packages, row, selected, selected ? Red : ui::SystemWindowText);
    }
    packages->setCurrentCell(chosen, column);
    packages->setRedraw(true);
}

void frmNuclearPackage::LoadPackageItems(const QString &packageCode)
{
    ui::FlexGrid *items = mshflexPackageItems.get();
    // Columns 0, 7 (Location) and 8 (flag) are hidden by zero widths.
    layOut(items, {0, 350, 800, 800, 3500, 400, 1200, 0, 0},
           {QString(), QString(), QStringLiteral("Code"), QStringLiteral("Revenue"), QStringLiteral("Description"),
            QStringLiteral("Qty"), QStringLiteral("Amt"), QStringLiteral("Location"), QString()});
    m_items = AdmissionPackages(*gConnection).items(packageCode);
    // A package with no items keeps layOut's single empty row, with the item grid and Accept
    // disabled.
    m_hasRows = !m_items.isEmpty();
    if (m_hasRows) {
        // The grid gets one row per item after the title row, so three items give four rows.
        items->setRows(int(m_items.size()) + 1);
    }
    items->setEnabled(m_hasRows);
    cmdOption(AcceptButton)->setEnabled(m_hasRows);

    items->setRedraw(false);
    for (int row = 1; row <= m_items.size(); ++row) {
        const PackageItem &item = m_items.at(row - 1);
        // These seven texts fill columns 1 to 7: row id, code, revenue, description, quantity,
        // amount and location.
        const QStringList texts {
            item.rowId,   item.code, item.revenue, item.description, item.quantity.plainText(), item.amount.plainText(),
            item.location};
        for (int column = 0; column < texts.size(); ++column) {
            items->setTextMatrix(row, column + ItemPictureColumn, texts.at(column));
        }
        items->setRowHeight(row, 280);
        drawItemFlag(row);
    }
    // Row 1 exists even with no items, because layOut leaves one empty row.
    items->setCurrentCell(1, ItemPictureColumn);
    items->setRedraw(true);
}

void frmNuclearPackage::drawItemFlag(int row)
{
    ui::FlexGrid *items = mshflexPackageItems.get();
    // Rows are 1-based, so item row r is m_items[r - 1].
    const QString flag = m_items.at(row - 1).flag;
    items->setTextMatrix(row, ItemFlagColumn, flag);
    // setCellPicture draws in the current cell, so this row's picture column is made current
    // first; a flag matching neither value gets no picture.
    items->setCurrentCell(row, ItemPictureColumn);
    if (flag.trimmed() == UsedFlag) {
        items->setCellPicture(ImageList1(2));
    } else if (flag.trimmed() == UnusedFlag) {
        items->setCellPicture(ImageList1(3));
    }
}

void frmNuclearPackage::mshflexPackageItems_Click()
{
    ui::FlexGrid *items = mshflexPackageItems.get();
    const int row = items->Row();
    // Rows outside the items are ignored, including the empty row shown for a package with no
    // items.
    if (row < 1 || row > m_items.size()) {
        return;
    }
    items->setRedraw(false);
    PackageItem &item = m_items[row - 1];
    // Toggles the stored flag: used becomes un-used, anything else becomes used. For example, " 1"
    // trims to "1", so the item turns "2" and gets the cross and Red text; a second click restores
    // "1", the tick and the window text colour. The change is kept in m_items, which accept
    // copies.
    const bool nowUnused = item.flag.trimmed() == UsedFlag;
    item.flag = nowUnused ? UnusedFlag : UsedFlag;
    drawItemFlag(row);
    formatRow(items, row, false, nowUnused ? Red : ui::SystemWindowText);
    items->setCurrentCell(row, ItemPictureColumn);
    items->setRedraw(true);
}

void frmNuclearPackage::formatRow(ui::FlexGrid *grid, int row, bool bold, quint32 color)
{
    // Column 0 is skipped; the cell setters act on the current cell, so each column is made
    // current in turn.
    for (int column = 1; column < grid->Cols(); ++column) {
        grid->setCurrentCell(row, column);
        grid->setCellFontBold(bold);
        grid->setCellForeColor(color);
    }
}

QList<PackageItem> frmNuclearPackage::listedItems() const
{
    // m_hasRows reflects the last items query here, so clicking a package with no items yields an
    // empty list.
    if (m_selectedPackage < 1 || !m_hasRows) {
        return {};
    }
    return m_items;
}

bool frmNuclearPackage::NoItemSelected()
{
    return PackageCopy::NoItemSelected(listedItems());
}

void frmNuclearPackage::cmdOption_Click(int Index)
{
    // Index 1 accepts and index 0 exits; both paths end in closeAndEnableSaves, so Exit also
    // enables the request windows' saves and raises gIsPackage.
    if (Index == AcceptButton) {
        accept();
    } else if (Index == ExitButton) {
        closeAndEnableSaves();
    }
}

void frmNuclearPackage::imgLegend_Click(int Index)
{
    Q_UNUSED(Index)
    unload();
}

void frmNuclearPackage::accept()
{
    const QList<PackageItem> items = listedItems();
    // On a refusal the picker stays open, with the items as marked.
    switch (PackageCopy::check(items)) {
    case PackageCopy::Refusal::NoItemSelected:
        ui::message(QStringLiteral("Please select Package Items!"), ui::Buttons::OK, ui::Icon::Critical,
                    QStringLiteral("Message"));
        return;
    case PackageCopy::Refusal::QuantityBelowOne:
        ui::message(QStringLiteral("Quantity must be at least 1."), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Message"));
        return;
    case PackageCopy::Refusal::None:
        break;
    }
    // The target is checked only after the items pass, so the refusal messages appear even without
    // a target.
    if (!Target) {
        throw std::logic_error("The package picker was opened without a request window to copy into.");
    }
    // The code is taken from column 1 of the package row last clicked.
    const QString packageCode = mshflexPackage->TextMatrix(m_selectedPackage, 1).trimmed();
    // Each item becomes a charge line in the target; an un-used item is also added to the target's
    // un-used list.
    for (const PackageItem &item : items) {
        Target->addPackageLine(PackageCopy::chargeLine(item, packageCode));
        if (PackageCopy::isUnused(item.flag)) {
            Target->addUnusedPackageItem(PackageCopy::unusedItem(item, packageCode));
        }
    }
    closeAndEnableSaves();
}

void frmNuclearPackage::closeAndEnableSaves()
{
    // Only windows that are open: none is loaded for this.
    for (ui::Form *form : ui::FormRegistry::loadedForms()) {
        // Only loaded windows that implement PackageTarget are told to enable package saving;
        // other windows are skipped.
        if (auto *requestWindow = dynamic_cast<PackageTarget *>(form)) {
            requestWindow->enablePackageSave();
        }
    }
    gIsPackage = true;
    unload();
}
