// Argon2id password hashes: exact text, blanks included; an empty or malformed stored value grants nothing.
#include "hospitaldb/PasswordHash.h"

#include <gtest/gtest.h>

using namespace hospitaldb;

// The clear text has blanks at both ends and a non-ASCII letter. Verification must fail for the
// trimmed text, a case change, one extra trailing blank and an empty string.
TEST(PasswordHashTest, VerifiesOnlyTheExactText)
{
    const QString password = QStringLiteral(" Tarlac 2300 ñ ");
    const QString hash = hashPassword(password, Strength::Minimum);
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    // The stored hash must not carry the clear text in any readable form.
    EXPECT_FALSE(hash.contains(password.trimmed()));
    EXPECT_TRUE(verifyPassword(hash, password));
    for (const QString &other :
         {password.trimmed(), QStringLiteral(" tarlac 2300 ñ "), QStringLiteral(" Tarlac 2300 ñ  "), QString()}) {
        EXPECT_FALSE(verifyPassword(hash, other)) << qPrintable(other);
    }
}

// Two Minimum hashes of one text differ, so each carries its own salt.
TEST(PasswordHashTest, EachHashIsSaltedAndRecordsItsLimits)
{
    const QString fast = hashPassword(QStringLiteral("secret"), Strength::Minimum);
    const QString again = hashPassword(QStringLiteral("secret"), Strength::Minimum);
    const QString interactive = hashPassword(QStringLiteral("secret"));
    EXPECT_NE(fast, again);
    // Splitting "$argon2id$v=19$m=…,t=…,p=…$…" on '$' gives "", "argon2id", "v=19", then the
    // parameters at index 3. This is why section 3 is compared.
    EXPECT_NE(fast.section(QLatin1Char('$'), 3, 3), interactive.section(QLatin1Char('$'), 3, 3)); // m=,t=,p= differ
    EXPECT_TRUE(verifyPassword(fast, QStringLiteral("secret")));
    EXPECT_TRUE(verifyPassword(interactive, QStringLiteral("secret")));
}

TEST(PasswordHashTest, EmptyClearTextOrMalformedStoredValuesGrantNothing)
{
    // The stored values are empty, plain text, a truncated hash string and 200 'x' characters.
    // Each must reject both the right text and an empty one.
    for (const QString &stored : {QString(), QStringLiteral("secret"), QStringLiteral("$argon2id$v=19$garbage"),
                                  QString(200, QLatin1Char('x'))}) {
        EXPECT_FALSE(verifyPassword(stored, QStringLiteral("secret"))) << qPrintable(stored);
        EXPECT_FALSE(verifyPassword(stored, QString())) << qPrintable(stored);
    }
}
