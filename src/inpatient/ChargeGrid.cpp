// The charge grid of the request windows.
#include "inpatient/ChargeGrid.h"

#include "platform/value/AmountEntry.h"
#include "platform/value/Format.h"
#include "inpatient/LineLookup.h"
#include "inpatient/LinePricing.h"
#include "platform/db/DbError.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>

namespace {

const QString Nuclear = QStringLiteral("NU");
const QString Routine = QStringLiteral("ROUTINE");
const QString Stat = QStringLiteral("STAT");
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

// Line state kept on the line's Department cell, so it moves with the line when lines come and go.
constexpr int AcceptedDepartmentRole = Qt::UserRole + 101;
constexpr int AcceptedCodeRole = Qt::UserRole + 102;
constexpr int OriginRole = Qt::UserRole + 103;

constexpr int LastWalkedColumn = ChargeGrid::ColQuantity;
constexpr int QuantityDigits = 3;
constexpr int TitlePadding = 12; // pixels around a column title

int digitsOnly(int keyAscii)
{
    if (keyAscii < ui::vbKeySpace || (keyAscii >= '0' && keyAscii <= '9')) {
        return keyAscii;
    }
    return 0;
}

} // namespace

ChargeGrid::Rules ChargeGrid::Rules::inPatient(std::function<QString()> roomClass)
{
    Rules rules;
    rules.titles = {QString(),
                    QStringLiteral("Department"),
                    QStringLiteral("Code"),
                    QStringLiteral("Particular"),
                    QStringLiteral("Type"),
                    QStringLiteral("Price"),
                    QStringLiteral("Quantity"),
                    QStringLiteral("Amount"),
                    QStringLiteral("With Items"),
                    QString(),
                    QString(),
                    QString(),
                    QStringLiteral("Inventory Code"),
                    QStringLiteral("RoutinePrice"),
                    QString(),
                    QString(),
                    QString()};
    // Columns 14 to 16 hold nothing the clerk types (15 a package's code): hidden like 8 to 13.
    rules.widths = {200, 1000, 1000, 4000, 1500, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    rules.lockedColumns = {ColParticular, ColPrice,    ColAmount,        ColWithItems,   ColTypable,
                           ColInventory,  ColLocation, ColInventoryCode, ColRoutinePrice};
    rules.roomClass = std::move(roomClass);
    return rules;
}

ChargeGrid::Rules ChargeGrid::Rules::outPatient()
{
    Rules rules = inPatient([] { return QStringLiteral("A"); });
    for (int col = ColWithItems; col < ColumnCount; ++col) {
        rules.titles[col].clear();
    }
    rules.widths[ColInventory] = -1; // a stock item's unit price shows, untitled
    rules.lockedColumns = {ColParticular, ColPrice, ColAmount, ColWithItems, ColTypable, ColLocation};
    rules.locationColumn = ColTypable;
    rules.inPatientColumns = false;
    rules.typeSetsPrice = false;
    rules.sellingPriceFixed = true;
    rules.deleteFromGrid = false;
    rules.duplicatesAcrossDepartments = true;
    return rules;
}

ChargeGrid::ChargeGrid(ui::Form *form, ui::FlexGrid *grid, ui::TextBox *txtEntry, ui::ComboBox *cboEntry,
                       QLineEdit *txtGross, Rules rules, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_grid(grid)
    , m_text(txtEntry)
    , m_list(cboEntry)
    , m_gross(txtGross)
    , m_host(new ui::CellEditorHost(grid, txtEntry, cboEntry, this))
    , m_rules(std::move(rules))
{
    // The host writes an editor's change into its cell before these handlers run.
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(form, [this] { grdPackage_EnterCell(); }));
    connect(grid, &ui::FlexGrid::LeaveCell, this, ui::guarded(form, [this] { grdPackage_LeaveCell(); }));
    connect(grid, &ui::FlexGrid::Click, this, ui::guarded(form, [this] { grdPackage_Click(); }));
    connect(grid, &ui::FlexGrid::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { grdPackage_KeyDown(keyCode, shift); }));
    connect(grid, &ui::FlexGrid::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { grdPackage_KeyPress(keyAscii); }));
    connect(txtEntry, &ui::TextBox::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { txtEntry_KeyDown(keyCode, shift); }));
    connect(txtEntry, &ui::TextBox::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { txtEntry_KeyPress(keyAscii); }));
    connect(cboEntry, &ui::ComboBox::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { cboEntry_KeyDown(keyCode, shift); }));
    connect(cboEntry, &ui::ComboBox::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { cboEntry_KeyPress(keyAscii); }));
    connect(cboEntry, &ui::ComboBox::Change, this, ui::guarded(form, [this] { cboEntry_Change(); }));
    connect(cboEntry, &ui::ComboBox::Click, this, ui::guarded(form, [this] { cboEntry_Click(); }));
}

