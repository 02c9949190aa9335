// The charge grid's entries: a line's department and code accepted through their look-ups, its
// type, quantity and amount priced, and the gross total.
#include "inpatient/ChargeGrid.h"
#include "inpatient/LinePricing.h"
#include "platform/db/DbError.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "platform/value/AmountEntry.h"
#include "platform/value/Format.h"

#include <QLineEdit>

namespace {

// The department whose codes are priced as exams through LookupNuclearExam; every other non-fee
// department goes to the stock look-up.
const QString Nuclear = QStringLiteral("NU");
const QString Yes = QStringLiteral("Y");

} // namespace

// ---- department ----

void ChargeGrid::commitDepartment()
{
    // Accepts the Department cell of the current row through the look-up, fills the line from the
    // department found, then routes the cursor by what the department needs next.
    const int row = m_grid->Row();
    const QString typed = cell(row, ColDepartment).trimmed();
    ChargeLine &current = lineAt(row);
    // Retyping the accepted department moves on without a look-up, so the line keeps its code,
    // prices and amount.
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
    // Only reached for a department that exists; a list in the rules can still refuse it, and the
    // editor reopens on the Department cell.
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
        current.priceAsLookedUp = false;
        current.amountAsListed = false;
    }
    current.department = department->revenueID;
    current.particular = department->revenue;
    current.withItems = department->withItems;
    current.searchInventory = department->searchInventory;
    // An exam look-up sets this again from the exam when the rules allow a typed exam amount.
    current.amountTypable = false;
    current.location = department->locationID;
    m_table.draw(row);

    // Departments with items or an inventory search wait for the clerk's code; exam and fee
    // departments look up the code the line already carries (cleared above when the department
    // changed) and reopen the editor on Code; any other department goes straight to Amount.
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
    // Enter on Code: an unchanged accepted code moves on without a look-up, so walking through a
    // line does not re-price it.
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
        // A copy, so that the look-up can write back the item's location; LookupDrugOrSupply
        // stores it on the line itself.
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
    // The exam is priced by the room class from the rules, or by an empty class when the window
    // gives none.
    const int row = m_grid->Row();
    std::optional<LineLookup::Exam> exam;
    try {
        // When the look-up reports no current record, the failure is swallowed and `exam` stays
        // empty, so the code is treated as not found.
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
        // A fresh exam line with an unknown code shows a routine price of "0.00" when the rules
        // let an exam's amount be typed.
        if (m_rules.examAmountTypable && current.code.isEmpty()) {
            current.routinePrice = Money();
            drawField(row, Field::RoutinePrice);
        }
        return false;
    }
    // The duplicate check uses the code the look-up returns, not the text the clerk typed.
    if (IsDuplicateLine(row, current.department, exam->code)) {
        m_entry.refuseCarriedCode([] {
            ui::message(QStringLiteral("Exam already selected."), ui::Buttons::OK, ui::Icon::Exclamation,
                        QStringLiteral("Assessment"));
        });
        return false;
    }
    current.code = exam->code;
    current.particular = exam->name;
    current.routinePrice = exam->price;
    current.price = exam->price;
    current.priceAsLookedUp = true;
    // When the rules do not allow a typed exam amount, the line keeps the flag it already had.
    if (m_rules.examAmountTypable) {
        current.amountTypable = exam->amountTypable;
    }
    // A line already typed STAT keeps its type, so its price follows it.
    if (!current.type.trimmed().isEmpty()) {
        priceByType(row);
    }
    // A line without a quantity gets no amount yet, so the gross total is left alone until it has
    // one.
    computeAmount(row);
    m_table.draw(row);
    if (current.quantity) {
        ComputeGrossTotal();
    }
    return true;
}

bool ChargeGrid::LookupProfessionalFee(const QString &code)
{
    const int row = m_grid->Row();
    // Fee codes may repeat unless the rules check duplicates by assessment class.
    const std::optional<LineLookup::Doctor> doctor = m_lookup.doctor(code);
    if (!doctor) {
        return false;
    }
    ChargeLine &current = lineAt(row);
    if (m_rules.duplicatesByAssessmentClass && IsDuplicateLine(row, current.department, doctor->code)) {
        m_entry.refuseCarriedCode([] {
            ui::message(QStringLiteral("This doctor's fee is already on the assessment."), ui::Buttons::OK,
                        ui::Icon::Exclamation, QStringLiteral("Assessment"));
        });
        return false;
    }
    current.code = doctor->code;
    current.particular = LineLookup::feeParticular(*doctor);
    // A fee line has no price or quantity: its amount is typed, and computeAmount and settleLines
    // leave it untouched.
    current.price.reset();
    current.quantity.reset();
    m_table.draw(row);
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
    current.priceAsLookedUp = false;
    current.sellingPrice = item->sellingPrice;
    current.location = location;
    // A found item starts at quantity 1, so its amount is its selling price at once; for example,
    // 12.50 gives an amount of 12.50 and a new gross total.
    current.quantity = 1;
    // The request's stock location follows the last item found until SetStockLocation takes it
    // from the lines again.
    m_stockLocation = location;
    computeAmount(row);
    m_table.draw(row);
    ComputeGrossTotal();
    return true;
}

