// The charge grid of the request windows.
#include "inpatient/ChargeGrid.h"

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
#include "platform/value/AmountEntry.h"
#include "platform/value/Format.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <algorithm>

namespace {

const QString Nuclear = QStringLiteral("NU");
const QString Routine = QStringLiteral("ROUTINE");
const QString Stat = QStringLiteral("STAT");
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

constexpr int QuantityDigits = 3;
constexpr int TitlePadding = 12; // pixels around a column title

int digitsOnly(int keyAscii)
{
    if (keyAscii < ui::vbKeySpace || (keyAscii >= '0' && keyAscii <= '9')) {
        return keyAscii;
    }
    return 0;
}

// A quantity cell as the clerk left it: none while empty, otherwise its leading whole number.
std::optional<int> quantityOf(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return int(format::val(text).micros() / Money::Scale);
}

QString yesNo(bool flag)
{
    return flag ? Yes : No;
}

// The widest amount a line shows: a STAT line at the highest rate a box takes (1.25 x 9,999,999.99),
// as a price with four decimals or as an amount with thousands commas.
int widestAmount(const QFontMetrics &metrics)
{
    return qMax(metrics.horizontalAdvance(QStringLiteral("12499999.9875")),
                metrics.horizontalAdvance(QStringLiteral("12,499,999.99")));
}

// The gross total of a request of many such lines.
int widestTotal(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QStringLiteral("999,999,999.99"));
}

bool showsAmount(ChargeGrid::Field field)
{
    using F = ChargeGrid::Field;
    return field == F::Price || field == F::Amount || field == F::SellingPrice || field == F::RoutinePrice;
}

} // namespace

ChargeGrid::Rules ChargeGrid::Rules::inPatient(std::function<QString()> roomClass)
{
    using F = Field;
    Rules rules;
    // Columns 8 to 16 hold nothing the clerk types: hidden, and no editor opens on them.
    rules.columns = {
        {QString(), 200, F::LineNumber, true},
        {QStringLiteral("Department"), 1000, F::Department, false},
        {QStringLiteral("Code"), 1000, F::Code, false},
        {QStringLiteral("Particular"), 4000, F::Particular, true},
        {QStringLiteral("Type"), 1500, F::Type, false},
        {QStringLiteral("Price"), 1000, F::Price, true},
        {QStringLiteral("Quantity"), 1000, F::Quantity, false},
        {QStringLiteral("Amount"), 1000, F::Amount, true},
        {QStringLiteral("With Items"), 0, F::WithItems, true},
        {QString(), 0, F::AmountTypable, true},
        {QString(), 0, F::InventoryOrPrice, true},
        {QString(), 0, F::LocationOrWardRequest, true},
        {QStringLiteral("Inventory Code"), 0, F::None, true},
        {QStringLiteral("RoutinePrice"), 0, F::RoutinePrice, true},
        {QString(), 0, F::None, true},
        {QString(), 0, F::PackageCode, true},
        {QString(), 0, F::None, true},
    };
    rules.roomClass = std::move(roomClass);
    return rules;
}

ChargeGrid::Rules ChargeGrid::Rules::lateCharge(std::function<QString()> roomClass)
{
    Rules rules = inPatient(std::move(roomClass));
    rules.duplicatesAcrossDepartments = true;
    return rules;
}

ChargeGrid::Rules ChargeGrid::Rules::outPatient()
{
    using F = Field;
    Rules rules = inPatient([] { return QStringLiteral("A"); });
    for (int col = 8; col < rules.columns.size(); ++col) {
        rules.columns[col].title.clear();
    }
    rules.columns[9].field = F::Location;
    // Column 10 (a stock item's unit price) and columns 14 to 16 (the package code in 15) show
    // untitled at the grid's width; 12 and 13 stay hidden though editable.
    rules.columns[10] = {QString(), -1, F::SellingPrice, false};
    rules.columns[11].field = F::None;
    rules.columns[12] = {QString(), 0, F::WardRequest, false};
    rules.columns[13] = {QString(), 0, F::None, false};
    rules.columns[14] = {QString(), -1, F::None, false};
    rules.columns[15] = {QString(), -1, F::PackageCode, false};
    rules.columns[16] = {QString(), -1, F::None, false};
    rules.typeSetsPrice = false;
    rules.fixedPriceDecimals = true;
    rules.examAmountTypable = false;
    rules.deleteFromGrid = false;
    rules.duplicatesAcrossDepartments = true;
    return rules;
}