ChargeGrid::~ChargeGrid() = default;

void ChargeGrid::InitPackageGrid()
{
    m_host->leaveCell();
    m_grid->Clear();
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    m_grid->setCols(ColumnCount);
    m_grid->setRows(2);
    // A shown column is at least as wide as its title, so no title is cut in the grid's font.
    const QFontMetrics titleMetrics(m_grid->horizontalHeader()->font());
    for (int col = 0; col < ColumnCount; ++col) {
        const QString title = m_rules.titles.value(col);
        m_grid->setTextMatrix(0, col, title);
        const int width = m_rules.widths.value(col, -1);
        if (width > 0) {
            m_grid->setColWidth(col, qMax(width, ui::toTwips(titleMetrics.horizontalAdvance(title) + TitlePadding)));
        } else if (width == 0) {
            m_grid->setColWidth(col, 0);
        }
    }
    m_grid->setColAlignment(ColCode, ui::FlexGrid::AlignLeftTop);
    m_grid->setColAlignment(ColParticular, ui::FlexGrid::AlignLeftTop);

    m_host->setColumnCount(ColumnCount + 1);
    for (int col : m_rules.lockedColumns) {
        m_host->setLocked(col, true);
    }
    m_host->setLocked(ColLineNumber, true);
    m_host->column(ColDepartment).keyRules = ui::KeyRule::UpperCase;
    m_host->column(ColCode).keyRules = ui::KeyRule::UpperCase;
    m_host->column(ColCode).lookup = true;
    m_host->column(ColType).editor = ui::CellEditorHost::Editor::List;
    m_host->column(ColQuantity).keyFilter = digitsOnly;
    m_host->column(ColQuantity).maxLength = QuantityDigits;
    m_host->column(ColAmount).keyRules = ui::KeyRule::Amount;

    m_list->clear();
    m_list->setEditable(true);
    m_list->addItems({Routine, Stat});
    m_list->setText(Routine);
    m_grid->setCurrentCell(1, ColDepartment);
}

// ---- cells and line state ----

QString ChargeGrid::cell(int row, int col) const
{
    return m_grid->TextMatrix(row, col);
}

void ChargeGrid::setCell(int row, int col, const QString &text)
{
    m_grid->setTextMatrix(row, col, text);
}

QTableWidgetItem *ChargeGrid::lineItem(int row) const
{
    const int tableRow = row - m_grid->FixedRows();
    const int tableCol = ColDepartment - m_grid->FixedCols();
    QTableWidgetItem *item = m_grid->item(tableRow, tableCol);
    if (!item) {
        m_grid->setTextMatrix(row, ColDepartment, QString());
        item = m_grid->item(tableRow, tableCol);
    }
    return item;
}

QString ChargeGrid::acceptedDepartment(int row) const
{
    return lineItem(row)->data(AcceptedDepartmentRole).toString();
}

QString ChargeGrid::acceptedCode(int row) const
{
    return lineItem(row)->data(AcceptedCodeRole).toString();
}

ChargeGrid::Origin ChargeGrid::origin(int row) const
{
    return Origin(lineItem(row)->data(OriginRole).toInt());
}

void ChargeGrid::setAccepted(int row, const QString &department, const QString &code)
{
    QTableWidgetItem *item = lineItem(row);
    item->setData(AcceptedDepartmentRole, department);
    item->setData(AcceptedCodeRole, code);
}

