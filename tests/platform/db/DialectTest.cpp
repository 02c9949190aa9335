// The T-SQL forms of the program's statements and their SQLite rewrites.
#include "platform/db/Dialect.h"

#include <gtest/gtest.h>

namespace {

// One statement in the program's T-SQL form paired with the exact SQLite text expected; the
// comparison is of whole strings, so spacing, trailing blanks and the case of untouched words all
// count.
struct Case
{
    const char *tsql;
    const char *sqlite;
};

// Each Case in the Values list below runs as its own test, so one failing rewrite does not hide
// the others.
class DialectTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(DialectTest, rewritesToSqlite)
{
    // Both sides go through std::string, so a mismatch prints the whole rewritten statement next
    // to the expected one.
    EXPECT_EQ(db::Dialect::toSqlite(QString::fromUtf8(GetParam().tsql)).toStdString(), GetParam().sqlite);
}

// These cases show several rules. The double dot becomes one and the database name is upper-cased,
// so Build_file..tbcoRoom becomes BUILD_FILE.tbcoRoom, while NUCLEAR goes to main and its
// per-workstation tables go to temp. TOP n or TOP (n) is dropped and LIMIT n is added at the end,
// before any semicolon. ISNULL becomes IFNULL. A + beside a quoted text becomes ||, while a + 1
// stays. DBO. is dropped, and a DBO function becomes one name joined by two underscores. A bare
// DELETE gains FROM.
INSTANTIATE_TEST_SUITE_P(
    Statements, DialectTest,
    ::testing::Values(
        Case {"Select * from PATIENT_DATA..tbHospitalInfo", "Select * from PATIENT_DATA.tbHospitalInfo"},
        Case {"Select * From Build_file..tbcoRoom where roomid = ?",
              "Select * From BUILD_FILE.tbcoRoom where roomid = ?"},
        Case {"SELECT * FROM NUCLEAR..tbNucResult WHERE RequestNum = ?",
              "SELECT * FROM main.tbNucResult WHERE RequestNum = ?"},
        Case {"SELECT * FROM Nuclear..tbNucMaster A", "SELECT * FROM main.tbNucMaster A"},
        // The per-workstation work tables are TEMP tables.
        Case {"SELECT * FROM NUCLEAR..tbNuclearDumpUserRights WHERE RightsID = ? ",
              "SELECT * FROM temp.tbNuclearDumpUserRights WHERE RightsID = ? "},
        Case {"SELECT chargeslip FROM tbNucSlip", "SELECT chargeslip FROM tbNucSlip"},
        Case {"select Top 1 NucExamID From BUILD_FILE..tbCoNucExam Where NucExam Like ?",
              "select NucExamID From BUILD_FILE.tbCoNucExam Where NucExam Like ? LIMIT 1"},
        Case {"Select top 1 * from patient_data..tbPatient2 where Idnum = ?",
              "Select * from PATIENT_DATA.tbPatient2 where Idnum = ? LIMIT 1"},
        Case {"SELECT TOP (5) a FROM t;", "SELECT a FROM t LIMIT 5;"},
        Case {"select GETDATE() AS Tdate", "select getdate() AS Tdate"},
        Case {"select getdate() as [server date]", "select getdate() as [server date]"},
        Case {"SELECT *,getdate() as [server date] FROM BILLING..tbAssessmentNum",
              "SELECT *,getdate() as [server date] FROM BILLING.tbAssessmentNum"},
        Case {"SELECT ISNULL(LABORATORY.DBO.fn_LabCanCancelBilled(?),'') AS CancelBilled",
              "SELECT IFNULL(LABORATORY__fn_LabCanCancelBilled(?),'') AS CancelBilled"},
        Case {
            "case isnull(A.RevenueID,'') When 'MD' then C.LastName + ', ' + C.FirstName + ' ' + C.MiddleName End",
            "case IFNULL(A.RevenueID,'') When 'MD' then C.LastName || ', ' || C.FirstName || ' ' || C.MiddleName End"},
        Case {"SELECT a + 1 FROM t", "SELECT a + 1 FROM t"},
        Case {"INSERT INTO STATION..tbX (a) VALUES (?)", "INSERT INTO STATION.tbX (a) VALUES (?)"},
        Case {"SELECT * FROM laboratory.dbo.tbX", "SELECT * FROM LABORATORY.tbX"},
        Case {"DELETE tbNucChargeSlip", "DELETE FROM tbNucChargeSlip"},
        Case {"delete from tbNucChargeSlip", "delete from tbNucChargeSlip"},
        Case {"UPDATE tbCoNucExam SET NucSectionID = ? WHERE NucExamID = ?",
              "UPDATE tbCoNucExam SET NucSectionID = ? WHERE NucExamID = ?"},
        // Quoted texts and bracketed names are never touched.
        Case {"SELECT 'NUCLEAR..x + TOP 1', [ISNULL(] FROM t", "SELECT 'NUCLEAR..x + TOP 1', [ISNULL(] FROM t"},
        Case {"SELECT 'it''s' + a FROM t", "SELECT 'it''s' || a FROM t"}));

} // namespace

