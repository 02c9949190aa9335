// Typed search text reaches the search procedures as typed: quotes, wildcards and semicolons are
// plain characters that find what they should and nothing else.
#include "LookupFixture.h"
#include "hospitaldb/ServerSession.h"
#include "lookup/clsCashPatientSearch.h"
#include "lookup/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

class SearchTextTest : public LookupTest
{
protected:
    SearchTextTest()
    {
        const QStringList names {"O'BRIEN", "O`BRIEN", "OBRIEN",     "100%PURE", "100XPURE",    "1000",
                                 "A_B",     "AXB",     "SEMI;COLON", "SEMI",     "BACK\\SLASH", "BACKXSLASH"};
        for (int i = 0; i < names.size(); ++i) {
            const QString number = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            addCashPatient("W" + number, names[i], "ANA");
            addMasterPatient("H" + number, names[i], "ANA");
            addVisit("OP" + number, "H" + number, "HMO");
        }
        addRevenueCentre("A_", "Under_score", "N", false, Value());
        addRevenueCentre("AX", "Ux", "N", false, Value());
    }

    // Column 1 of every row a procedure returns.
    QStringList found(const QString &procedure, const QList<Value> &arguments)
    {
        db::Recordset rows = data.connection().call(procedure, arguments);
        QStringList numbers;
        for (; !rows.Eof(); rows.MoveNext()) {
            numbers << rows.field(0).toString();
        }
        return numbers;
    }
};

TEST_F(SearchTextTest, QuotesWildcardsAndSemicolonsAreMatchedLiterally)
{
    struct Case
    {
        QString text;
        QString number; // the one patient it must find, by its number's digits
    };
    const QList<Case> cases {
        {"O'B", "0001"},   {"o`b", "0002"},    {"100%", "0004"},     {"A_", "0007"},
        {"SEMI;", "0009"}, {"BACK\\", "0011"}, {"O'BRIEN', 'X", ""}, {"X'; DELETE FROM tbCashPatient; --", ""},
        {"%", ""},         {"_", ""},
    };
    for (const Case &c : cases) {
        const auto expected = [&c](const QString &prefix) {
            return c.number.isEmpty() ? QStringList {} : QStringList {prefix + c.number};
        };
        const std::string what = c.text.toStdString();
        EXPECT_EQ(found("spGlobal_CashPatient", {"0", c.text}), expected("W")) << what;
        EXPECT_EQ(found("spGlobal_RegularPatients", {"0", "0", c.text}), expected("H")) << what;
        EXPECT_EQ(found("spGlobal_RegisteredOPD", {"0", "0", c.text}), expected("OP")) << what;
    }
    EXPECT_EQ(data.count("PATIENT_DATA..tbCashPatient"), 12);
    EXPECT_EQ(found("spNuclear_SearchRevenue", {"0", "A_"}), QStringList {"Under_score"});
    const auto count = [this](const QString &text) {
        return data.connection().call("sp_Nuclear_SearchRevenue", {"2", text}).field("recCount").toInteger();
    };
    EXPECT_EQ(count("UNDER_"), 1);
    EXPECT_EQ(count("UNDERX"), 0);
    EXPECT_EQ(count("%"), 0);
}

TEST_F(SearchTextTest, NumbersAreFoundExactlyOrByTheirStart)
{
    EXPECT_EQ(found("spGlobal_CashPatient", {"1", "W0001"}), QStringList {"W0001"}) << "an existing number alone";
    EXPECT_EQ(found("spGlobal_CashPatient", {"1", "w001"}), (QStringList {"W0010", "W0011", "W0012"}))
        << "otherwise the numbers that start with it";
    EXPECT_EQ(found("spGlobal_CashPatient", {"1", "W%"}), QStringList {});
    EXPECT_EQ(found("spGlobal_RegisteredOPD", {"0", "1", "OP0012"}), QStringList {"OP0012"});
    EXPECT_EQ(found("spGlobal_RegularPatients", {"", "1", "H_"}), QStringList {});
}

