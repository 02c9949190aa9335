// A charge line from plain values, priced and drawn without a window: the price its type gives, its
// amount to the centavo, and the texts the in-patient and out-patient layouts draw of it.
#include "inpatient/LinePricing.h"

#include "inpatient/ChargeGrid.h"
#include "platform/value/Format.h"

#include <gtest/gtest.h>

namespace {

std::optional<Money> money(const char *text)
{
    return *text ? Money::parse(QString::fromLatin1(text)) : std::nullopt;
}

struct PricedLine
{
    const char *department;
    const char *routine; // the routine price, "" for none
    const char *priceBefore; // the price the line came with
    const char *type;
    int quantity;
    const char *price; // after the type, as the in-patient grid draws it
    const char *amount; // price × quantity, as every grid draws it
};

class LinePriced : public ::testing::TestWithParam<PricedLine>
{
};

// What the grid does when a type is chosen and a quantity committed.
TEST_P(LinePriced, ByItsTypeAndQuantity)
{
    const PricedLine &c = GetParam();
    ChargeLine line;
    line.department = QString::fromLatin1(c.department);
    line.routinePrice = money(c.routine);
    line.price = money(c.priceBefore);
    line.type = QString::fromLatin1(c.type);
    line.quantity = c.quantity;
    if (const std::optional<Money> typed = LinePricing::typePrice(line.department, line.type, line.routinePrice)) {
        line.price = typed;
    }
    line.amount = LinePricing::lineAmount(line.price.value_or(Money()), *line.quantity);

    const ChargeGrid::Rules inPatient = ChargeGrid::Rules::inPatient({});
    EXPECT_EQ(ChargeGrid::text(line, 1, ChargeGrid::Field::Price, inPatient), c.price);
    EXPECT_EQ(ChargeGrid::text(line, 1, ChargeGrid::Field::Amount, inPatient), c.amount);
    EXPECT_EQ(line.amount->rounded(2), *line.amount) << "the saves send the amount the grid shows";
}

INSTANTIATE_TEST_SUITE_P(
    PlainValues, LinePriced,
    ::testing::Values(PricedLine {"NU", "1234.57", "1234.57", "STAT", 1, "1543.2125", "1543.21"},
                      PricedLine {"NU", "1234.57", "1234.57", "STAT", 2, "1543.2125", "3086.43"}, // 3086.425 up
                      PricedLine {"NU", "1234.57", "1543.2125", "ROUTINE", 3, "1234.57", "3703.71"},
                      PricedLine {"NU", "0.05", "0.05", "STAT", 1, "0.0625", "0.06"},
                      PricedLine {"MD", "700", "", "STAT", 1, "700", "700.00"},
                      PricedLine {"UR", "", "850", "STAT", 10, "850", "8500.00"},
                      PricedLine {"NU", "", "3000", "STAT", 1, "3000", "3000.00"}, // a package line keeps its price
                      PricedLine {"XM", "", "", "ROUTINE", 4, "", "0.00"}));

struct DrawnField
{
    const char *name;
    ChargeGrid::Field field;
    const char *inPatient;
    const char *outPatient;
};

// A medicine line found at the pharmacy, loaded from a ward's request.
TEST(LineDrawing, EachLayoutDrawsTheLinesFieldsInItsOwnWay)
{
    ChargeLine line;
    line.origin = ChargeLine::Origin::Ward;
    line.department = QStringLiteral("MN");
    line.code = QStringLiteral("200111");
    line.particular = QStringLiteral("PARACETAMOL 500MG TAB");
    line.type = QStringLiteral("ROUTINE");
    line.price = line.sellingPrice = Money::parse(u"12.5");
    line.quantity = 10;
    line.amount = Money::parse(u"125");
    line.withItems = QStringLiteral("Y");
    line.searchInventory = true;
    line.location = QStringLiteral("179");
    line.wardRequestNumber = QStringLiteral("W100");

    using F = ChargeGrid::Field;
    const DrawnField fields[] = {
        {"LineNumber", F::LineNumber, "", ""},
        {"Price", F::Price, "12.5", "12.5"}, // the ward's amount as its request gives it
        {"Quantity", F::Quantity, "10", "10"},
        {"Amount", F::Amount, "125.00", "125.00"},
        {"AmountTypable", F::AmountTypable, "N", "N"},
        {"InventoryOrPrice", F::InventoryOrPrice, "12.5", "12.50"},
        {"LocationOrWardRequest", F::LocationOrWardRequest, "W100", "W100"},
        {"WardRequest", F::WardRequest, "W100", "W100"},
        {"RoutinePrice", F::RoutinePrice, "", ""},
    };
    const ChargeGrid::Rules inPatient = ChargeGrid::Rules::inPatient({});
    const ChargeGrid::Rules outPatient = ChargeGrid::Rules::outPatient();
    for (const DrawnField &f : fields) {
        EXPECT_EQ(ChargeGrid::text(line, 3, f.field, inPatient), f.inPatient) << f.name;
        EXPECT_EQ(ChargeGrid::text(line, 3, f.field, outPatient), f.outPatient) << f.name;
    }

    // Where each layout keeps the stock location and the ward's request number.
    const auto column = [&line](const ChargeGrid::Rules &rules, int col) {
        return ChargeGrid::text(line, 1, rules.columns.at(col).field, rules);
    };
    EXPECT_EQ(column(inPatient, 11), "W100");
    EXPECT_EQ(column(outPatient, 9), "179");
    EXPECT_EQ(column(outPatient, 10), "12.50");
    EXPECT_EQ(column(outPatient, 12), "W100");

    // A line copied from a package shows its line number, its unit price as plain text in every
    // layout, and neither its amount-typable flag nor its stock location (which its stock still uses).
    line.origin = ChargeLine::Origin::Package;
    EXPECT_EQ(ChargeGrid::text(line, 3, F::LineNumber, inPatient), " 3");
    EXPECT_EQ(column(inPatient, 9), "");
    EXPECT_EQ(column(inPatient, 11), "");
    EXPECT_EQ(column(outPatient, 9), "");
    EXPECT_EQ(column(outPatient, 5), "12.5");
    EXPECT_EQ(column(outPatient, 10), "12.5");
    // Before any department the flags are blank; a new line draws nothing at all.
    const ChargeLine blank;
    for (int col = 0; col < inPatient.columns.size(); ++col) {
        EXPECT_EQ(ChargeGrid::text(blank, 1, inPatient.columns.at(col).field, inPatient), QString()) << col;
    }
}

} // namespace