// The server forms differ from the SQLite ones. Database names become lower-case schemas, main
// becomes nuclear and temp becomes pg_temp. LIKE becomes a case-blind ILIKE under the C collation
// with no escape character. Brackets become double quotes and ISNULL becomes COALESCE.
TEST(DialectPostgresTest, rewritesToPostgres)
{
    // In the quoted-decimal cases, '-12.50' loses its quotes, but '1.5x' and '0001' stay texts,
    // and '0.0' stays quoted where it stands as a selected column rather than in a comparison.
    const std::pair<const char *, const char *> cases[] = {
        {"Select * from PATIENT_DATA..tbHospitalInfo", "Select * from patient_data.tbHospitalInfo"},
        {"SELECT * FROM NUCLEAR..tbNuclearDumpUserRights", "SELECT * FROM pg_temp.tbNuclearDumpUserRights"},
        {"select Top 1 NucExamID From BUILD_FILE..tbCoNucExam Where NucExam Like ?",
         "select NucExamID From build_file.tbCoNucExam Where NucExam COLLATE \"C\" ILIKE ? ESCAPE '' LIMIT 1"},
        {"SELECT x FROM main.t WHERE y NOT LIKE 'OR%'",
         "SELECT x FROM nuclear.t WHERE y COLLATE \"C\" NOT ILIKE 'OR%' ESCAPE ''"},
        {"select getdate() as [server date]", "select getdate() as \"server date\""},
        {"SELECT ISNULL(a, 0) FROM temp.tbCensus", "SELECT COALESCE(a, 0) FROM pg_temp.tbCensus"},
        {"SELECT LABORATORY.DBO.fn_LabCanCancelBilled(?)", "SELECT laboratory.fn_LabCanCancelBilled(?)"},
        // A quoted decimal compared with a value is that number; other quoted texts stay texts.
        {"Where A.Itemid <> '' and A.Amount <> '0.0' and A.refNum = ?",
         "Where A.Itemid <> '' and A.Amount <> 0.0 and A.refNum = ?"},
        {"SELECT a FROM t WHERE b >= '-12.50' AND c = '1.5x' AND d = '0001'",
         "SELECT a FROM t WHERE b >= -12.50 AND c = '1.5x' AND d = '0001'"},
        {"SELECT '0.0' AS zero FROM t", "SELECT '0.0' AS zero FROM t"},
    };
    for (const auto &[tsql, postgres] : cases) {
        // The T-SQL text is streamed into the failure message because this loop, unlike the suite
        // above, has no per-case test name.
        EXPECT_EQ(db::Dialect::toPostgres(QString::fromUtf8(tsql)).toStdString(), postgres) << tsql;
    }
}

// Only a plain read of one table without DISTINCT gets FOR UPDATE appended; every other statement
// is handed back unchanged.
TEST(DialectPostgresTest, locksOnlyPlainReadsOfOneTable)
{
    EXPECT_EQ(db::Dialect::lockedForUpdate(QStringLiteral("SELECT chargeslip FROM tbNucSlip")).toStdString(),
              "SELECT chargeslip FROM tbNucSlip FOR UPDATE");
    // An aggregate, a join, a read without FROM, a comma list of tables and DISTINCT each leave
    // the statement as it was.
    for (const char *unchanged : {"SELECT MAX(a) FROM t", "SELECT a FROM t JOIN u ON u.a = t.a", "SELECT 1",
                                  "SELECT a FROM t, u", "SELECT DISTINCT a FROM t"}) {
        EXPECT_EQ(db::Dialect::lockedForUpdate(QString::fromUtf8(unchanged)).toStdString(), unchanged);
    }
}
