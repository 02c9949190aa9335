// Stored forms of values by column type, and the conversion functions procedure bodies use.
#include "hospitaldb/StorageForm.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ResultSet.h"
#include "hospitaldb/ScalarFunctions.h"
#include "hospitaldb/ServerClock.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/Statement.h"
#include "hospitaldb/TextBlocks.h"
#include "platform/db/Connection.h"
#include "support/TestDataFolder.h"

#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace {

using hospitaldb::ColumnType;

// The one moment most cases expect, 14:07:09 on 5 December 2026, written month first as
// "12/05/2026 02:07:09 PM" in the program's own texts and "2026-12-05 14:07:09" in stored form.
const QDateTime When = QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9));

// Declarations match whatever their letter case and whatever size they carry ("varchar(20)",
// "DECIMAL(12,2)"); DECIMAL and NUMERIC count as Money, "date" as DateTime, and an empty
// declaration as Unknown.
TEST(StorageForm, columnTypesFromDeclarations)
{
    const QList<std::pair<const char *, ColumnType>> cases {
        {"TEXT", ColumnType::Text},         {"varchar(20)", ColumnType::Text},    {"CHAR(1)", ColumnType::Text},
        {"INT", ColumnType::Integer},       {"smallint", ColumnType::Integer},    {"INTEGER", ColumnType::Integer},
        {"MONEY", ColumnType::Money},       {"DECIMAL(12,2)", ColumnType::Money}, {"NUMERIC", ColumnType::Money},
        {"DATETIME", ColumnType::DateTime}, {"date", ColumnType::DateTime},       {"BIT", ColumnType::Bit},
        {"", ColumnType::Unknown},
    };
    for (const auto &[declared, type] : cases) {
        // The declaration is streamed after a failure so the failing case can be told apart.
        EXPECT_EQ(hospitaldb::columnTypeFromDeclaration(QLatin1String(declared)), type) << declared;
    }
}

// Each case goes through toStored for its column type and then back through toValue, so both the
// stored form and the value read from it are checked.
TEST(StorageForm, writesAndReadsBackEachType)
{
    struct Case
    {
        Value written;
        ColumnType type;
        QVariant stored;
        Value read;
    };
    // Money is kept as a count of millionths: 1543.2125 × 1,000,000 = 1,543,212,500, and the
    // integer 15 is stored as 15,000,000.
    const Money price = *Money::parse(u"1543.2125");
    // An empty text stores as 0 in a Money column but as null in a DateTime column, and a null
    // value stays null in either; "3.00" fits an Integer column as 3.
    const QList<Case> cases {
        {QStringLiteral("1,543.2125"), ColumnType::Money, qlonglong(1543212500), Value(price)},
        {Value(price), ColumnType::Money, qlonglong(1543212500), Value(price)},
        {Value(15), ColumnType::Money, qlonglong(15000000), Value(Money::fromInteger(15))},
        {QStringLiteral(""), ColumnType::Money, qlonglong(0), Value(Money())},
        {QStringLiteral("12/05/2026 02:07:09 PM"), ColumnType::DateTime, QStringLiteral("2026-12-05 14:07:09"),
         Value(When)},
        {QStringLiteral("12/5/2026"), ColumnType::DateTime, QStringLiteral("2026-12-05 00:00:00"),
         Value(QDateTime(QDate(2026, 12, 5), QTime(0, 0)))},
        // The stock card's 24-hour form, and hours it cannot hold read by the general reader.
        {QStringLiteral("12/05/2026 14:07"), ColumnType::DateTime, QStringLiteral("2026-12-05 14:07:00"),
         Value(QDateTime(QDate(2026, 12, 5), QTime(14, 7)))},
        {QStringLiteral("12/05/2026 02:07 PM"), ColumnType::DateTime, QStringLiteral("2026-12-05 14:07:00"),
         Value(QDateTime(QDate(2026, 12, 5), QTime(14, 7)))},
        {Value(When), ColumnType::DateTime, QStringLiteral("2026-12-05 14:07:09"), Value(When)},
        {QStringLiteral(""), ColumnType::DateTime, QVariant(), Value()},
        {QStringLiteral("True"), ColumnType::Bit, qlonglong(1), Value(true)},
        {Value(false), ColumnType::Bit, qlonglong(0), Value(false)},
        {QStringLiteral("3.00"), ColumnType::Integer, qlonglong(3), Value(qint64(3))},
        {Value(7), ColumnType::Text, QStringLiteral("7"), Value(QStringLiteral("7"))},
        {QStringLiteral("O'Neil"), ColumnType::Text, QStringLiteral("O'Neil"), Value(QStringLiteral("O'Neil"))},
        {Value(), ColumnType::Money, QVariant(), Value()},
        // An expression's value keeps its own kind; ISO date text reads as a date.
        {Value(price), ColumnType::Unknown, qlonglong(1543212500), Value(qint64(1543212500))},
        {Value(When), ColumnType::Unknown, QStringLiteral("2026-12-05 14:07:09"), Value(When)},
    };
    for (const Case &c : cases) {
        // Streaming written.toString() marks which case failed, since several cases share a type.
        const QVariant stored = hospitaldb::toStored(c.written, c.type);
        EXPECT_EQ(stored, c.stored) << c.written.toString().toStdString();
        EXPECT_EQ(hospitaldb::toValue(stored, c.type), c.read) << c.written.toString().toStdString();
    }
}