ChargeGrid::Rules ChargeGrid::Rules::assessment(std::function<QString()> roomClass)
{
    using F = Field;
    Rules rules = inPatient(std::move(roomClass));
    rules.columns = rules.columns.mid(0, 14);
    rules.columns[11].field = F::Location;
    rules.duplicatesByAssessmentClass = true;
    rules.lastWalkedColumn = ColAmount;
    rules.departments = {Nuclear, QStringLiteral("MD"), QStringLiteral("FN")};
    return rules;
}

ChargeGrid::ChargeGrid(ui::Form *form, ui::FlexGrid *grid, ui::TextBox *txtEntry, ui::ComboBox *cboEntry,
                       QLineEdit *txtGross, Rules rules, LineLookup lookup, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_grid(grid)
    , m_text(txtEntry)
    , m_list(cboEntry)
    , m_gross(txtGross)
    , m_host(new ui::CellEditorHost(grid, txtEntry, cboEntry, this))
    , m_rules(std::move(rules))
    , m_lookup(std::move(lookup))
{
    m_lines.append();
    // The gross total box shows every digit of a large request.
    if (txtGross) {
        const int least = widestTotal(txtGross->fontMetrics()) + 2 * TitlePadding;
        if (txtGross->maximumWidth() < least) {
            txtGross->setFixedWidth(least);
        } else {
            txtGross->setMinimumWidth(qMax(txtGross->minimumWidth(), least));
        }
    }
    // The host writes an editor's change into its cell before these handlers run.
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(form, [this] { grdPackage_EnterCell(); }));
    connect(grid, &ui::FlexGrid::LeaveCell, this, ui::guarded(form, [this] { grdPackage_LeaveCell(); }));
    connect(grid, &ui::FlexGrid::Click, this, ui::guarded(form, [this] { grdPackage_Click(); }));
    connect(grid, &ui::FlexGrid::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { grdPackage_KeyDown(keyCode, shift); }));
    connect(grid, &ui::FlexGrid::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { grdPackage_KeyPress(keyAscii); }));
    connect(txtEntry, &ui::TextBox::Change, this, ui::guarded(form, [this] { txtEntry_Change(); }));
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

ui::FlexGrid *ChargeGrid::grid() const
{
    return m_grid;
}