void ChargeGrid::loadLine(int row, Origin origin)
{
    setAccepted(row, cell(row, ColDepartment).trimmed(), cell(row, ColCode).trimmed());
    lineItem(row)->setData(OriginRole, int(origin));
}

QList<ChargeGrid::CodedLine> ChargeGrid::codedLines() const
{
    QList<CodedLine> lines;
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        const QString code = acceptedCode(row);
        if (!code.isEmpty()) {
            lines.append({row, acceptedDepartment(row), code});
        }
    }
    return lines;
}

bool ChargeGrid::isFeeLine(int row) const
{
    return LinePricing::isFeeDepartment(acceptedDepartment(row));
}

// The Amount may be typed on professional-fee lines and on exam lines whose rate is not fixed.
bool ChargeGrid::amountTypable(int row) const
{
    return isFeeLine(row) || (m_rules.inPatientColumns && cell(row, ColTypable).trimmed() == Yes);
}

bool ChargeGrid::lockedAt(int row, int col) const
{
    if (col == ColAmount) {
        return !amountTypable(row);
    }
    return m_host->isLocked(col);
}

// ---- entering and leaving cells ----

void ChargeGrid::grdPackage_EnterCell()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (row < m_grid->FixedRows() || row >= m_grid->Rows()) {
        return;
    }
    m_host->setLocked(ColAmount, !amountTypable(row));
    m_textAtEntry = cell(row, col);
    if (!m_host->enterCell()) {
        return;
    }
    const bool empty = m_textAtEntry.trimmed().isEmpty();
    if (col == ColQuantity && empty && !isFeeLine(row)) {
        m_text->setText(QStringLiteral("1"));
        m_text->selectAll();
    } else if (col == ColType && empty && origin(row) == Origin::Entered) {
        m_list->setText(Routine);
    }
}

void ChargeGrid::grdPackage_LeaveCell()
{
    revertUnaccepted(m_grid->Row(), m_grid->Col());
    m_host->leaveCell();
}

void ChargeGrid::grdPackage_Click()
{
    grdPackage_EnterCell();
}

void ChargeGrid::enterCurrent()
{
    grdPackage_EnterCell();
}

void ChargeGrid::closeEditor()
{
    grdPackage_LeaveCell();
}

// A Department or Code counts only as its look-up accepted it.
void ChargeGrid::revertUnaccepted(int row, int col)
{
    if (row < m_grid->FixedRows() || row >= m_grid->Rows()) {
        return;
    }
    if (col == ColDepartment || col == ColCode) {
        const QString accepted = col == ColDepartment ? acceptedDepartment(row) : acceptedCode(row);
        if (cell(row, col).trimmed() != accepted) {
            setCell(row, col, accepted);
        }
    }
}

void ChargeGrid::moveLine(int lines)
{
    const int target = m_grid->Row() + lines;
    if (target >= m_grid->FixedRows() && target < m_grid->Rows()) {
        m_grid->setRow(target);
    }
}

void ChargeGrid::deleteLine()
{
    if (m_grid->Rows() - m_grid->FixedRows() < 2) {
        return;
    }
    m_host->leaveCell();
    m_grid->RemoveItem(m_grid->Row());
    ComputeGrossTotal();
    enterCurrent();
}

// ---- keys ----

void ChargeGrid::grdPackage_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyF3 && m_rules.deleteFromGrid) {
        keyCode = 0;
        deleteLine();
    }
}

void ChargeGrid::grdPackage_KeyPress(int &keyAscii)
{
    // Enter on the grid itself (after Esc) opens the editor again.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        enterCurrent();
    }
}

void ChargeGrid::txtEntry_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    switch (keyCode) {
    case ui::vbKeyUp:
        keyCode = 0;
        moveLine(-1);
        break;
    case ui::vbKeyDown:
        keyCode = 0;
        moveLine(1);
        break;
    case ui::vbKeyF3:
        keyCode = 0;
        deleteLine();
        break;
    default:
        break;
    }
}

