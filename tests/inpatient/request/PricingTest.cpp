// Line pricing: exam rates by room class, routine and STAT, fixed and typable rates, quantities,
// fee lines' typed amounts and stock items' selling prices.
#include "RequestFixture.h"
#include "inpatient/ChargeGrid.h"
#include "inpatient/LineLookup.h"
#include "inpatient/LinePricing.h"
#include "platform/value/Format.h"

namespace {

// A routine price as a cell shows it: none when blank.
std::optional<Money> routine(const char *text)
{
    // Blank or whitespace-only text gives no price. Anything else is parsed as a value, so " "
    // behaves like "".
    const QString value = QString::fromLatin1(text);
    return value.trimmed().isEmpty() ? std::optional<Money>() : std::optional<Money>(format::val(value));
}

// A stock item's price as the Price cell draws it, in plain number text or with two decimals.
QString sellingPrice(Money price, bool fixedDecimals)
{
    // The in-patient rules draw plain number text (850), and the out-patient rules draw two
    // decimals (850.00).
    ChargeGrid::Rules rules = fixedDecimals ? ChargeGrid::Rules::outPatient() : ChargeGrid::Rules::inPatient({});
    ChargeLine line;
    line.price = price;
    return ChargeGrid::text(line, 1, ChargeGrid::Field::Price, rules);
}

// A price the type gives, as the Price cell draws it; nullopt when the type leaves it.
std::optional<QString> typePrice(const char *department, const char *type, const char *routinePrice)
{
    // Plain formatting drops trailing zeros, so a STAT price from 1000.00 reads 1250.
    const std::optional<Money> price = LinePricing::typePrice(department, type, routine(routinePrice));
    return price ? std::optional<QString>(format::plain(*price)) : std::nullopt;
}

struct PricingCase
{
    const char *roomClass;
    const char *exam;
    const char *type;
    // The quantity is text, and the test converts it with toInt before computing the amount.
    const char *quantity;
    const char *price; // the Price cell after the Type was chosen
    const char *amount;
};

class PricingTable
    : public RequestTest
    , public ::testing::WithParamInterface<PricingCase>
{
};

} // namespace

TEST_P(PricingTable, ExamLinePricedByRoomClassTypeAndQuantity)
{
    const PricingCase &c = GetParam();
    // The exam's rate depends on the room class within the NU department. The type then turns that
    // rate into the line's price.
    const std::optional<LineLookup::Exam> exam = lookup().exam(c.exam, "NU", c.roomClass);
    ASSERT_TRUE(exam.has_value());
    const Money price = LinePricing::typePrice("NU", c.type, exam->price).value();
    EXPECT_EQ(format::plain(price), c.price);
    EXPECT_EQ(format::fixed2(LinePricing::lineAmount(price, QString::fromLatin1(c.quantity).toInt())), c.amount);
}

// BS01 has a rate for each class: A 5000, B 4500, and D 3500, which times 12 is 42000.00. STAT
// multiplies by 1.25, so TH02's routine 1234.57 becomes 1543.2125. Twelve of those make 18518.55,
// and 999 routine make 1233335.43. A lowercase b prices as B. OPD, X and a blank class price at 0.
INSTANTIATE_TEST_SUITE_P(ClassesTypesQuantities, PricingTable,
                         ::testing::Values(PricingCase {"A", "BS01", "ROUTINE", "1", "5000", "5000.00"},
                                           PricingCase {"B", "BS01", "ROUTINE", "1", "4500", "4500.00"},
                                           PricingCase {"C", "BS01", "STAT", "1", "5000", "5000.00"},
                                           PricingCase {"D", "BS01", "ROUTINE", "12", "3500", "42000.00"},
                                           PricingCase {"E", "BS01", "STAT", "1", "3750", "3750.00"},
                                           PricingCase {"b", "TH02", "STAT", "1", "1543.2125", "1543.21"},
                                           PricingCase {"B", "TH02", "STAT", "12", "1543.2125", "18518.55"},
                                           PricingCase {"B", "TH02", "ROUTINE", "999", "1234.57", "1233335.43"},
                                           PricingCase {"OPD", "BS01", "ROUTINE", "1", "0", "0.00"},
                                           PricingCase {"X", "BS01", "STAT", "3", "0", "0.00"},
                                           PricingCase {"", "RS03", "STAT", "1", "0", "0.00"}));

TEST_F(RequestTest, FixedAndTypableRatesAndUnknownExams)
{
    // A fixed rate makes the amount untypable. RS03's rate is not fixed, and at class C it is
    // 3700.
    EXPECT_FALSE(lookup().exam("BS01", "NU", "B")->amountTypable) << "Fixrate Y";
    EXPECT_TRUE(lookup().exam("RS03", "NU", "B")->amountTypable) << "Fixrate N";
    EXPECT_EQ(lookup().exam("RS03", "NU", "C")->price, Money::fromInteger(3700));
    EXPECT_FALSE(lookup().exam("ZZ99", "NU", "B").has_value());
    EXPECT_FALSE(lookup().exam("BS01", "MD", "B").has_value()) << "exams are searched within their department";
}