// Characters the server's case-insensitive collation ignores (a zero-width space, U+180E, DEL) are
// compared as the data folder compares them, so the same text finds the same rows on both engines:
// made only of them it lists no one, and after a number or a name it finds nothing.
TEST_F(SearchTextTest, InvisibleCharactersFindTheSameRowsOnBothEngines)
{
    const QStringList texts {
        QStringLiteral("\u200b"),        QStringLiteral("\u180e"),           QStringLiteral("\x7f"),
        QStringLiteral("W0001\x7f"),     QStringLiteral("OP0001\u200b"),     QStringLiteral("O'B\u200b"),
        QStringLiteral("\u180eO'BRIEN"), QStringLiteral("O'BRIEN\x7f, ANA"), QStringLiteral("O'BRIEN, AN\u200b"),
        QStringLiteral("A\u200b_")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toUtf8().toPercentEncoding().toStdString());
        for (const char *kind : {"0", "1"}) {
            EXPECT_EQ(found("spGlobal_CashPatient", {kind, text}), QStringList {}) << kind;
            EXPECT_EQ(found("spGlobal_RegularPatients", {"0", kind, text}), QStringList {}) << kind;
            EXPECT_EQ(found("spGlobal_RegisteredOPD", {"0", kind, text}), QStringList {}) << kind;
        }
        EXPECT_EQ(found("spNuclear_SearchRevenue", {"0", text}), QStringList {});
        EXPECT_EQ(found("spNuclear_SearchRevenue", {"1", text}), QStringList {});
    }
    // Without them the same searches find their rows.
    EXPECT_EQ(found("spGlobal_CashPatient", {"1", "W0001"}), QStringList {"W0001"});
    EXPECT_EQ(found("spGlobal_RegisteredOPD", {"0", "1", "OP0001"}), QStringList {"OP0001"});
    EXPECT_EQ(found("spGlobal_RegularPatients", {"0", "0", "O'BRIEN, AN"}), QStringList {"H0001"});
}

// A server made before the searches rechecked their ranges lacks the functions they recheck with: the
// first connection adds them, and its searches answer as the data folder's.
TEST_F(SearchTextTest, AServerWithoutTheRecheckFunctionsGetsThemWhenOpened)
{
    {
        const std::unique_ptr<hospitaldb::ServerSession> old
            = hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(data.path()));
        if (old->kind() == hospitaldb::EngineKind::Postgres) {
            old->run(QStringLiteral("DROP FUNCTION vintrel.starts_name(text, text, text); "
                                    "DROP FUNCTION vintrel.same_text(text, text)"));
        }
    }
    db::Connection opened(data.path());
    const auto numbers = [&opened](const QString &text) {
        QStringList found;
        for (db::Recordset rows = opened.call(QStringLiteral("spGlobal_CashPatient"), {"1", text}); !rows.Eof();
             rows.MoveNext()) {
            found << rows.field(0).toString();
        }
        return found;
    };
    EXPECT_EQ(numbers(QStringLiteral("w0001")), QStringList {"W0001"});
    EXPECT_EQ(numbers(QStringLiteral("W0001\x7f")), QStringList {});
}

TEST_F(SearchTextTest, ANameWithACommaSearchesLastThenFirstName)
{
    addCashPatient("W0100", "DELA CRUZ", "JUAN");
    addCashPatient("W0101", "DELA CRUZ", "JOSE");
    addCashPatient("W0102", "DELA CRUZANO", "JUAN");
    EXPECT_EQ(found("spGlobal_CashPatient", {"0", "DELA CRUZ, JU"}), QStringList {"W0100"});
    EXPECT_EQ(found("spGlobal_CashPatient", {"0", "dela cruz,"}), (QStringList {"W0101", "W0100"}));
    EXPECT_EQ(found("spGlobal_CashPatient", {"0", "DELA CRUZ"}), (QStringList {"W0101", "W0100", "W0102"}));
}

TEST_F(SearchTextTest, TheWalkInPickerListsOnlyTheApostropheName)
{
    takeCalls();
    ui.onModal<frmPatientList>([](frmPatientList &picker) {
        EXPECT_EQ(picker.grdTable->Rows(), 2);
        EXPECT_EQ(picker.grdTable->TextMatrix(1, 2), "O'BRIEN");
        picker.cmdSelect->click();
    });
    clsCashPatientSearch search;
    ASSERT_TRUE(search.ValidatePatient("O'BRIEN", true));
    EXPECT_EQ(search.HospitalNumber(), "W0001");
    // The call log shows each value as it was bound.
    EXPECT_EQ(takeCalls(),
              (QStringList {"spGlobal_CashPatient '0','O'BRIEN'", "spGlobal_CashPatient '0','O'BRIEN'",
                            "spGlobal_CashPatient '1','W0001'"}));
}

} // namespace