// A DateTime column reads ISO text with or without a time, with surrounding spaces, with a T, or
// in the month-first form; text that is no real day or hour comes back as the same text rather
// than failing.
TEST(StorageForm, readsDateTextsInEveryStoredShape)
{
    struct Case
    {
        QString stored;
        ColumnType type;
        Value read;
    };
    // For an Unknown column only text with a time is a date: seconds may be left out
    // (When.addSecs(-9) is 14:07:00) and milliseconds added, but a one-digit second, a trailing
    // dot or dotted times stay text.
    const QList<Case> cases {
        {QStringLiteral("2026-12-05 14:07:09"), ColumnType::DateTime, Value(When)},
        {QStringLiteral("2026-12-05"), ColumnType::DateTime, Value(QDateTime(QDate(2026, 12, 5), QTime(0, 0)))},
        {QStringLiteral(" 2026-12-05 14:07:09 "), ColumnType::DateTime, Value(When)},
        {QStringLiteral("2026-12-05T14:07:09"), ColumnType::DateTime, Value(When)},
        {QStringLiteral("12/05/2026 02:07:09 PM"), ColumnType::DateTime, Value(When)},
        // Not a day of the calendar: the text as it is.
        {QStringLiteral("2026-02-30 10:00:00"), ColumnType::DateTime, Value(QStringLiteral("2026-02-30 10:00:00"))},
        {QStringLiteral("2026-12-05 25:00:00"), ColumnType::DateTime, Value(QStringLiteral("2026-12-05 25:00:00"))},
        // A letter (or a sign below the digits) among the digits: not a date, whichever pair it falls in.
        {QStringLiteral("2026-1O-05 10:00:00"), ColumnType::DateTime, Value(QStringLiteral("2026-1O-05 10:00:00"))},
        {QStringLiteral("2O26-12-05"), ColumnType::DateTime, Value(QStringLiteral("2O26-12-05"))},
        {QStringLiteral("2026-12-05 1O:00:00"), ColumnType::DateTime, Value(QStringLiteral("2026-12-05 1O:00:00"))},
        {QStringLiteral("2026-12-0/ 10:00:00"), ColumnType::DateTime, Value(QStringLiteral("2026-12-0/ 10:00:00"))},
        {QStringLiteral("2026-12-05 10:00:0a"), ColumnType::Unknown, Value(QStringLiteral("2026-12-05 10:00:0a"))},
        // An expression's text is a date only with its time.
        {QStringLiteral("2026-12-05 14:07:09"), ColumnType::Unknown, Value(When)},
        {QStringLiteral("2026-12-05"), ColumnType::Unknown, Value(QStringLiteral("2026-12-05"))},
        {QStringLiteral("2026-12-05 x"), ColumnType::Unknown, Value(QStringLiteral("2026-12-05 x"))},
        {QStringLiteral("2026-12-05 14:07"), ColumnType::Unknown, Value(When.addSecs(-9))},
        {QStringLiteral("2026-12-05T14:07:09.250"), ColumnType::Unknown, Value(When.addMSecs(250))},
        {QStringLiteral("2026-12-05 14:07:9"), ColumnType::Unknown, Value(QStringLiteral("2026-12-05 14:07:9"))},
        {QStringLiteral("2026-12-05 14:07:09."), ColumnType::Unknown, Value(QStringLiteral("2026-12-05 14:07:09."))},
        {QStringLiteral("2026-12-05 14.07.09"), ColumnType::Unknown, Value(QStringLiteral("2026-12-05 14.07.09"))},
    };
    // Every shape is read twice, from a QString and from the UTF-8 bytes the engine hands over,
    // and both reads must agree with the expected value.
    for (const Case &c : cases) {
        EXPECT_EQ(hospitaldb::toValue(c.stored, c.type), c.read) << c.stored.toStdString();
        // Read from the engine's bytes, the same.
        EXPECT_EQ(hospitaldb::utf8ToValue(c.stored.toUtf8(), c.type), c.read) << c.stored.toStdString();
    }
}