bool ChargeGrid::IsDuplicateLine(int row, const QString &department, const QString &code) const
{
    if (m_rules.duplicatesByAssessmentClass) {
        // Grid row n shows line n, so row - 1 is the line's index. The assessment-class rule takes
        // precedence over duplicatesAcrossDepartments.
        return m_lines.carriesAssessedCode(row - 1, department, code);
    }
    return m_lines.carriesCode(row - 1, department, code, m_rules.duplicatesAcrossDepartments);
}

bool ChargeGrid::takesDepartment(const QString &department) const
{
    // An empty list takes any department.
    return m_rules.departments.isEmpty() || m_rules.departments.contains(department.trimmed());
}

// "This window takes only NU, MD and FN lines."
QString ChargeGrid::departmentRefusal() const
{
    // Only called after takesDepartment refused, which requires a non-empty list. For example,
    // ["NU", "MD", "FN"] gives "NU, MD and FN", and ["NU"] gives "NU".
    QStringList names = m_rules.departments;
    const QString last = names.takeLast();
    const QString listed = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("This window takes only %1 lines.").arg(listed);
}

// ---- type, quantity, amount, totals ----

bool ChargeGrid::priceByType(int row)
{
    ChargeLine &current = lineAt(row);
    // A package or ward line without a routine price keeps the price it came with.
    if (!m_rules.typeSetsPrice || (current.origin != ChargeLine::Origin::Entered && !current.routinePrice)) {
        return false;
    }
    const std::optional<Money> price = LinePricing::typePrice(current.department, current.type, current.routinePrice);
    // False when the type gives no price or the same price, so callers neither redraw nor
    // recompute.
    if (!price || price == current.price) {
        return false;
    }
    current.price = price;
    current.priceAsLookedUp = false;
    return true;
}

bool ChargeGrid::commitQuantity()
{
    const int row = m_grid->Row();
    const QString typed = cell(row, ColQuantity).trimmed();
    const bool fee = line(row).isFee();
    // A fee line may leave its quantity empty; anything else must read as a quantity, and the
    // editor is rewritten with the number in plain digits.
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
    // Recomputes only when the quantity differs from the one the editor opened with, so walking
    // through a package line leaves its amount as it came.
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
    // The accepted amount is shown with two fixed decimals, for example "1500" as "1500.00".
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
    lineAt(row).amountAsListed = false;
    drawField(row, Field::Amount);
}

void ChargeGrid::settleLines()
{
    // Grid rows 1 to size show the lines in order. Uncoded, fee and ward lines are left as they
    // are.
    for (int row = 1; row <= m_lines.size(); ++row) {
        ChargeLine &current = lineAt(row);
        // A ward line's price and amount are both the ward request's amount, as the ward sent them.
        if (!current.isCoded() || current.isFee() || current.origin == ChargeLine::Origin::Ward) {
            continue;
        }
        if (!current.quantity) {
            current.quantity = 1;
        }
        // The amount is recomputed unless it is open for typing and already holds one; for
        // example, a price of 250.00 with no quantity gets quantity 1 and an amount of 250.00.
        if (!(current.amountOpen() && current.amount)) {
            current.amount = LinePricing::lineAmount(current.price.value_or(Money()), *current.quantity);
            current.amountAsListed = false;
        }
        m_table.draw(row);
    }
    ComputeGrossTotal();
}

bool ChargeGrid::refuseEmptyAmounts()
{
    // The index is zero-based, with -1 meaning every typed amount is filled. The message and the
    // row both use index + 1.
    const int index = m_lines.firstEmptyTypedAmount();
    if (index < 0) {
        return true;
    }
    const ChargeLine &empty = m_lines.at(index);
    const QString name = empty.particular.trimmed().isEmpty() ? empty.code : empty.particular.trimmed();
    ui::message(QStringLiteral("Line %1 (%2) has no amount. Type its amount before saving.").arg(index + 1).arg(name),
                ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
    // Closing first puts back a Department or Code that was typed over and not accepted, before
    // the cursor moves to the Amount cell.
    closeEditor();
    m_grid->setCurrentCell(index + 1, ColAmount);
    enterCurrent();
    return false;
}

void ChargeGrid::ComputeLineAmount()
{
    const int row = m_grid->Row();
    ChargeLine &current = lineAt(row);
    // Unlike computeAmount, this skips no fee line, and a missing quantity gives an amount of 0.
    current.amount = LinePricing::lineAmount(current.price.value_or(Money()), current.quantityOrZero());
    current.amountAsListed = false;
    drawField(row, Field::Amount);
}

void ChargeGrid::ComputeGrossTotal()
{
    // Without a format set by setGrossFormat, the total shows as "0.00".
    m_gross->setText(m_grossFormat ? m_grossFormat(m_lines.gross()) : format::fixed2(m_lines.gross()));
}

void ChargeGrid::SetStockLocation()
{
    m_stockLocation = m_lines.StockLocation(m_stockLocation);
}

void ChargeGrid::allowSave()
{
    if (onSaveAllowed) {
        onSaveAllowed();
    }
}