void ChargeGrid::txtEntry_KeyPress(int &keyAscii)
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        switch (col) {
        case ColDepartment:
            commitDepartment();
            return;
        case ColQuantity:
            if (!commitQuantity()) {
                return;
            }
            break;
        case ColAmount:
            if (!commitAmount()) {
                return;
            }
            break;
        default:
            break;
        }
        if (m_host->isLookup(col)) {
            ValidateEntryCell(cell(row, col), acceptedDepartment(row));
        } else {
            MoveToNextCell();
        }
        return;
    }
    if (keyAscii == ui::vbKeyEscape) {
        keyAscii = 0;
        grdPackage_LeaveCell();
        return;
    }
    keyAscii = m_host->filterKey(keyAscii);
}

void ChargeGrid::cboEntry_KeyDown(int &keyCode, int shift)
{
    txtEntry_KeyDown(keyCode, shift);
}

void ChargeGrid::cboEntry_KeyPress(int &keyAscii)
{
    const int key = ui::upperCaseKey(keyAscii);
    keyAscii = 0;
    if (key == 'S') {
        m_list->setText(Stat);
    } else if (key == 'R') {
        m_list->setText(Routine);
    } else if (key == ui::vbKeyReturn) {
        MoveToNextCell();
    }
}

void ChargeGrid::cboEntry_Change()
{
    if (m_host->openEditor() == m_list.data()) {
        const int row = m_grid->Row();
        if (priceByType(row)) {
            computeAmount(row);
            ComputeGrossTotal();
        }
    }
}

void ChargeGrid::cboEntry_Click()
{
    cboEntry_Change();
}

// ---- moving on ----

void ChargeGrid::MoveToNextCell()
{
    int row = m_grid->Row();
    const int current = m_grid->Col();
    int next = 0;
    if (isFeeLine(row)) {
        // A fee line goes from its Code to its Amount.
        for (int col = current + 4; col <= LastWalkedColumn; ++col) {
            if (!lockedAt(row, col)) {
                next = col + 1;
                break;
            }
        }
    } else {
        for (int col = current + 1; col <= LastWalkedColumn; ++col) {
            if (!lockedAt(row, col)) {
                next = col;
                break;
            }
        }
    }
    if (next == 0) {
        for (int col = ColDepartment; col <= LastWalkedColumn; ++col) {
            if (!lockedAt(row, col)) {
                next = col;
                break;
            }
        }
        if (row == m_grid->Rows() - 1) {
            m_grid->AddItem(QString());
        }
        ++row;
    }
    m_grid->setCurrentCell(row, next);
}

// ---- department ----

void ChargeGrid::commitDepartment()
{
    const int row = m_grid->Row();
    const QString typed = cell(row, ColDepartment).trimmed();
    const QString accepted = acceptedDepartment(row);
    if (!accepted.isEmpty() && typed == accepted) {
        m_grid->setCol(ColCode);
        return;
    }
    const std::optional<LineLookup::Department> department = LineLookup::department(typed);
    if (!department) {
        // Refused: the clerk types the department again.
        enterCurrent();
        return;
    }
    if (!accepted.isEmpty() && department->revenueID != accepted) {
        clearCodedColumns(row);
    }
    setAccepted(row, department->revenueID, acceptedCode(row));
    setCell(row, ColDepartment, department->revenueID);
    setCell(row, ColParticular, department->revenue);
    setCell(row, ColWithItems, department->withItems);
    if (m_rules.inPatientColumns) {
        setCell(row, ColTypable, No);
        setCell(row, ColInventory, department->searchInventory ? Yes : No);
        setCell(row, ColLocation, department->locationID);
    } else {
        setCell(row, m_rules.locationColumn, department->locationID);
    }

    if (department->withItems == Yes || department->searchInventory) {
        m_grid->setCol(ColCode);
    } else if (department->revenueID == Nuclear) {
        m_grid->setCol(ColCode);
        LookupNuclearExam(cell(row, ColCode));
        enterCurrent();
    } else if (LinePricing::isFeeDepartment(department->revenueID)) {
        m_grid->setCol(ColCode);
        LookupProfessionalFee(cell(row, ColCode));
        enterCurrent();
    } else {
        m_grid->setCol(ColAmount);
    }
}

