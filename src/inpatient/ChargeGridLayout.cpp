// The charge grid's layouts: the columns and rules of each request window, the grid laid out from
// them, and the text a line shows in each column.
#include "inpatient/ChargeGrid.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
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
// The longest amount a clerk types: "9,999,999.99".
constexpr int AmountCharacters = 12;
constexpr int TitlePadding = 12; // pixels around a column title

int digitsOnly(int keyAscii)
{
    if (keyAscii < ui::vbKeySpace || (keyAscii >= '0' && keyAscii <= '9')) {
        return keyAscii;
    }
    return 0;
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
// The gross total box shows every digit of a large request.
void ChargeGrid::fitGrossBox(QLineEdit *txtGross)
{
    if (!txtGross) {
        return;
    }
    const int least = widestTotal(txtGross->fontMetrics()) + 2 * TitlePadding;
    if (txtGross->maximumWidth() < least) {
        txtGross->setFixedWidth(least);
    } else {
        txtGross->setMinimumWidth(qMax(txtGross->minimumWidth(), least));
    }
}

void ChargeGrid::InitPackageGrid()
{
    m_host->leaveCell();
    m_table.reset();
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
    m_host->column(ColAmount).amount = true;
    m_host->column(ColAmount).maxLength = AmountCharacters;

    m_list->clear();
    m_list->setEditable(true);
    m_list->addItems({Routine, Stat});
    m_list->setText(Routine);
    m_grid->setCurrentCell(1, m_entry.rules().firstEntryColumn);
}

// ---- lines and their drawing ----

QString ChargeGrid::text(const ChargeLine &line, int row, Field field, const Rules &rules)
{
    // A package line shows its unit price as plain number text, unrounded, in every layout.
    const bool package = line.origin == ChargeLine::Origin::Package;
    const auto price = [&rules, package](const std::optional<Money> &value) {
        if (!value) {
            return QString();
        }
        return rules.fixedPriceDecimals && !package ? format::fixed2(*value) : format::plain(*value);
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
        // The exam look-up writes its price with two decimals; the Type writes plain number text, and a
        // ward line's price is the ward's amount as its request gives it.
        if (line.price && (line.priceAsLookedUp || line.origin == ChargeLine::Origin::Ward)) {
            return line.priceAsLookedUp ? format::fixed2(*line.price) : format::plain(*line.price);
        }
        return price(line.price);
    case Field::Quantity:
        return line.quantity ? QString::number(*line.quantity) : QString();
    case Field::Amount:
        if (!line.amount) {
            return QString();
        }
        return line.amountAsListed ? format::plain(*line.amount) : format::fixed2(*line.amount);
    case Field::WithItems:
        return line.withItems;
    case Field::AmountTypable:
        // A package line's flag and stock location columns stay empty as the package picker copies it.
        return departmentSet && !package ? yesNo(line.amountTypable) : QString();
    case Field::InventoryOrPrice:
        if (line.sellingPrice) {
            return price(line.sellingPrice);
        }
        return departmentSet ? yesNo(line.searchInventory) : QString();
    case Field::SellingPrice:
        return price(line.sellingPrice);
    case Field::Location:
        return package ? QString() : line.location;
    case Field::LocationOrWardRequest:
        if (line.origin == ChargeLine::Origin::Ward) {
            return line.wardRequestNumber;
        }
        return package ? QString() : line.location;
    case Field::WardRequest:
        return line.wardRequestNumber;
    case Field::RoutinePrice:
        return line.routinePrice ? format::fixed2(*line.routinePrice) : QString();
    case Field::PackageCode:
        return line.packageCode;
    }
    return QString();
}
