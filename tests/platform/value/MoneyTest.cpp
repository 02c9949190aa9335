// Money: parsing, exact products, rounded quotients and plain text.
#include "Printers.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

// Parsing gives a count of millionths: up to six decimals, an optional sign, commas between groups
// of three and blanks around are taken, within the range of qint64 millionths.
TEST(Money, ParsesSignsSeparatorsAndUpToSixDecimals)
{
    const struct
    {
        const char *text;
        qint64 micros;
    } cases[] = {
        {"1234.5", 1234500000},
        {"-0.25", -250000},
        {"1,234.57", 1234570000},
        {" 12 ", 12000000},
        {"+3", 3000000},
        {".5", 500000},
        {"5.", 5000000},
        {"0.000001", 1},
        {"1,000,000", 1000000000000},
        {"-0", 0},
        {"9223372036854.775807", std::numeric_limits<qint64>::max()},
    };
    for (const auto &c : cases) {
        const auto parsed = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->micros(), c.micros) << c.text;
    }
    // Refused: seven decimals, doubled or misplaced commas, a comma after the point, exponents,
    // inner spaces, and 9223372036855, which lies above the largest value 9223372036854.775807.
    for (const char *bad : {"", " ", "abc", "-", ".", "1.2345678", "1,,234", ",123", "123,", "1.2.3", "--1", "1e3",
                            "12 34", "1.5,0", "12abc", "9223372036855", "-9223372036854.775809"}) {
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

TEST(Money, ProductIsExactAndRoundsHalfAwayFromZero)
{
    const struct
    {
        // A product is exact, then rounded to millionths half away from zero: 0.000001 × 0.5 =
        // 0.0000005 becomes 0.000001, its negative becomes -0.000001, and 0.000001 × 0.4 gives 0.
        const char *a, *b, *product;
    } cases[] = {
        {"1234.57", "1.25", "1543.2125"},
        {"1500", "1.25", "1875"},
        {"-1234.57", "1.25", "-1543.2125"},
        {"0.000001", "0.5", "0.000001"},
        {"-0.000001", "0.5", "-0.000001"},
        {"0.000001", "0.4", "0"},
        {"0", "1.25", "0"},
        {"-2", "-3.5", "7"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(money(c.a).times(money(c.b)), money(c.product)) << c.a << " x " << c.b;
    }
    // An integer factor multiplies directly, without a Money for it.
    EXPECT_EQ(money("12.5") * 3, money("37.5"));
}

TEST(Money, QuotientRoundsToSixPlacesHalfAwayFromZero)
{
    const struct
    {
        const char *a, *b, *quotient;
    } cases[] = {
        {"10", "3", "3.333333"},
        {"20", "3", "6.666667"},
        {"-20", "3", "-6.666667"},
        {"20", "-3", "-6.666667"},
        {"1", "8", "0.125"},
        {"0.000005", "10", "0.000001"},
        {"-0.000005", "10", "-0.000001"},
        {"1543.2125", "2", "771.60625"},
    };
    for (const auto &c : cases) {
        // 20/3 = 6.6666666… rounds up to 6.666667 whatever the signs, and 0.000005/10 = 0.0000005
        // rounds away from zero to 0.000001.
        EXPECT_EQ(money(c.a).dividedBy(money(c.b)), money(c.quotient)) << c.a << " / " << c.b;
    }
    EXPECT_EQ(money("1000").dividedBy(qint64(3)), money("333.333333"));
    EXPECT_EQ(money("2000").dividedBy(qint64(-3)), money("-666.666667"));
    // Dividing by an integer rounds the same way: 0.0000025 becomes 0.000003.
    EXPECT_EQ(money("0.000005").dividedBy(qint64(2)), money("0.000003"));
}

TEST(Money, DivisionByZeroAndOverflowAreReported)
{
    // A zero divisor, whether Money or integer, throws std::domain_error.
    EXPECT_THROW(money("1").dividedBy(Money()), std::domain_error);
    EXPECT_THROW(money("1").dividedBy(qint64(0)), std::domain_error);
    // 9000000000000 × 2 passes the largest value, about 9223372036854.78, so it throws
    // std::overflow_error; dividing by 0.5 doubles the value in the same way.
    EXPECT_THROW(money("9000000000000").times(money("2")), std::overflow_error);
    EXPECT_THROW(money("9000000000000").dividedBy(money("0.5")), std::overflow_error);
    // Rounding the largest value to whole units gives 9223372036855, which is out of range, so it
    // throws.
    EXPECT_THROW(Money::fromMicros(std::numeric_limits<qint64>::max()).rounded(0), std::overflow_error);

    // Sums, differences, products and negation never wrap or saturate.
    const Money largest = Money::fromMicros(std::numeric_limits<qint64>::max());
    const Money smallest = Money::fromMicros(std::numeric_limits<qint64>::min());
    const Money cent = money("0.000001");
    EXPECT_THROW(largest + cent, std::overflow_error);
    EXPECT_THROW(smallest - cent, std::overflow_error);
    EXPECT_THROW(-smallest, std::overflow_error);
    EXPECT_THROW(money("9223372036854") * 2, std::overflow_error);
    EXPECT_THROW(Money::fromInteger(9300000000000), std::overflow_error);
    Money total = largest;
    // A failed += throws and leaves the total as it was.
    EXPECT_THROW(total += cent, std::overflow_error);
    EXPECT_EQ(total, largest);
    EXPECT_EQ(largest - cent + cent, largest);
    // 9999999.99 × 999 = 9989999990.01 fits in range, so the product stays exact.
    EXPECT_EQ(money("9999999.99") * 999, money("9989999990.01"));
}

TEST(Money, RoundsToPlacesHalfAwayFromZero)
{
    const struct
    {
        const char *value;
        int places;
        const char *expected;
    } cases[] = {
        {"2.345", 2, "2.35"},        {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"},
        {"1.005", 2, "1.01"},        {"0.125", 2, "0.13"},   {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},           {"2.4999", 0, "2"},     {"1.234567", 6, "1.234567"},
        {"1.234567", 9, "1.234567"}, {"0.5", -1, "1"},
    };
    // Places above six change nothing, a count below zero rounded 0.5 to 1 just as zero places
    // does, and 1.005 to two places gives 1.01 because the value is held exactly in millionths.
    for (const auto &c : cases) {
        EXPECT_EQ(money(c.value).rounded(c.places), money(c.expected)) << c.value << " to " << c.places;
    }
}

TEST(Money, PlainTextHasNoSeparatorsNorTrailingZeros)
{
    const struct
    {
        qint64 micros;
        const char *text;
    } cases[] = {
        {1500000000, "1500"},
        {2500000, "2.5"},
        {1543212500, "1543.2125"},
        {-250000, "-0.25"},
        {0, "0"},
        {1, "0.000001"},
        {-1000000, "-1"},
        {std::numeric_limits<qint64>::min(), "-9223372036854.775808"},
    };
    for (const auto &c : cases) {
        // The smallest value prints its full negative magnitude, -9223372036854.775808, with no
        // separators.
        EXPECT_EQ(Money::fromMicros(c.micros).plainText(), QString::fromLatin1(c.text));
    }
}

TEST(Money, LargeSumsStayExact)
{
    Money total;
    // 100000 additions of 0.01 give exactly 1000, with no drift.
    for (int i = 0; i < 100000; ++i) {
        total += money("0.01");
    }
    EXPECT_EQ(total, money("1000"));

    Money big;
    for (int i = 0; i < 1000; ++i) {
        // Summing 999999999.99 a thousand times stays exact at 999999999990.
        big += money("999999999.99");
    }
    EXPECT_EQ(big, money("999999999990"));
    EXPECT_EQ(big - money("0.01"), money("999999999989.99"));
}