void ChargeGrid::InitPackageGrid()
{
    m_host->leaveCell();
    m_lines.clear();
    m_lines.append();
    const int columnCount = int(m_rules.columns.size());
    m_grid->Clear();
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    m_grid->setCols(columnCount);
    m_grid->setRows(2);
    // A shown column is at least as wide as its title, so no title is cut in the grid's font, and an
    // amount column as wide as the largest amount a line can show, so no digit is cut.
    const QFontMetrics titleMetrics(m_grid->horizontalHeader()->font());
    const int amountTwips = ui::toTwips(widestAmount(m_grid->fontMetrics()) + TitlePadding);
    m_host->setColumnCount(columnCount + 1);
    for (int col = 0; col < columnCount; ++col) {
        const GridColumn &column = m_rules.columns.at(col);
        m_grid->setTextMatrix(0, col, column.title);
        if (column.width > 0) {
            const int least = showsAmount(column.field) ? amountTwips : 0;
            m_grid->setColWidth(col,
                                std::max({column.width, least,
                                          ui::toTwips(titleMetrics.horizontalAdvance(column.title) + TitlePadding)}));
        } else if (column.width == 0) {
            m_grid->setColWidth(col, 0);
        }
        m_host->setLocked(col, column.locked);
    }
    m_grid->setColAlignment(ColCode, ui::FlexGrid::AlignLeftTop);
    m_grid->setColAlignment(ColParticular, ui::FlexGrid::AlignLeftTop);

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

// ---- lines and their drawing ----

QString ChargeGrid::text(const ChargeLine &line, int row, Field field, const Rules &rules)
{
    const auto price = [&rules](const std::optional<Money> &value) {
        if (!value) {
            return QString();
        }
        return rules.fixedPriceDecimals ? format::fixed2(*value) : format::plain(*value);
    };
    const bool departmentSet = !line.department.isEmpty();
    switch (field) {
    case Field::None:
        return QString();
    case Field::LineNumber:
        return line.origin == ChargeLine::Origin::Package ? QLatin1Char(' ') + QString::number(row) : QString();
    case Field::Department:
        return line.department;
    case Field::Code:
        return line.code;
    case Field::Particular:
        return line.particular;
    case Field::Type:
        return line.type;
    case Field::Price:
        return price(line.price);
    case Field::Quantity:
        return line.quantity ? QString::number(*line.quantity) : QString();
    case Field::Amount:
        return line.amount ? format::fixed2(*line.amount) : QString();
    case Field::WithItems:
        return line.withItems;
    case Field::AmountTypable:
        return departmentSet ? yesNo(line.amountTypable) : QString();
    case Field::InventoryOrPrice:
        if (line.sellingPrice) {
            return price(line.sellingPrice);
        }
        return departmentSet ? yesNo(line.searchInventory) : QString();
    case Field::SellingPrice:
        return price(line.sellingPrice);
    case Field::Location:
        return line.location;
    case Field::LocationOrWardRequest:
        return line.origin == ChargeLine::Origin::Ward ? line.wardRequestNumber : line.location;
    case Field::WardRequest:
        return line.wardRequestNumber;
    case Field::RoutinePrice:
        return line.routinePrice ? format::fixed2(*line.routinePrice) : QString();
    case Field::PackageCode:
        return line.packageCode;
    }
    return QString();
}

bool ChargeGrid::validRow(int row) const
{
    return row >= m_grid->FixedRows() && row < m_grid->Rows() && row - 1 < m_lines.size();
}

QString ChargeGrid::cell(int row, int col) const
{
    return m_grid->TextMatrix(row, col);
}

void ChargeGrid::drawLine(int row)
{
    const ChargeLine &shown = line(row);
    for (int col = 0; col < m_rules.columns.size() && col < m_grid->Cols(); ++col) {
        m_grid->setTextMatrix(row, col, text(shown, row, m_rules.columns.at(col).field, m_rules));
    }
}

void ChargeGrid::drawField(int row, Field field)
{
    const ChargeLine &shown = line(row);
    for (int col = 0; col < m_rules.columns.size() && col < m_grid->Cols(); ++col) {
        if (m_rules.columns.at(col).field == field) {
            m_grid->setTextMatrix(row, col, text(shown, row, field, m_rules));
        }
    }
}

int ChargeGrid::addLine(const ChargeLine &added)
{
    const int row = m_lines.add(added) + 1;
    if (m_grid->Rows() <= row) {
        m_grid->setRows(row + 1);
    }
    drawLine(row);
    return row;
}

bool ChargeGrid::lockedAt(int row, int col) const
{
    if (col == ColAmount) {
        return !line(row).amountOpen();
    }
    return m_host->isLocked(col);
}

// ---- entering and leaving cells ----

void ChargeGrid::grdPackage_EnterCell()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (!validRow(row)) {
        return;
    }
    const ChargeLine &current = line(row);
    m_host->setLocked(ColAmount, !current.amountOpen());
    const bool empty = cell(row, col).trimmed().isEmpty();
    m_quantityAtEntry = current.quantity;
    if (!m_host->enterCell()) {
        return;
    }
    if (col == ColQuantity && empty && !current.isFee()) {
        m_text->setText(QStringLiteral("1"));
        m_text->selectAll();
    } else if (col == ColType && empty && current.origin == ChargeLine::Origin::Entered) {
        m_list->setText(Routine);
    }
}