// Texts read from the engine's bytes read as the same texts converted from them would.
TEST(StorageForm, readsTheEnginesBytesAsTheirTexts)
{
    // The cases cover every column type, a null text, non-ASCII letters in plain and money-shaped
    // text, and a non-ASCII letter placed where a date's digit or separator would be.
    const QList<std::pair<QString, ColumnType>> cases {
        {QStringLiteral("M"), ColumnType::Text},
        {QStringLiteral("Y"), ColumnType::Bit},
        {QStringLiteral("7"), ColumnType::Integer},
        {QStringLiteral("7"), ColumnType::Money},
        {QStringLiteral("7"), ColumnType::DateTime},
        {QStringLiteral("A"), ColumnType::Unknown},
        {QString(), ColumnType::Text},
        {QStringLiteral("\u00d1"), ColumnType::Text},
        {QStringLiteral("PE\u00d1A"), ColumnType::Text},
        {QStringLiteral("1,543.50"), ColumnType::Money},
        // A letter beyond ASCII where a separator or digit would stand: no date.
        {QStringLiteral("2026-12-05 14:07\u00e99"), ColumnType::Unknown},
        {QStringLiteral("2026-12-05 14:07\u00e99"), ColumnType::DateTime},
        {QStringLiteral("2026-12-\u00e9"), ColumnType::DateTime},
        {QStringLiteral("\u00e9026-12-05 14:07:09"), ColumnType::Unknown},
    };
    // One TextBlocks is shared by every case, so each later case is decoded into blocks already
    // used by the cases before it.
    hospitaldb::TextBlocks blocks;
    for (const auto &[text, type] : cases) {
        EXPECT_EQ(hospitaldb::utf8ToValue(text.toUtf8(), type), hospitaldb::textToValue(text, type))
            << text.toStdString();
        // Decoding into shared blocks must give the same value as decoding without them.
        EXPECT_EQ(hospitaldb::utf8ToValue(text.toUtf8(), type, &blocks), hospitaldb::textToValue(text, type))
            << text.toStdString();
    }
    // A shared one-character text is still a text of its own to change.
    QString code = hospitaldb::utf8ToValue("F", ColumnType::Text).toString();
    // Changing the copy must leave the next decoding of "F" as "F", so a one-character text is
    // never written through into a form other reads share.
    code[0] = QLatin1Char('M');
    EXPECT_EQ(hospitaldb::utf8ToValue("F", ColumnType::Text), Value(QStringLiteral("F")));
}

// Texts decoded into shared blocks read as QString::fromUtf8 reads the same bytes, and each behaves as a
// text of its own: changed, kept or dropped without touching the others, outliving the blocks.
TEST(TextBlocks, textsReadAsDecodedAndStayIndependent)
{
    // The inputs include multi-byte letters, an emoji, a sequence cut short, invalid bytes,
    // byte-order marks in the middle and at the start, an empty text and 300 bytes, which is
    // longer than one shared text holds.
    const QList<QByteArray> bytes {
        "SANTOS",
        "DELA CRUZ, MA. LOURDES",
        QStringLiteral("PE\u00d1A").toUtf8(),
        QStringLiteral("ABCDEFGH\u00d1IJKLMNOP\U0001F600").toUtf8(),
        "ABCDEFGH\xc3", // cut short after eight ASCII bytes
        "\xff\xfe bad bytes",
        "A\xef\xbb\xbf",
        "",
        QByteArray(300, 'L'), // longer than a shared text
        "\xef\xbb\xbfmarked",
    };
    // texts is declared outside the block so that it outlives blocks, which is destroyed at the
    // closing brace before any text is checked.
    QStringList texts;
    {
        hospitaldb::TextBlocks blocks;
        // Enough texts to fill several blocks.
        for (int round = 0; round < 200; ++round) {
            for (const QByteArray &utf8 : bytes) {
                texts << blocks.text(utf8);
            }
        }
    }
    // 200 rounds of 10 inputs give 2000 texts.
    ASSERT_EQ(texts.size(), 200 * bytes.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // i % bytes.size() maps each text back to its input, as the rounds repeat the inputs in
        // order.
        const QString expected = QString::fromUtf8(bytes[i % bytes.size()]);
        ASSERT_EQ(texts[i], expected) << i;
        // An empty input must come back null or non-null exactly as QString::fromUtf8 gives it.
        EXPECT_EQ(texts[i].isNull(), expected.isNull());
        // Ends in a NUL, as a text handed to a C function must.
        ASSERT_EQ(texts[i].utf16()[texts[i].size()], 0) << i;
    }
    // A change to one text, shared or the last of its block, leaves every other as it was.
    texts[0].append(QStringLiteral(" JR."));
    // Each of the first three texts is changed in a different way: appended to, written in place,
    // prepended to.
    texts[1][0] = QLatin1Char('d');
    texts[2].prepend(QLatin1Char('X'));
    EXPECT_EQ(texts[0], QStringLiteral("SANTOS JR."));
    EXPECT_EQ(texts[1], QStringLiteral("dELA CRUZ, MA. LOURDES"));
    EXPECT_EQ(texts[2], QStringLiteral("XPE\u00d1A"));
    // texts[bytes.size()] is "SANTOS" from the second round, decoded from the same input as the
    // text just appended to.
    EXPECT_EQ(texts[bytes.size()], QStringLiteral("SANTOS"));
    // texts[3] follows the prepended text and must be untouched by it.
    EXPECT_EQ(texts[3], QString::fromUtf8(bytes[3]));
    // texts[8] is the 300-byte input, decoded outside the shared blocks.
    EXPECT_EQ(texts[8], QString(300, QLatin1Char('L')));
    // The last text of its block, changed in place where the others lay.
    QString last = texts.takeLast();
    texts.clear();
    last.append(QStringLiteral("-appended"));
    last.prepend(QStringLiteral("prepended-"));
    EXPECT_EQ(last, QStringLiteral("prepended-marked-appended"));
}

