// Typed search text reaches the search procedures as typed: quotes, wildcards and semicolons are
// plain characters that find what they should and nothing else.
#include "LookupFixture.h"
#include "lookup/clsCashPatientSearch.h"
#include "lookup/frmPatientList.h"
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