TEST_F(RequestTest, TypeRulesByDepartmentAndRoutinePrice)
{
    // STAT adds a quarter only in NU (1000.00 becomes 1250). MD keeps its routine price for either
    // type, and UR gets no type price at all.
    EXPECT_EQ(typePrice("NU", "STAT", "1000.00"), QString("1250"));
    EXPECT_EQ(typePrice("NU", "ROUTINE", "1000.00"), QString("1000"));
    EXPECT_EQ(typePrice("MD", "STAT", "700.00"), QString("700")) << "STAT is for exams only";
    EXPECT_EQ(typePrice("UR", "STAT", "850"), std::nullopt) << "other departments keep their price";
    // Package and ward lines carry no routine price: their price stays as it came. A fee without one
    // is priced 0, its amount being typed.
    EXPECT_EQ(typePrice("NU", "STAT", ""), std::nullopt);
    EXPECT_EQ(typePrice("NU", "ROUTINE", " "), std::nullopt);
    EXPECT_EQ(typePrice("FN", "ROUTINE", ""), QString("0"));
    EXPECT_EQ(typePrice("MD", "STAT", ""), QString("0"));
}

TEST_F(RequestTest, FeeAmountsAreTypedAndStockItemsTakeTheirSellingPrice)
{
    const struct
    {
        const char *typed;
        std::optional<QString> amount;
    } amounts[]
        = {{"1500", "1500.00"},          {"2500.5", "2500.50"},     {"", "0.00"},         {"1,500", "1500.00"},
           {"9999999.99", "9999999.99"}, {"abc", std::nullopt},     {"-5", std::nullopt}, {"10000000", std::nullopt},
           {"12.345", std::nullopt},     {"1'000.00", std::nullopt}};
    for (const auto &a : amounts) {
        const std::optional<Money> typed = LinePricing::typedAmount(QString::fromLatin1(a.typed));
        EXPECT_EQ(typed ? std::optional(format::fixed2(*typed)) : std::nullopt, a.amount) << a.typed;
    }

    // A stock item is found by its code and its location: the kit is stocked at 224, and the
    // tablet at 179.
    const std::optional<LineLookup::StockItem> kit = lookup().stockItem("100234", "224");
    ASSERT_TRUE(kit.has_value());
    EXPECT_EQ(kit->name, "TECHNETIUM-99M KIT");
    EXPECT_EQ(sellingPrice(kit->sellingPrice, false), "850");
    EXPECT_EQ(sellingPrice(kit->sellingPrice, true), "850.00");
    // The amount is the selling price times the quantity: 850 × 10 = 8500.00.
    EXPECT_EQ(format::fixed2(LinePricing::lineAmount(kit->sellingPrice, 10)), "8500.00");
    const std::optional<LineLookup::StockItem> tablet = lookup().stockItem("200111", "179");
    ASSERT_TRUE(tablet.has_value());
    EXPECT_EQ(sellingPrice(tablet->sellingPrice, false), "12.5");
    EXPECT_FALSE(lookup().stockItem("100234", "179").has_value()) << "not stocked at the pharmacy";
    EXPECT_FALSE(lookup().stockItem("999999", "").has_value());
}

TEST_F(RequestTest, QuantitiesAreWholeNumbersFromOneTo999)
{
    EXPECT_EQ(LinePricing::quantity("1"), 1);
    EXPECT_EQ(LinePricing::quantity("12"), 12);
    EXPECT_EQ(LinePricing::quantity("999"), 999);
    EXPECT_EQ(LinePricing::quantity("007"), 7);
    // Leading zeros are accepted, as "007" shows, but a value must fall between 1 and 999 and hold
    // digits only, with no sign, decimal point or letter.
    for (const char *refused : {"", "0", "000", "1000", "1.5", "-2", "2a", "+3"}) {
        EXPECT_EQ(LinePricing::quantity(refused), std::nullopt) << refused;
    }
}

TEST_F(RequestTest, GrossTotalIsTheExactSumOfTheLineAmounts)
{
    const auto gross = [](std::initializer_list<const char *> amounts) {
        ChargeLines lines;
        for (const char *amount : amounts) {
            ChargeLine line;
            // A blank amount adds nothing to the gross.
            line.amount = routine(amount);
            lines.append(line);
        }
        return format::fixed2(lines.gross());
    };
    // 1543.21 + 0.10 + 0.20 + 8500.00 = 10043.51. The gross of an empty list is 0.00.
    EXPECT_EQ(gross({"1543.21", "0.10", "0.20", "", "8500.00"}), "10043.51");
    EXPECT_EQ(gross({}), "0.00");
}
