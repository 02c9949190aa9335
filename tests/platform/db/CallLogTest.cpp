// The call log: what each call sent, in order, with its origin, and the call text it renders.
#include "platform/db/CallLog.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OriginScope.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

using Kind = db::CallLogEntry::Kind;

// The cases show the rendering rules: a call is its name, then a space, then the values joined by
// commas, or the bare name when there are none. Text is single-quoted with inner quotes left as
// they are ('O'Neil'), null is NULL, numbers and money are bare, true is 1, and a date is quoted
// as MM/dd/yyyy hh:mm:ss AM/PM.
TEST(CallLogText, rendersTheCallTextsOfTheProgram)
{
    struct Case
    {
        db::CallLogEntry entry;
        const char *text;
    };
    // In the last case the two ? placeholders are filled in order, while the '?' inside a quoted
    // literal is left alone.
    const QList<Case> cases {
        {{db::Origin::Program, Kind::Call, QStringLiteral("sp_X"), {QStringLiteral("a"), QStringLiteral("b")}},
         "sp_X 'a','b'"},
        {{db::Origin::Program, Kind::Call, QStringLiteral("sp_Nuclear_IncRefNum"), {}}, "sp_Nuclear_IncRefNum"},
        {{db::Origin::Program, Kind::Call, QStringLiteral("STATION..sp_Get_AdmPackages"), {Value(11)}},
         "STATION..sp_Get_AdmPackages 11"},
        {{db::Origin::Program,
          Kind::Call,
          QStringLiteral("sp_Y"),
          {QStringLiteral(""), Value(), QStringLiteral("O'Neil")}},
         "sp_Y '',NULL,'O'Neil'"},
        {{db::Origin::Program,
          Kind::Call,
          QStringLiteral("sp_Z"),
          {Value(*Money::parse(u"1543.2125")), Value(TestDataFolder::serverTime()), Value(true)}},
         "sp_Z 1543.2125,'12/05/2026 02:07:09 PM',1"},
        // An amount the call text writes as text travels as money and renders quoted, a reversal too.
        {{db::Origin::Program,
          Kind::Call,
          QStringLiteral("sp_addbill"),
          {Value::quotedAmount(Money::fromInteger(1500)), Value::quotedAmount(-*Money::parse(u"91.5"))}},
         "sp_addbill '1500','-91.5'"},
        {{db::Origin::Program,
          Kind::Statement,
          QStringLiteral("SELECT * FROM t WHERE a = ? AND b = '?' AND c = ?"),
          {QStringLiteral("x"), Value(5)}},
         "SELECT * FROM t WHERE a = 'x' AND b = '?' AND c = 5"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.entry.text().toStdString(), c.text);
    }
}

class CallLogTest : public ::testing::Test
{
protected:
    // instance() returns one log that every test in the process shares, so the tests clear it when
    // they finish.
    db::CallLog &log() { return db::CallLog::instance(); }
    TestDataFolder folder;
};

TEST_F(CallLogTest, recordsEveryCallInOrderWithItsOrigin)
{
    db::Connection &db = folder.connection();
    // No OriginScope is active here, so entry 0 takes the Program origin.
    db.call(QStringLiteral("sp_Nuclear_IncRefNum"));
    {
        // Each OriginScope tags the calls made while it lives. The nested Component scope
        // overrides it, and leaving that scope restores Poll, which is why entry 3 is Poll again.
        db::OriginScope poll(db::Origin::Poll);
        db.open(QStringLiteral("SELECT chargeslip FROM tbNucSlip WHERE ChargeSlip > ?"), {Value(0)});
        {
            db::OriginScope component(db::Origin::Component);
            // A call that throws is still recorded, as entry 2, with its name and its values
            // exactly as passed.
            EXPECT_THROW(db.call(QStringLiteral("PATIENT_DATA..sp_Missing"), {QStringLiteral("1"), QStringLiteral("")}),
                         db::DbError);
        }
        db.call(QStringLiteral("sp_Nuclear_IncRequestNum"), {});
    }
    // The plain open becomes entry 4 with Program origin. setField adds nothing, and Update() is
    // logged as entry 5, of kind Update, with the table's name, which makes six entries in all.
    db::Recordset slip = db.open(QStringLiteral("SELECT * FROM tbNucSlip"));
    slip.setField(QStringLiteral("ChargeSlip"), Value(9));
    slip.Update();

    const QList<db::CallLogEntry> entries = log().entries();
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0].origin, db::Origin::Program);
    EXPECT_EQ(entries[1].origin, db::Origin::Poll);
    EXPECT_EQ(entries[1].kind, Kind::Statement);
    EXPECT_EQ(entries[1].values, QList<Value> {Value(0)});
    EXPECT_EQ(entries[2].origin, db::Origin::Component);
    EXPECT_EQ(entries[2].name, QStringLiteral("PATIENT_DATA..sp_Missing"));
    EXPECT_EQ(entries[2].values, (QList<Value> {QStringLiteral("1"), QStringLiteral("")}));
    EXPECT_EQ(entries[3].origin, db::Origin::Poll);
    EXPECT_EQ(entries[4].origin, db::Origin::Program);
    EXPECT_EQ(entries[5].kind, Kind::Update);
    EXPECT_EQ(entries[5].name, QStringLiteral("tbNucSlip"));

    // callTexts() keeps only Call entries, so the two statements and the update drop out; the
    // empty argument renders as ''.
    EXPECT_EQ(log().callTexts(),
              (QStringList {QStringLiteral("sp_Nuclear_IncRefNum"), QStringLiteral("PATIENT_DATA..sp_Missing '1',''"),
                            QStringLiteral("sp_Nuclear_IncRequestNum")}));
    // calls(Poll) finds only sp_Nuclear_IncRequestNum, because the poll's open was a statement.
    // entries(Component) counts the failed call.
    EXPECT_EQ(log().calls(db::Origin::Poll).size(), 1);
    EXPECT_EQ(log().entries(db::Origin::Component).size(), 1);

    log().clear();
    EXPECT_TRUE(log().entries().isEmpty());
}

TEST_F(CallLogTest, keepsTheLatestEntriesOnly)
{
    log().clear();
    // Recording five more entries than MaxEntries pushes out the five oldest, so the log keeps
    // sp_5 through sp_(MaxEntries+4).
    for (int i = 0; i < db::CallLog::MaxEntries + 5; ++i) {
        log().record(Kind::Call, QStringLiteral("sp_%1").arg(i), {Value(i)});
    }
    ASSERT_EQ(log().entries().size(), db::CallLog::MaxEntries);
    EXPECT_EQ(log().entries().first().name, QStringLiteral("sp_5"));
    EXPECT_EQ(log().entries().last().name, QStringLiteral("sp_%1").arg(db::CallLog::MaxEntries + 4));
    // Cleared after wrapping round, the log starts again in order.
    log().clear();
    log().record(Kind::Call, QStringLiteral("sp_a"), {});
    log().record(Kind::Call, QStringLiteral("sp_b"), {});
    EXPECT_EQ(log().callTexts(), (QStringList {QStringLiteral("sp_a"), QStringLiteral("sp_b")}));
    log().clear();
}

} // namespace
