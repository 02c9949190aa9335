// Amounts as entered into a money box: what is taken, at what value, and what is refused.
#include "platform/value/AmountEntry.h"

#include "Printers.h"
#include "platform/value/EnteredText.h"

#include <gtest/gtest.h>

TEST(AmountEntry, TakesNonNegativeAmountsWithTwoDecimalsBelowTenMillion)
{
    // Each text is paired with the plain text of the amount it must give, or with nullopt where it
    // must be refused.
    const struct
    {
        const char *text;
        std::optional<const char *> amount;
    } cases[] = {
        {"1500.50", "1500.5"},
        {"0", "0"},
        {"0.00", "0"},
        {" 42.10 ", "42.1"},
        {".5", "0.5"},
        {"1500.", "1500"},
        {"007", "7"},
        {"1,500", "1500"},
        {"1,234,567.89", "1234567.89"},
        {"12,345,678.90", std::nullopt},
        {"9999999.99", "9999999.99"},
        {"9,999,999.99", "9999999.99"},
        {"10000000", std::nullopt},
        {"10,000,000.00", std::nullopt},
        {"9999999999999", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"12.345", std::nullopt},
        {"1,5", std::nullopt},
        {"15,00", std::nullopt},
        {",500", std::nullopt},
        {"1,500,", std::nullopt},
        {"1'000.00", std::nullopt},
        {"1 500", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"\u0661\u0662", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    // Blanks around the text are trimmed, leading zeros and a bare leading or trailing point are
    // taken, and commas must split groups of three after a first group of one to three digits;
    // signs, exponents, other separators and non-ASCII digits are refused, and 9,999,999.99 is the
    // top.
    for (const auto &c : cases) {
        const std::optional<Money> amount = AmountEntry::parse(QString::fromUtf8(c.text));
        if (c.amount) {
            ASSERT_TRUE(amount.has_value()) << '"' << c.text << '"';
            // plainText drops trailing zeros, so "1500.50" reads as "1500.5".
            EXPECT_EQ(amount->plainText(), QString::fromLatin1(*c.amount)) << c.text;
        } else {
            EXPECT_FALSE(amount.has_value()) << '"' << c.text << '"';
        }
    }
}

TEST(AmountEntry, TheRefusalNamesTheBoxAndTheRange)
{
    // The refusal trims the entered text before quoting it.
    EXPECT_EQ(AmountEntry::refusal("Rate A", " -5 "),
              "Rate A: \"-5\" is not an amount. Enter an amount from 0.00 to 9,999,999.99 with at most two decimals.");
}

TEST(EnteredText, BlankMeansOnlyBlanksAndInvisibleCharacters)
{
    // Blank covers whitespace, zero-width characters, the byte order mark, the no-break space and
    // the line separator; any visible character, even a backquote, makes the text filled.
    for (const char *blank : {"", " ", "\t\n", "\u200b", "\ufeff", " \u200b\ufeff\u00a0 ", "\u2028\u200d"}) {
        EXPECT_TRUE(EnteredText::isBlank(QString::fromUtf8(blank))) << blank;
    }
    for (const char *filled : {"A", " \u200bO ", "`", "\u00d1"}) {
        EXPECT_FALSE(EnteredText::isBlank(QString::fromUtf8(filled))) << filled;
    }
}