// The cell shows its line again: a Department or Code counts only as its look-up accepted it.
void ChargeGrid::grdPackage_LeaveCell()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    m_host->leaveCell();
    if (validRow(row) && col >= 0 && col < m_rules.columns.size()) {
        m_grid->setTextMatrix(row, col, text(line(row), row, m_rules.columns.at(col).field, m_rules));
    }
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

// What the clerk types into a Quantity or Amount goes into the line at once, as into its cell; a
// Department or Code waits for its look-up.
void ChargeGrid::txtEntry_Change()
{
    if (m_host->openEditor() != m_text.data()) {
        return;
    }
    const int row = m_grid->Row();
    if (!validRow(row)) {
        return;
    }
    const QString typed = m_text->text();
    if (m_grid->Col() == ColQuantity) {
        lineAt(row).quantity = quantityOf(typed);
    } else if (m_grid->Col() == ColAmount) {
        lineAt(row).amount
            = typed.trimmed().isEmpty() ? std::optional<Money>() : std::optional<Money>(format::val(typed));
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
    const int row = m_grid->Row();
    m_lines.remove(row - 1);
    m_grid->RemoveItem(row);
    for (int shifted = row; shifted < m_grid->Rows(); ++shifted) {
        drawField(shifted, Field::LineNumber);
    }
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
            ValidateEntryCell(cell(row, col), line(row).department);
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
    if (m_host->openEditor() != m_list.data()) {
        return;
    }
    const int row = m_grid->Row();
    if (!validRow(row)) {
        return;
    }
    lineAt(row).type = m_list->text();
    if (priceByType(row)) {
        drawField(row, Field::Price);
        computeAmount(row);
        ComputeGrossTotal();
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
    const int lastWalked = m_rules.lastWalkedColumn;
    int next = 0;
    if (line(row).isFee()) {
        // A fee line goes from its Code to its Amount.
        for (int col = current + 4; col <= lastWalked; ++col) {
            if (!lockedAt(row, col)) {
                next = col + 1;
                break;
            }
        }
    } else {
        for (int col = current + 1; col <= lastWalked; ++col) {
            if (!lockedAt(row, col)) {
                next = col;
                break;
            }
        }
    }
    if (next == 0) {
        for (int col = ColDepartment; col <= lastWalked; ++col) {
            if (!lockedAt(row, col)) {
                next = col;
                break;
            }
        }
        if (row == m_grid->Rows() - 1) {
            m_lines.append();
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
    ChargeLine &current = lineAt(row);
    if (!current.department.isEmpty() && typed == current.department) {
        m_grid->setCol(ColCode);
        return;
    }
    const std::optional<LineLookup::Department> department = m_lookup.department(typed);
    if (!department) {
        // Refused: the clerk types the department again.
        enterCurrent();
        return;
    }
    if (!takesDepartment(department->revenueID)) {
        ui::message(departmentRefusal(), ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
        enterCurrent();
        return;
    }
    // A line that changes department loses what its old code gave it.
    if (!current.department.isEmpty() && department->revenueID != current.department) {
        current.code.clear();
        current.type.clear();
        current.price.reset();
        current.quantity.reset();
        current.amount.reset();
        current.routinePrice.reset();
        current.sellingPrice.reset();
    }
    current.department = department->revenueID;
    current.particular = department->revenue;
    current.withItems = department->withItems;
    current.searchInventory = department->searchInventory;
    current.amountTypable = false;
    current.location = department->locationID;
    drawLine(row);

    if (department->withItems == Yes || department->searchInventory) {
        m_grid->setCol(ColCode);
    } else if (department->revenueID == Nuclear) {
        m_grid->setCol(ColCode);
        LookupNuclearExam(line(row).code);
        enterCurrent();
    } else if (ChargeLine::isFeeDepartment(department->revenueID)) {
        m_grid->setCol(ColCode);
        LookupProfessionalFee(line(row).code);
        enterCurrent();
    } else {
        m_grid->setCol(ColAmount);
    }
}

// ---- code ----

void ChargeGrid::ValidateEntryCell(const QString &code, const QString &department)
{
    const int row = m_grid->Row();
    const QString accepted = line(row).code;
    if (!accepted.isEmpty() && code.trimmed() == accepted) {
        MoveToNextCell();
        return;
    }
    const QString dept = department.trimmed();
    // A line without a department this grid takes has nothing to look its code up in.
    if (!m_rules.departments.isEmpty() && !takesDepartment(dept)) {
        return;
    }
    if (ChargeLine::isFeeDepartment(dept)) {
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
        QString location = line(row).location;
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
        exam = m_lookup.exam(code, line(row).department, m_rules.roomClass ? m_rules.roomClass() : QString());
    } catch (const db::DbError &error) {
        // No current record: the step is skipped and nothing is found. Any other failure shows its number.
        if (error.number() != db::DbError::NoCurrentRecord) {
            ui::message(QString::number(error.number()), ui::Buttons::OK, ui::Icon::Critical);
            return false;
        }
    }
    ChargeLine &current = lineAt(row);
    if (!exam) {
        if (m_rules.examAmountTypable && current.code.isEmpty()) {
            current.routinePrice = Money();
            drawField(row, Field::RoutinePrice);
        }
        return false;
    }
    if (IsDuplicateLine(row, current.department, exam->code)) {
        ui::message(QStringLiteral("Exam already selected."), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Assessment"));
        m_host->leaveCell();
        m_grid->setTextMatrix(row, m_grid->Col(), QString());
        enterCurrent();
        return false;
    }
    current.code = exam->code;
    current.particular = exam->name;
    current.routinePrice = exam->price;
    current.price = exam->price;
    if (m_rules.examAmountTypable) {
        current.amountTypable = exam->amountTypable;
    }
    // A line already typed STAT keeps its type, so its price follows it.
    if (!current.type.trimmed().isEmpty()) {
        priceByType(row);
    }
    computeAmount(row);
    drawLine(row);
    if (current.quantity) {
        ComputeGrossTotal();
    }
    return true;
}

bool ChargeGrid::LookupProfessionalFee(const QString &code)
{
    const int row = m_grid->Row();
    const std::optional<LineLookup::Doctor> doctor = m_lookup.doctor(code);
    if (!doctor) {
        return false;
    }
    ChargeLine &current = lineAt(row);
    if (m_rules.duplicatesByAssessmentClass && IsDuplicateLine(row, current.department, doctor->code)) {
        ui::message(QStringLiteral("This doctor's fee is already on the assessment."), ui::Buttons::OK,
                    ui::Icon::Exclamation, QStringLiteral("Assessment"));
        m_host->leaveCell();
        m_grid->setTextMatrix(row, m_grid->Col(), QString());
        enterCurrent();
        return false;
    }
    current.code = doctor->code;
    current.particular = LineLookup::feeParticular(*doctor);
    current.price.reset();
    current.quantity.reset();
    drawLine(row);
    return true;
}

bool ChargeGrid::LookupDrugOrSupply(const QString &code, QString &location)
{
    const int row = m_grid->Row();
    const std::optional<LineLookup::StockItem> item = m_lookup.stockItem(code, location);
    if (!item) {
        ui::message(QStringLiteral("Item not found on file."), ui::Buttons::OK, ui::Icon::Information);
        return false;
    }
    location = item->location;
    ChargeLine &current = lineAt(row);
    current.code = item->code;
    current.particular = item->name;
    current.price = item->sellingPrice;
    current.sellingPrice = item->sellingPrice;
    current.location = location;
    current.quantity = 1;
    m_stockLocation = location;
    computeAmount(row);
    drawLine(row);
    ComputeGrossTotal();
    return true;
}

bool ChargeGrid::IsDuplicateLine(int row, const QString &department, const QString &code) const
{
    if (m_rules.duplicatesByAssessmentClass) {
        return m_lines.carriesAssessedCode(row - 1, department, code);
    }
    return m_lines.carriesCode(row - 1, department, code, m_rules.duplicatesAcrossDepartments);
}

bool ChargeGrid::takesDepartment(const QString &department) const
{
    return m_rules.departments.isEmpty() || m_rules.departments.contains(department.trimmed());
}

// "This window takes only NU, MD and FN lines."
QString ChargeGrid::departmentRefusal() const
{
    QStringList names = m_rules.departments;
    const QString last = names.takeLast();
    const QString listed = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("This window takes only %1 lines.").arg(listed);
}

// ---- type, quantity, amount, totals ----

bool ChargeGrid::priceByType(int row)
{
    if (!m_rules.typeSetsPrice) {
        return false;
    }
    ChargeLine &current = lineAt(row);
    const std::optional<Money> price = LinePricing::typePrice(current.department, current.type, current.routinePrice);
    if (!price || price == current.price) {
        return false;
    }
    current.price = price;
    return true;
}

bool ChargeGrid::commitQuantity()
{
    const int row = m_grid->Row();
    const QString typed = cell(row, ColQuantity).trimmed();
    const bool fee = line(row).isFee();
    if (!(typed.isEmpty() && fee)) {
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
    if (line(row).quantity != m_quantityAtEntry && !fee) {
        ComputeLineAmount();
        ComputeGrossTotal();
    }
    return true;
}

bool ChargeGrid::commitAmount()
{
    const QString typed = cell(m_grid->Row(), ColAmount);
    // Left empty, the amount stays empty: the save refuses the line, naming it.
    if (typed.trimmed().isEmpty()) {
        ComputeGrossTotal();
        allowSave();
        return true;
    }
    const std::optional<Money> amount = LinePricing::typedAmount(typed);
    if (!amount) {
        ui::message(AmountEntry::refusal(QStringLiteral("Amount"), typed), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Message"));
        enterCurrent();
        return false;
    }
    m_text->setText(format::fixed2(*amount));
    ComputeGrossTotal();
    allowSave();
    return true;
}

void ChargeGrid::computeAmount(int row)
{
    const ChargeLine &current = line(row);
    if (current.isFee() || !current.quantity) {
        return;
    }
    lineAt(row).amount = LinePricing::lineAmount(current.price.value_or(Money()), *current.quantity);
    drawField(row, Field::Amount);
}

void ChargeGrid::settleLines()
{
    for (int row = 1; row <= m_lines.size(); ++row) {
        ChargeLine &current = lineAt(row);
        // A ward line's price and amount are both the ward request's amount, as the ward sent them.
        if (!current.isCoded() || current.isFee() || current.origin == ChargeLine::Origin::Ward) {
            continue;
        }
        if (!current.quantity) {
            current.quantity = 1;
        }
        if (!(current.amountOpen() && current.amount)) {
            current.amount = LinePricing::lineAmount(current.price.value_or(Money()), *current.quantity);
        }
        drawLine(row);
    }
    ComputeGrossTotal();
}

bool ChargeGrid::refuseEmptyAmounts()
{
    const int index = m_lines.firstEmptyTypedAmount();
    if (index < 0) {
        return true;
    }
    const ChargeLine &empty = m_lines.at(index);
    const QString name = empty.particular.trimmed().isEmpty() ? empty.code : empty.particular.trimmed();
    ui::message(QStringLiteral("Line %1 (%2) has no amount. Type its amount before saving.").arg(index + 1).arg(name),
                ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
    closeEditor();
    m_grid->setCurrentCell(index + 1, ColAmount);
    enterCurrent();
    return false;
}

void ChargeGrid::ComputeLineAmount()
{
    const int row = m_grid->Row();
    ChargeLine &current = lineAt(row);
    current.amount = LinePricing::lineAmount(current.price.value_or(Money()), current.quantityOrZero());
    drawField(row, Field::Amount);
}

void ChargeGrid::ComputeGrossTotal()
{
    m_gross->setText(m_grossFormat ? m_grossFormat(m_lines.gross()) : format::fixed2(m_lines.gross()));
}

void ChargeGrid::SetStockLocation()
{
    m_stockLocation = m_lines.stockLocation(m_stockLocation);
}

void ChargeGrid::allowSave()
{
    if (onSaveAllowed) {
        onSaveAllowed();
    }
}
