// Every search procedure is served by an index: its query plan searches, never scans, the patient,
// visit and code tables, and returns its rows in a stable order.
#include "LookupFixture.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>

namespace {

// Fixture that reads SQLite's plan for each search procedure against the fixture's data folder.
class SearchPlanTest : public LookupTest
{
protected:
    // The query plan of a procedure's body with its arguments bound, one detail line a step.
    QStringList planOf(const QString &procedureName, const QList<Value> &arguments)
    {
        // The catalogue resolves names that carry a database prefix, such as BUILD_FILE.., to the
        // procedure's SQL body and its parameter names.
        const hospitaldb::Procedure &procedure = hospitaldb::ProcedureCatalogue::instance().resolve(procedureName);
        // Opens its own SQLite session on the data folder's path, apart from the fixture's
        // connection.
        hospitaldb::SqliteSession session(data.path());
        // EXPLAIN QUERY PLAN returns one row per plan step instead of running the body; column 3
        // of each row is the detail text collected below.
        const QByteArray sql = ("EXPLAIN QUERY PLAN " + procedure.body).toUtf8();
        hospitaldb::SqliteStatement statement(session.handle(), sql.constData());
        // SQLite numbers parameters from 1. Each named parameter is mapped to its argument
        // position, and a parameter with no matching argument is bound as an empty Value.
        for (int i = 1; i <= statement.parameterCount(); ++i) {
            const int position = procedure.parameterIndex(statement.parameterName(i));
            const Value value = position < arguments.size() ? arguments[position] : Value();
            statement.bind(i, hospitaldb::toStored(value, hospitaldb::ColumnType::Unknown));
        }
        QStringList plan;
        while (statement.step()) {
            plan << statement.stored(3).toString();
        }
        statement.reset();
        return plan;
    }
};

// Each case lists the steps its plan must contain, worded exactly as SQLite words them, and no
// plan may scan a table.
TEST_F(SearchPlanTest, EverySearchProcedureSearchesAnIndexAndScansNoTable)
{
    struct Case
    {
        QString procedure;
        QList<Value> arguments;
        QStringList searches; // plan steps the procedure must have
    };
    // Three procedures share this step: a prefix search on last then first name, run as a range
    // over the name index.
    const QString byPatientName
        = "SEARCH m USING INDEX ixMasterNameNumber ((LastName,FirstName)>(?,?) AND (LastName,FirstName)<(?,?))";
    const QList<Case> cases {
        {"spGlobal_CashPatient",
         {"0", "SANTOS"},
         {"SEARCH m USING INDEX ixCashPatientName ((LastName,FirstName)>(?,?) AND (LastName,FirstName)<(?,?))",
          "SEARCH m USING INDEX sqlite_autoindex_tbCashPatient_1 (HospNum>? AND HospNum<?)"}},
        {"spGlobal_RegularPatients",
         {"1", "0", "SANTOS"},
         {byPatientName, "SEARCH m USING INDEX sqlite_autoindex_tbMaster_1 (HospNum>? AND HospNum<?)",
          "SEARCH p USING INDEX ixPatientOpen (HospNum=?)", "SEARCH o USING INDEX ixOutPatientOpen (HospNum=?)"}},
        {"spGlobal_RegisteredOPD",
         {"1", "0", ""},
         {byPatientName, "SEARCH o USING INDEX ixOutPatientHospNum (HospNum=?)",
          "SEARCH o USING INDEX sqlite_autoindex_tbOutPatient_1 (IdNum>? AND IdNum<?)",
          "SEARCH o USING INDEX ixOutPatientOpen (HospNum=?)",
          "SEARCH m USING INDEX sqlite_autoindex_tbMaster_1 (HospNum=?)"}},
        {"sp_Nuclear_SearchRevenue",
         {"2", "M"},
         {"SEARCH r USING INDEX ixCoRevenueCodeName (Revenue>? AND Revenue<?)"}},
        {"spNuclear_SearchRevenue", {"0", "M"}, {"SEARCH r USING INDEX ixCoRevenueCodeName (Revenue>? AND Revenue<?)"}},
        {"BUILD_FILE..spCatalog_NuclearExam",
         {"0", "B", "NU"},
         {"SEARCH e USING INDEX ixCoNucExamRevenue (RevenueID=?)"}},
        {"BUILD_FILE..spCatalog_Doctor",
         {"0", "S"},
         {"SEARCH d USING INDEX ixCoDoctorName (LastName>? AND LastName<?)"}},
        {"BUILD_FILE..spCatalog_Dosage", {"0", "S"}, {"SEARCH s USING INDEX ixCoDosageName (Dosage>? AND Dosage<?)"}},
        {"BUILD_FILE..spCatalog_Address", {"0", "C"}, {"SEARCH a USING INDEX ixCoAddressTown (Town>? AND Town<?)"}},
        {"spNuclear_LoadExamEntry", {"100"}, {"SEARCH e USING INDEX sqlite_autoindex_tbCoNucExam_1 (NucExamID=?)"}},
        {"sp_Nuclear_GetCancelRequest_new",
         {"SANTOS", 1},
         {"SEARCH a USING COVERING INDEX ixMasterNameNumber ((LastName,FirstName)>(?,?) AND "
          "(LastName,FirstName)<(?,?))",
          "SEARCH c USING INDEX ixCashPatientName ((LastName,FirstName)>(?,?) AND (LastName,FirstName)<(?,?))",
          "SEARCH m USING COVERING INDEX ixNucMasterHospNum (HospNum=?)",
          "SEARCH tbNucMaster USING COVERING INDEX ixNucMasterIdNum (IdNum=?)",
          "SEARCH tbNucMaster USING COVERING INDEX ixNucMasterRefNum (RefNum=?)",
          "SEARCH m USING INTEGER PRIMARY KEY (rowid=?)"}},
        {"sp_Nuclear_RequestMaster",
         {"SANTOS"},
         {"SEARCH m USING COVERING INDEX ixMasterNameNumber ((LastName,FirstName)>(?,?) AND "
          "(LastName,FirstName)<(?,?))",
          "SEARCH c USING INDEX ixCashPatientName ((LastName,FirstName)>(?,?) AND (LastName,FirstName)<(?,?))",
          "SEARCH r USING COVERING INDEX ixNucMasterHospNum (HospNum=? AND RevenueID=?)",
          "SEARCH r USING INDEX ixNucMasterIdNum (IdNum=?)"}},
        {"sp_Nuclear_ResultMaster",
         {""},
         {"SEARCH r USING COVERING INDEX ixNucMasterHospNum (HospNum=? AND RevenueID=? AND RequestStatus=?)"}},
        {"sp_Nuclear_getRequest", {"H0001"}, {"SEARCH r USING INDEX ixNucMasterHospNum (HospNum=? AND RevenueID=?)"}},
        {"sp_Nuclear_GetResult",
         {"H0001"},
         {"SEARCH r USING INDEX ixNucMasterHospNum (HospNum=? AND RevenueID=? AND RequestStatus=?)",
          "SEARCH s USING INTEGER PRIMARY KEY (rowid=?) LEFT-JOIN"}},
        {"sp_Nuclear_searchoutpatient",
         {"500101B"},
         {"SEARCH o USING INDEX sqlite_autoindex_tbOutPatient_1 (IdNum=?)",
          "SEARCH d USING INDEX sqlite_autoindex_tbCoDoctor_1 (DoctorID=?) LEFT-JOIN"}},
        // The pending ward requests are few: the out-patient visit's are found among them.
        {"spNuclearcommsearchexam",
         {"500101B"},
         {"SEARCH c USING INDEX ixNurseCommPending (RevenueID=? AND RecordStatus=?)"}},
        {"sp_Nuclear_ResultEntry", {"12"}, {"SEARCH tbNucMaster USING INTEGER PRIMARY KEY (rowid=?)"}},
        // The billed admissions by number and by name; an admission's earlier department charges.
        {"RADIOLOGY..spGlobal_BilledPatients",
         {"25001", "1"},
         {"SEARCH p USING INDEX sqlite_autoindex_tbPatient_1 (IdNum>? AND IdNum<?)"}},
        {"RADIOLOGY..spGlobal_BilledPatients",
         {"SANTOS", "0"},
         {byPatientName, "SEARCH p USING INDEX ixPatientHospNum (HospNum=?)"}},
        {"Nuclear..spGetNuclearCharges",
         {"100103"},
         {"SEARCH c USING INDEX ixPatientChargesIdNum (IdNum=?)",
          "SEARCH s USING INDEX ixInvStockCardIdNum (IdNum=?)"}},
    };
    // A scan of a table (its alias), as opposed to a scan of the procedure's own small row sources.
    static const QRegularExpression tableScan("^SCAN [a-z]( |$)");
    // The failure text carries the procedure name and its whole plan, one step per line, so a
    // missing index shows what SQLite chose instead.
    for (const Case &c : cases) {
        const QStringList plan = planOf(c.procedure, c.arguments);
        const std::string what = c.procedure.toStdString() + "\n  " + plan.join("\n  ").toStdString();
        for (const QString &search : c.searches) {
            EXPECT_TRUE(plan.contains(search)) << search.toStdString() << " in " << what;
        }
        // filter keeps the steps that match tableScan, that is, SCAN followed by a one-letter
        // table alias. Any match fails the case.
        EXPECT_TRUE(plan.filter(tableScan).isEmpty()) << what;
    }
}

// Only these four patients start with R. Sorting by last name, then first name, then number gives
// RAMOS ZOE W0005, then REYES ANA W0003 before W0009, then REYES BEA W0001.
TEST_F(SearchPlanTest, NamesComeInNameOrderAndTiesInNumberOrder)
{
    addCashPatient("W0009", "REYES", "ANA");
    addCashPatient("W0003", "REYES", "ANA");
    addCashPatient("W0005", "RAMOS", "ZOE");
    addCashPatient("W0001", "REYES", "BEA");
    // Kind '0' is a name search; the procedure is called through the fixture's own connection.
    db::Recordset rows = data.connection().call("spGlobal_CashPatient", {"0", "R"});
    QStringList numbers;
    for (; !rows.Eof(); rows.MoveNext()) {
        numbers << rows.field("HospNum").toString();
    }
    EXPECT_EQ(numbers, (QStringList {"W0005", "W0003", "W0009", "W0001"}));
}

} // namespace