// A line that changes department loses what its old code gave it.
void ChargeGrid::clearCodedColumns(int row)
{
    setAccepted(row, acceptedDepartment(row), QString());
    for (int col : {ColCode, ColParticular, ColType, ColPrice, ColQuantity, ColAmount, ColTypable, ColInventory,
                    ColLocation, ColRoutinePrice}) {
        setCell(row, col, QString());
    }
}

// ---- code ----

void ChargeGrid::ValidateEntryCell(const QString &code, const QString &department)
{
    const int row = m_grid->Row();
    const QString accepted = acceptedCode(row);
    if (!accepted.isEmpty() && code.trimmed() == accepted) {
        MoveToNextCell();
        return;
    }
    const QString dept = department.trimmed();
    if (LinePricing::isFeeDepartment(dept)) {
        if (LookupProfessionalFee(code)) {
            MoveToNextCell();
        } else {
            ui::message(QStringLiteral("Invalid Code"), ui::Buttons::OK, ui::Icon::None);
            enterCurrent();
        }
        return;
    }
    bool found = false;
    if (dept == Nuclear) {
        found = LookupNuclearExam(code);
    } else {
        QString location = cell(row, m_rules.locationColumn);
        found = LookupDrugOrSupply(code, location);
    }
    if (found) {
        MoveToNextCell();
    } else {
        ui::message(QStringLiteral("Invalid Code."), ui::Buttons::OK, ui::Icon::Exclamation);
        enterCurrent();
    }
}