// A stored time is the wall clock as written: in a zone with a clock change, a time the change skips or
// repeats still reads as that time and writes back as the same text.
TEST(StorageForm, storedTimesKeepTheirWallClockInAZoneWithClockChanges)
{
    // The optional tells an unset TZ from a set one, so the restore at the end can unset it rather
    // than leave it empty.
    const std::optional<QByteArray> zone
        = qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    qputenv("TZ", "America/New_York");
    // tzset makes the C library pick up the new TZ; without it the zone change would not take
    // effect.
    tzset();
    // In New York 02:30 on 8 March 2026 falls in the hour skipped when clocks go forward and 01:30
    // on 1 November in the hour repeated; midnight of the change day is an ordinary time kept for
    // contrast.
    for (const char *text : {"2026-03-08 02:30:00", "2026-11-01 01:30:00", "2026-03-08 00:00:00"}) {
        SCOPED_TRACE(text);
        const Value read = hospitaldb::toValue(QString::fromLatin1(text), ColumnType::DateTime);
        EXPECT_EQ(read.type(), Value::Type::DateTime);
        EXPECT_EQ(hospitaldb::toStored(read, ColumnType::DateTime), QString::fromLatin1(text));
    }
    // Shown to the user, month and day drop their leading zeros and the hour uses the 12-hour
    // clock.
    EXPECT_EQ(hospitaldb::toValue(QStringLiteral("2026-03-08 02:30:00"), ColumnType::DateTime).toString(),
              QStringLiteral("3/8/2026 2:30:00 AM"));
    // The former TZ is restored and tzset called again, so later tests run in the zone they
    // started with.
    if (zone) {
        qputenv("TZ", *zone);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

// Writing is strict where reading is lenient: month 13, hour 24, "1.5" for an Integer column, a
// date as Money or a number as a date all throw EngineError.
TEST(StorageForm, refusesValuesThatDoNotFit)
{
    const QList<std::pair<Value, ColumnType>> cases {
        {QStringLiteral("abc"), ColumnType::Money},
        {QStringLiteral("32/13/2026"), ColumnType::DateTime},
        {QStringLiteral("maybe"), ColumnType::Bit},
        {QStringLiteral("1.5"), ColumnType::Integer},
        {Value(When), ColumnType::Money},
        {Value(3), ColumnType::DateTime},
        {QStringLiteral("13/05/2026 14:07"), ColumnType::DateTime},
        {QStringLiteral("12/05/2026 24:00"), ColumnType::DateTime},
    };
    for (const auto &[value, type] : cases) {
        EXPECT_THROW(hospitaldb::toStored(value, type), hospitaldb::EngineError) << value.toString().toStdString();
    }
}

class SqlFunctions : public ::testing::Test
{
protected:
    // select prefixes SELECT to the expression and runs it through the folder's scalar query.
    Value select(const QString &expression) { return folder.scalar(QStringLiteral("SELECT ") + expression); }
    TestDataFolder folder;
};

TEST_F(SqlFunctions, convertTheProgramsTextsForProcedureBodies)
{
    // to_money scales text by a million ("2.5" gives 2,500,000) and treats an empty text as 0; an
    // integer argument is taken as already scaled, while 0.1 becomes 100,000; to_date of an empty
    // text gives null.
    const QList<std::pair<const char *, Value>> cases {
        {"to_money('1,500.00')", Value(qint64(1500000000))},
        {"to_money('2.5')", Value(qint64(2500000))},
        {"to_money('')", Value(qint64(0))},
        {"to_money(1500000000)", Value(qint64(1500000000))},
        {"to_money(0.1)", Value(qint64(100000))},
        {"to_money(NULL)", Value()},
        {"to_date('12/05/2026 02:07:09 PM')", Value(When)},
        {"to_date('2026-12-05')", Value(QDateTime(QDate(2026, 12, 5), QTime(0, 0)))},
        {"to_date('')", Value()},
        {"getdate()", Value(TestDataFolder::serverTime())},
        {"date(getdate())", Value(QStringLiteral("2026-12-05"))},
    };
    for (const auto &[expression, expected] : cases) {
        EXPECT_EQ(select(QLatin1String(expression)), expected) << expression;
    }
    // Text that is no amount or no date raises EngineError inside the query.
    EXPECT_THROW(select(QStringLiteral("to_money('ten')")), hospitaldb::EngineError);
    EXPECT_THROW(select(QStringLiteral("to_date('never')")), hospitaldb::EngineError);
}

TEST_F(SqlFunctions, theServerClockMovesOnlyWhenTold)
{
    // Pinning the clock one day past the folder's server time shows GETDATE, in capitals too,
    // follows the fixed clock.
    const QDateTime later = TestDataFolder::serverTime().addDays(1);
    hospitaldb::ServerClock::setFixed(later);
    EXPECT_EQ(select(QStringLiteral("GETDATE()")), Value(later));
    hospitaldb::ServerClock::useMachineTime();
    EXPECT_FALSE(hospitaldb::ServerClock::isFixed());
    // Back on machine time, GETDATE is allowed five seconds of drift for a slow run.
    EXPECT_LE(qAbs(select(QStringLiteral("getdate()")).toDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(SqlFunctions, aDatabasesOwnFunctionIsCalledByItsThreePartName)
{
    // fn_ZzConsent is registered under LABORATORY with one argument; it answers "Y" for "A1" and
    // null otherwise, which the query's ISNULL turns into an empty text.
    hospitaldb::ScalarFunctions::add(
        QStringLiteral("LABORATORY"), QStringLiteral("fn_ZzConsent"), 1, [](sqlite3 *, const QList<Value> &arguments) {
            return arguments[0].toString() == QLatin1String("A1") ? Value(QStringLiteral("Y")) : Value();
        });
    // A fresh db::Connection opened after the registration must already see the function.
    db::Connection connection(folder.path());
    const QString sql = QStringLiteral("SELECT ISNULL(LABORATORY.DBO.fn_ZzConsent(?),'') AS CancelBilled");
    EXPECT_EQ(connection.open(sql, {QStringLiteral("A1")}).field(QStringLiteral("CancelBilled")),
              Value(QStringLiteral("Y")));
    EXPECT_EQ(connection.open(sql, {QStringLiteral("B2")}).field(QStringLiteral("CancelBilled")),
              Value(QStringLiteral("")));
}

TEST_F(SqlFunctions, theLaboratoryConsentsOnlyForItsAdmissions)
{
    // One consent row is written for admission A1 in the LABORATORY database's tbLabCancelBilled.
    folder.insert(QStringLiteral("LABORATORY..tbLabCancelBilled"),
                  {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("ConsentDate"), Value(When)}});
    const QString sql = QStringLiteral("SELECT ISNULL(LABORATORY.DBO.fn_LabCanCancelBilled(?),'') AS CancelBilled");
    // " a1 " also answers "Y", so the admission number is matched after trimming and whatever its
    // letter case; an unknown or empty number answers an empty text.
    const QList<std::pair<const char *, const char *>> cases {{"A1", "Y"}, {" a1 ", "Y"}, {"B2", ""}, {"", ""}};
    for (const auto &[idNum, answer] : cases) {
        EXPECT_EQ(folder.connection().open(sql, {QString::fromLatin1(idNum)}).field(QStringLiteral("CancelBilled")),
                  Value(QString::fromLatin1(answer)))
            << idNum;
    }
}

} // namespace
