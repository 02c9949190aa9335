// Line pricing: exam rates by room class, routine and STAT, fixed and typable rates, quantities,
// fee lines' typed amounts and stock items' selling prices.
#include "RequestFixture.h"
#include "platform/value/Format.h"
#include "inpatient/LineLookup.h"
#include "inpatient/LinePricing.h"

namespace {

struct PricingCase
{
    const char *roomClass;
    const char *exam;
    const char *type;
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
    const std::optional<LineLookup::Exam> exam = LineLookup::exam(c.exam, "NU", c.roomClass);
    ASSERT_TRUE(exam.has_value());
    const QString routine = format::fixed2(exam->price);
    const QString price = LinePricing::typePrice("NU", c.type, routine).value();
    EXPECT_EQ(price, c.price);
    EXPECT_EQ(LinePricing::lineAmount(price, c.quantity), c.amount);
}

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
    EXPECT_FALSE(LineLookup::exam("BS01", "NU", "B")->amountTypable) << "Fixrate Y";
    EXPECT_TRUE(LineLookup::exam("RS03", "NU", "B")->amountTypable) << "Fixrate N";
    EXPECT_EQ(LineLookup::exam("RS03", "NU", "C")->price, Money::fromInteger(3700));
    EXPECT_FALSE(LineLookup::exam("ZZ99", "NU", "B").has_value());
    EXPECT_FALSE(LineLookup::exam("BS01", "MD", "B").has_value()) << "exams are searched within their department";
}

TEST_F(RequestTest, TypeRulesByDepartmentAndRoutinePrice)
{
    EXPECT_EQ(LinePricing::typePrice("NU", "STAT", "1000.00"), QString("1250"));
    EXPECT_EQ(LinePricing::typePrice("NU", "ROUTINE", "1000.00"), QString("1000"));
    EXPECT_EQ(LinePricing::typePrice("MD", "STAT", "700.00"), QString("700")) << "STAT is for exams only";
    EXPECT_EQ(LinePricing::typePrice("UR", "STAT", "850"), std::nullopt) << "other departments keep their price";
    // Package, ward and fee lines carry no routine price: their price stays as it came.
    EXPECT_EQ(LinePricing::typePrice("NU", "STAT", ""), std::nullopt);
    EXPECT_EQ(LinePricing::typePrice("NU", "ROUTINE", " "), std::nullopt);
    EXPECT_EQ(LinePricing::typePrice("FN", "ROUTINE", ""), std::nullopt);
}

TEST_F(RequestTest, FeeAmountsAreTypedAndStockItemsTakeTheirSellingPrice)
{
    const struct
    {
        const char *typed;
        std::optional<QString> amount;
    } amounts[] = {{"1500", "1500.00"},        {"2500.5", "2500.50"}, {"", "0.00"},
                   {"1,500", "1500.00"},       {"9999999.99", "9999999.99"},
                   {"abc", std::nullopt},      {"-5", std::nullopt},  {"10000000", std::nullopt},
                   {"12.345", std::nullopt},   {"1'000.00", std::nullopt}};
    for (const auto &a : amounts) {
        EXPECT_EQ(LinePricing::typedAmount(QString::fromLatin1(a.typed)), a.amount) << a.typed;
    }

    const std::optional<LineLookup::StockItem> kit = LineLookup::stockItem("100234", "224");
    ASSERT_TRUE(kit.has_value());
    EXPECT_EQ(kit->name, "TECHNETIUM-99M KIT");
    EXPECT_EQ(LinePricing::sellingPrice(kit->sellingPrice, false), "850");
    EXPECT_EQ(LinePricing::sellingPrice(kit->sellingPrice, true), "850.00");
    EXPECT_EQ(LinePricing::lineAmount("850", "10"), "8500.00");
    const std::optional<LineLookup::StockItem> tablet = LineLookup::stockItem("200111", "179");
    ASSERT_TRUE(tablet.has_value());
    EXPECT_EQ(LinePricing::sellingPrice(tablet->sellingPrice, false), "12.5");
    EXPECT_FALSE(LineLookup::stockItem("100234", "179").has_value()) << "not stocked at the pharmacy";
    EXPECT_FALSE(LineLookup::stockItem("999999", "").has_value());
}

TEST_F(RequestTest, QuantitiesAreWholeNumbersFromOneTo999)
{
    EXPECT_EQ(LinePricing::quantity("1"), 1);
    EXPECT_EQ(LinePricing::quantity("12"), 12);
    EXPECT_EQ(LinePricing::quantity("999"), 999);
    EXPECT_EQ(LinePricing::quantity("007"), 7);
    for (const char *refused : {"", "0", "000", "1000", "1.5", "-2", "2a", "+3"}) {
        EXPECT_EQ(LinePricing::quantity(refused), std::nullopt) << refused;
    }
}

TEST_F(RequestTest, GrossTotalIsTheExactSumOfTheLineAmounts)
{
    EXPECT_EQ(LinePricing::grossTotal({"1543.21", "0.10", "0.20", "", "8500.00"}), "10043.51");
    EXPECT_EQ(LinePricing::grossTotal({}), "0.00");
}
