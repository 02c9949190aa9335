// Reading a picker's query template and filling its placeholders.
#include "lookup/QueryTemplate.h"

#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// Turns values into their text so whole lists compare with EXPECT_EQ.
QStringList texts(const QList<Value> &values)
{
    QStringList result;
    for (const Value &value : values) {
        result << value.toString();
    }
    return result;
}

// A valid template is a procedure name followed by comma-separated values, each quoted or bare. A
// doubled quote inside a quoted value reads as one quote. An unclosed quote, two values with no
// comma between them, trailing text, or a quoted procedure name all make the template invalid,
// with an empty procedure.
TEST(QueryTemplate, ReadsTheProcedureAndItsQuotedOrBareValues)
{
    struct Case
    {
        QString text;
        QString procedure; // "" when the template is not a call
        QStringList values;
    };
    const QList<Case> cases {
        {"spGlobal_CashPatient '#2','#3'", "spGlobal_CashPatient", {"#2", "#3"}},
        {"spGlobal_RegisteredOPD '#1','#2', '#3'", "spGlobal_RegisteredOPD", {"#1", "#2", "#3"}},
        {"  STATION..sp_Get_AdmPackages 11", "STATION..sp_Get_AdmPackages", {"11"}},
        {"sp_X 'it''s', ''", "sp_X", {"it's", ""}},
        {"sp_NoArguments", "sp_NoArguments", {}},
        {"sp_X 'open", "", {}},
        {"sp_X 'a' 'b'", "", {}},
        {"sp_X 'a'; DROP TABLE t", "", {}},
        {"'sp_X'", "", {}},
    };
    for (const Case &c : cases) {
        const QueryTemplate query(c.text);
        EXPECT_EQ(query.procedure(), c.procedure) << c.text.toStdString();
        EXPECT_EQ(query.isValid(), !c.procedure.isEmpty()) << c.text.toStdString();
        // values with no substitutions returns the placeholders as written, so the values are
        // compared only for templates that parsed.
        if (query.isValid()) {
            EXPECT_EQ(texts(query.values({})), c.values) << c.text.toStdString();
        }
    }
}

// Substitution works inside a value as well ('%#3%' becomes %A'B;C%). Inserted text is never
// rescanned: #1 becomes "#3" and stays that way, and "##" becomes "#1" without that text being
// replaced in turn.
TEST(QueryTemplate, FillsPlaceholdersInsideValuesWithoutReadingWhatItInserted)
{
    const QueryTemplate query("sp_X '#1','%#3%','##'");
    const QueryTemplate::Substitutions substitutions {{"#1", "#3"}, {"#3", "A'B;C"}, {"##", "#1"}};
    EXPECT_EQ(texts(query.values(substitutions)), (QStringList {"#3", "%A'B;C%", "#1"}));
    // text rebuilds the call with each value between single quotes as is; the quote inside A'B;C
    // is not doubled.
    EXPECT_EQ(query.text(substitutions), "sp_X '#3','%A'B;C%','#1'");
}

} // namespace