bool ChargeGrid::LookupNuclearExam(const QString &code)
{
    const int row = m_grid->Row();
    std::optional<LineLookup::Exam> exam;
    try {
        exam = LineLookup::exam(code, cell(row, ColDepartment), m_rules.roomClass ? m_rules.roomClass() : QString());
    } catch (const db::DbError &error) {
        // No current record: the step is skipped and nothing is found. Any other failure shows its number.
        if (error.number() != db::DbError::NoCurrentRecord) {
            ui::message(QString::number(error.number()), ui::Buttons::OK, ui::Icon::Critical);
            return false;
        }
    }
    if (!exam) {
        if (m_rules.inPatientColumns && acceptedCode(row).isEmpty()) {
            setCell(row, ColRoutinePrice, format::fixed2(Money()));
        }
        return false;
    }
    if (IsDuplicateLine(row, acceptedDepartment(row), exam->code)) {
        ui::message(QStringLiteral("Exam already selected."), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Assessment"));
        m_host->leaveCell();
        setCell(row, m_grid->Col(), QString());
        enterCurrent();
        return false;
    }
    setCell(row, ColCode, exam->code);
    setCell(row, ColParticular, exam->name);
    QString price = format::fixed2(exam->price);
    if (m_rules.inPatientColumns) {
        setCell(row, ColRoutinePrice, price);
        setCell(row, ColTypable, exam->amountTypable ? Yes : No);
    }
    setAccepted(row, acceptedDepartment(row), exam->code);
    setCell(row, ColPrice, price);
    // A line already typed STAT keeps its type, so its price follows it.
    if (!cell(row, ColType).trimmed().isEmpty()) {
        priceByType(row);
    }
    if (!cell(row, ColQuantity).trimmed().isEmpty()) {
        computeAmount(row);
        ComputeGrossTotal();
    }
    return true;
}

bool ChargeGrid::LookupProfessionalFee(const QString &code)
{
    const int row = m_grid->Row();
    const std::optional<LineLookup::Doctor> doctor = LineLookup::doctor(code);
    if (!doctor) {
        return false;
    }
    setCell(row, ColCode, doctor->code);
    setCell(row, ColParticular, LineLookup::feeParticular(*doctor));
    setCell(row, ColPrice, QString());
    setCell(row, ColQuantity, QString());
    setAccepted(row, acceptedDepartment(row), doctor->code);
    return true;
}

bool ChargeGrid::LookupDrugOrSupply(const QString &code, QString &location)
{
    const int row = m_grid->Row();
    const std::optional<LineLookup::StockItem> item = LineLookup::stockItem(code, location);
    if (!item) {
        ui::message(QStringLiteral("Item not found on file."), ui::Buttons::OK, ui::Icon::Information);
        return false;
    }
    location = item->location;
    const QString price = LinePricing::sellingPrice(item->sellingPrice, m_rules.sellingPriceFixed);
    setCell(row, ColCode, item->code);
    setCell(row, ColParticular, item->name);
    setCell(row, ColPrice, price);
    setCell(row, ColInventory, price);
    setCell(row, m_rules.locationColumn, location);
    m_stockLocation = location;
    setCell(row, ColQuantity, QStringLiteral("1"));
    setAccepted(row, acceptedDepartment(row), item->code);
    computeAmount(row);
    ComputeGrossTotal();
    return true;
}

bool ChargeGrid::IsDuplicateLine(int row, const QString &department, const QString &code) const
{
    m_grid->setRedraw(false);
    bool duplicate = false;
    for (int line = m_grid->FixedRows(); line < m_grid->Rows() && !duplicate; ++line) {
        duplicate = line != row && acceptedCode(line) == code
            && (m_rules.duplicatesAcrossDepartments || acceptedDepartment(line) == department);
    }
    m_grid->setRedraw(true);
    return duplicate;
}

// ---- type, quantity, amount, totals ----

bool ChargeGrid::priceByType(int row)
{
    if (!m_rules.typeSetsPrice) {
        return false;
    }
    const std::optional<QString> price
        = LinePricing::typePrice(acceptedDepartment(row), cell(row, ColType), cell(row, ColRoutinePrice));
    if (!price || *price == cell(row, ColPrice)) {
        return false;
    }
    setCell(row, ColPrice, *price);
    return true;
}

bool ChargeGrid::commitQuantity()
{
    const int row = m_grid->Row();
    const QString typed = cell(row, ColQuantity).trimmed();
    if (!(typed.isEmpty() && isFeeLine(row))) {
        const std::optional<int> quantity = LinePricing::quantity(typed);
        if (!quantity) {
            ui::message(QStringLiteral("Quantity must be at least 1."), ui::Buttons::OK, ui::Icon::Exclamation,
                        QStringLiteral("Message"));
            enterCurrent();
            return false;
        }
        m_text->setText(QString::number(*quantity));
    }
    allowSave();
    if (cell(row, ColQuantity) != m_textAtEntry.trimmed() && !isFeeLine(row)) {
        ComputeLineAmount();
        ComputeGrossTotal();
    }
    return true;
}

bool ChargeGrid::commitAmount()
{
    const QString typed = cell(m_grid->Row(), ColAmount);
    const std::optional<QString> amount = LinePricing::typedAmount(typed);
    if (!amount) {
        ui::message(AmountEntry::refusal(QStringLiteral("Amount"), typed), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Message"));
        enterCurrent();
        return false;
    }
    m_text->setText(*amount);
    ComputeGrossTotal();
    allowSave();
    return true;
}

void ChargeGrid::computeAmount(int row)
{
    if (isFeeLine(row) || cell(row, ColQuantity).trimmed().isEmpty()) {
        return;
    }
    setCell(row, ColAmount, LinePricing::lineAmount(cell(row, ColPrice), cell(row, ColQuantity)));
}

void ChargeGrid::ComputeLineAmount()
{
    const int row = m_grid->Row();
    setCell(row, ColAmount, LinePricing::lineAmount(cell(row, ColPrice), cell(row, ColQuantity)));
}

void ChargeGrid::ComputeGrossTotal()
{
    QStringList amounts;
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        amounts << cell(row, ColAmount);
    }
    m_gross->setText(LinePricing::grossTotal(amounts));
}

void ChargeGrid::SetStockLocation()
{
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        const QString department = acceptedDepartment(row);
        if (department == QLatin1String("MN")) {
            m_stockLocation = QStringLiteral("179");
        } else if (department == QLatin1String("UR")) {
            m_stockLocation = QStringLiteral("224");
        }
    }
}

void ChargeGrid::allowSave()
{
    if (onSaveAllowed) {
        onSaveAllowed();
    }
}
