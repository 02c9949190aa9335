// Procedure files: reading their headers, and resolving a called name to (database, procedure).
#include "hospitaldb/ProcedureCatalogue.h"

#include "hospitaldb/EngineError.h"

#include <gtest/gtest.h>

namespace {

using hospitaldb::ColumnType;
using hospitaldb::EngineError;
using hospitaldb::ProcedureCatalogue;

// Builds the smallest valid procedure text: a Database header, an empty parameter list and a body
// that selects the database name. A name adds a Procedure header in front, for files named with a
// database prefix; procedureFile("CARDIO", "x") gives "-- Procedure: x", "-- Database: CARDIO",
// "-- Parameters: (none)", "SELECT 'CARDIO' AS Home;".
QString procedureFile(const char *database, const char *name = nullptr)
{
    QString text = QStringLiteral("-- Database: %1\n-- Parameters: (none)\n").arg(QLatin1String(database));
    if (name) {
        text.prepend(QStringLiteral("-- Procedure: %1\n").arg(QLatin1String(name)));
    }
    return text + QStringLiteral("SELECT '%1' AS Home;\n").arg(QLatin1String(database));
}

TEST(ProcedureFile, readsItsHeader)
{
    // The name comes from the file name without ".sql", the database "station" is read as STATION,
    // a parameter with no type ("Mode") is Unknown, a leading "@" is dropped from "@IdNum", and
    // the description line is not taken for a header.
    const hospitaldb::Procedure procedure
        = hospitaldb::Procedure::parse(QStringLiteral("sp_checknurselogbook.sql"), QStringLiteral(R"(
-- Database: station
-- Parameters: Mode, @IdNum TEXT, Amount MONEY, Quantity INT, TransDate DATETIME, Flag BIT
-- Updates: STATION.tbNurseLogBook key LogID, IdNum
-- Columns: Total MONEY, Last DATETIME
-- Returns the ward's log-book row: a description line that is no header.
SELECT * FROM STATION.tbNurseLogBook WHERE IdNum = :IdNum;
)"));
    EXPECT_EQ(procedure.name, QStringLiteral("sp_checknurselogbook"));
    EXPECT_EQ(procedure.database, QStringLiteral("STATION"));
    ASSERT_EQ(procedure.parameters.size(), 6);
    EXPECT_EQ(procedure.parameters[1].name, QStringLiteral("IdNum"));
    const QList<ColumnType> types {ColumnType::Unknown, ColumnType::Text,     ColumnType::Money,
                                   ColumnType::Integer, ColumnType::DateTime, ColumnType::Bit};
    for (int i = 0; i < types.size(); ++i) {
        EXPECT_EQ(procedure.parameters[i].type, types[i]) << i;
    }
    // Parameter lookup ignores case: "amount" finds Amount at index 2.
    EXPECT_EQ(procedure.parameterIndex(QStringLiteral("amount")), 2);
    EXPECT_EQ(procedure.updates.database, QStringLiteral("STATION"));
    EXPECT_EQ(procedure.updates.table, QStringLiteral("tbNurseLogBook"));
    // The Updates header splits into database, table and an ordered key list.
    EXPECT_EQ(procedure.updates.key, (QStringList {QStringLiteral("LogID"), QStringLiteral("IdNum")}));
    // Column types are also looked up without regard to case, "total" finding Total.
    EXPECT_EQ(procedure.columnTypes.value(QStringLiteral("total")), ColumnType::Money);
    EXPECT_TRUE(procedure.body.trimmed().startsWith(QLatin1String("SELECT")));
}

TEST(ProcedureFile, refusesAnIncompleteHeader)
{
    // Each text lacks one required part; the last gives an Updates target with no database before
    // the table.
    const QStringList broken {
        QStringLiteral("-- Parameters: (none)\nSELECT 1;"), // no database
        QStringLiteral("-- Database: ELSEWHERE\n-- Parameters: (none)\nSELECT 1;"), // unknown database
        QStringLiteral("-- Database: NUCLEAR\nSELECT 1;"), // no parameter list
        QStringLiteral("-- Database: NUCLEAR\n-- Parameters: a\n"), // no body
        QStringLiteral("-- Database: NUCLEAR\n-- Parameters: a\n-- Updates: tbX\nSELECT 1;"),
    };
    for (const QString &text : broken) {
        EXPECT_THROW(hospitaldb::Procedure::parse(QStringLiteral("x.sql"), text), EngineError) << text.toStdString();
    }
}

// Two bare names exist twice: spGlobal_CashUpdate in NUCLEAR and CARDIO, and sp_Twice in STATION
// and RADIOLOGY, neither of which is NUCLEAR.
class Resolution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue.addFile(QStringLiteral("sp_Nuclear_AddRequest.sql"), procedureFile("NUCLEAR"));
        catalogue.addFile(QStringLiteral("spGlobal_CashUpdate.sql"), procedureFile("NUCLEAR"));
        catalogue.addFile(QStringLiteral("CARDIO.spGlobal_CashUpdate.sql"),
                          procedureFile("CARDIO", "spGlobal_CashUpdate"));
        catalogue.addFile(QStringLiteral("sp_Bui_Insert_Item.sql"), procedureFile("BUILD_FILE"));
        catalogue.addFile(QStringLiteral("sp_Twice.sql"), procedureFile("STATION"));
        catalogue.addFile(QStringLiteral("RADIOLOGY.sp_Twice.sql"), procedureFile("RADIOLOGY", "sp_Twice"));
    }
    // Throws EngineError when the name cannot be resolved.
    QString homeOf(const char *called) const { return catalogue.resolve(QLatin1String(called)).database; }

    ProcedureCatalogue catalogue;
};

TEST_F(Resolution, findsEachNameInItsDatabase)
{
    // Names and database prefixes match in any case, in both the "db..name" and "db.dbo.name"
    // forms. A bare spGlobal_CashUpdate resolves to NUCLEAR even though CARDIO also has one.
    const QList<std::pair<const char *, const char *>> cases {
        {"sp_Nuclear_AddRequest", "NUCLEAR"},
        {"SP_NUCLEAR_ADDREQUEST", "NUCLEAR"},
        {"NUCLEAR..sp_Nuclear_AddRequest", "NUCLEAR"},
        {"Nuclear..sp_nuclear_addrequest", "NUCLEAR"},
        {"spGlobal_CashUpdate", "NUCLEAR"},
        {"CARDIO..spGlobal_CashUpdate", "CARDIO"},
        {"cardio.dbo.spGlobal_CashUpdate", "CARDIO"},
        {"sp_Bui_Insert_Item", "BUILD_FILE"},
        {"Build_File..sp_Bui_Insert_Item", "BUILD_FILE"},
        {"RADIOLOGY..sp_Twice", "RADIOLOGY"},
    };
    for (const auto &[called, database] : cases) {
        EXPECT_EQ(homeOf(called), QLatin1String(database)) << called;
    }
}

TEST_F(Resolution, refusesNamesItCannotSingleOut)
{
    // A prefix naming a database that lacks the procedure is not found, even when another database
    // has it. A bare sp_Twice is ambiguous because both copies are outside NUCLEAR.
    const QList<std::pair<const char *, int>> cases {
        {"STATION..sp_Nuclear_AddRequest", EngineError::ProcedureNotFound}, // a prefix never falls back
        {"NUCLEAR..sp_Bui_Insert_Item", EngineError::ProcedureNotFound},
        {"sp_Nowhere", EngineError::ProcedureNotFound},
        {"sp_Twice", EngineError::AmbiguousProcedure},
    };
    for (const auto &[called, number] : cases) {
        try {
            catalogue.resolve(QLatin1String(called));
            ADD_FAILURE() << called << " resolved";
        } catch (const EngineError &error) {
            EXPECT_EQ(error.number(), number) << called;
        }
    }
    // A file whose name differs only in case from a NUCLEAR procedure already added is refused as
    // a duplicate.
    EXPECT_THROW(catalogue.addFile(QStringLiteral("SPGLOBAL_CASHUPDATE.sql"), procedureFile("NUCLEAR")), EngineError);
}

TEST_F(Resolution, aNameResolvedBeforeFollowsProceduresAddedSince)
{
    // Resolving before the add and again after it checks that the later answer reflects the new
    // NUCLEAR procedure, not the earlier BUILD_FILE one.
    EXPECT_EQ(homeOf("sp_Bui_Insert_Item"), QStringLiteral("BUILD_FILE"));
    EXPECT_EQ(homeOf("sp_Bui_Insert_Item"), QStringLiteral("BUILD_FILE"));
    // A bare name resolves in NUCLEAR first, once NUCLEAR has it.
    catalogue.addFile(QStringLiteral("sp_Bui_Insert_Item.sql"), procedureFile("NUCLEAR"));
    EXPECT_EQ(homeOf("sp_Bui_Insert_Item"), QStringLiteral("NUCLEAR"));
    // A copy of the catalogue resolves among its own procedures.
    const ProcedureCatalogue copy = catalogue;
    // The addresses are compared, so the copy's resolve must return a procedure held by the copy,
    // not one held by the catalogue it was copied from.
    EXPECT_EQ(&copy.resolve(QStringLiteral("sp_Bui_Insert_Item")),
              copy.find(QStringLiteral("NUCLEAR"), QStringLiteral("sp_Bui_Insert_Item")));
}

TEST(CompiledCatalogue, loadsEveryProcedureFile)
{
    // The shared instance holds the procedure files built into the program; Lab_GetAge only has to
    // resolve.
    const ProcedureCatalogue &catalogue = ProcedureCatalogue::instance();
    EXPECT_NO_THROW(catalogue.resolve(QStringLiteral("Lab_GetAge")));
    EXPECT_EQ(catalogue.resolve(QStringLiteral("sp_Nuclear_IncRefNum")).database, QStringLiteral("NUCLEAR"));
}

} // namespace
