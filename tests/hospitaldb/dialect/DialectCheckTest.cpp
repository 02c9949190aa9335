// Every procedure file prepared on the engine under test, the procedures sharing a part run on it, and
// the functions both engines offer.
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/ServerSession.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/TestDataFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class DialectCheckTest : public ::testing::Test
{
protected:
    // The server session is opened on first use from the folder's path and then reused for every
    // later statement in the test.
    hospitaldb::ServerSession &session()
    {
        if (!m_session) {
            m_session = hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(folder.path()));
        }
        return *m_session;
    }
    // Evaluates one expression with a bare SELECT on the folder's connection.
    Value evaluate(const QString &expression) { return folder.scalar(QStringLiteral("SELECT ") + expression); }

    TestDataFolder folder;
    std::unique_ptr<hospitaldb::ServerSession> m_session;
};

TEST_F(DialectCheckTest, everyProcedurePreparesOnThisEngine)
{
    // Procedure files come from the Qt resources in name order. The count check fails the test if
    // the resource set is missing or nearly empty.
    const QDir files(QStringLiteral(":/hospitaldb/procedures"));
    const QStringList entries = files.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_GT(entries.size(), 50);
    hospitaldb::ProcedureCatalogue &catalogue = hospitaldb::ProcedureCatalogue::instance();
    for (const QString &entry : entries) {
        // Files the catalogue marks as siblings are skipped and not checked on their own.
        if (hospitaldb::ProcedureCatalogue::isSiblingFile(entry)) {
            continue;
        }
        QFile file(files.filePath(entry));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is parsed only to get its database and name. The parameters and statements
        // checked come from the catalogue entry.
        const hospitaldb::Procedure parsed = hospitaldb::Procedure::parse(entry, QString::fromUtf8(file.readAll()));
        const hospitaldb::Procedure *procedure = catalogue.find(parsed.database, parsed.name);
        ASSERT_NE(procedure, nullptr) << entry.toStdString();
        QHash<QString, hospitaldb::ColumnType> types;
        // Parameter types are keyed by lower-cased name, so a statement's parameter is found
        // regardless of its case.
        for (const hospitaldb::ProcedureParameter &parameter : procedure->parameters) {
            types.insert(parameter.name.toLower(), parameter.type);
        }
        // The statements are chosen for the session's kind, and every procedure must have at least
        // one for it.
        const QStringList statements = procedure->statementsFor(session().kind());
        EXPECT_FALSE(statements.isEmpty()) << entry.toStdString();
        for (const QString &statement : statements) {
            try {
                // A Postgres session checks each statement against the parameter types. Any other
                // session only prepares it.
                if (auto *server = dynamic_cast<hospitaldb::PostgresSession *>(&session())) {
                    server->check(statement, types);
                } else {
                    session().prepare(statement);
                }
            } catch (const std::exception &error) {
                // A failing statement is reported with its file and text, and the loop goes on so
                // all failures show in one run.
                ADD_FAILURE() << entry.toStdString() << ": " << error.what() << "\n" << statement.toStdString();
            }
        }
    }
}

// The procedures that share a part run it on this engine: the census fill of both census procedures,
// the result lists' search at either stage, and the end of a result save that moves a request from
// one list to the other.
TEST_F(DialectCheckTest, sharedPartsRunInEveryProcedureNamingThem)
{
    db::Connection &db = folder.connection();
    // One patient, one admission and one request numbered 901 give each procedure exactly one row
    // to find.
    folder.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                  {{"HospNum", "H0901"}, {"LastName", "ZABALA"}, {"FirstName", "ANA"}, {"MiddleName", "CRUZ"}});
    folder.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IdNum", "260901"}, {"HospNum", "H0901"}, {"AdmDate", "2026-12-01 08:00:00"}});
    folder.insert(QStringLiteral("tbNucMaster"),
                  {{"RequestNum", 901},
                   {"HospNum", "H0901"},
                   {"IdNum", "260901"},
                   {"ItemID", "0001"},
                   {"RevenueID", "NU"},
                   {"RefNum", "C901J"},
                   {"TransDate", "2026-12-01 09:00:00"}});

    // The census is this connection's own work table.
    const auto censusRows = [&db] {
        // Answers the row count, the lowest IdNum and the lowest PatientName joined by bars. The
        // name shows as "LAST, FIRST MIDDLE".
        db::Recordset rows = db.execute(
            QStringLiteral("SELECT COUNT(*) || '|' || MIN(IdNum) || '|' || MIN(PatientName) FROM tbCensus"));
        return rows[0].toString();
    };
    db.call(QStringLiteral("PATIENT_DATA..sp_adm_censusallpatient"), {QStringLiteral("2026/12/05"), QString()});
    EXPECT_EQ(censusRows(), "1|260901|ZABALA, ANA CRUZ");
    // The census table is emptied between the two calls, so the second procedure has to fill it
    // itself.
    db.execute(QStringLiteral("DELETE FROM tbCensus"));
    db.call(QStringLiteral("PATIENT_DATA..sp_adm_censusbystation"), {QStringLiteral("2026/12/05"), QString()});
    EXPECT_EQ(censusRows(), "1|260901|ZABALA, ANA CRUZ");

    const auto listed = [&db](const char *procedure) {
        db::Recordset rows = db.call(QString::fromLatin1(procedure), {QStringLiteral("ZAB")});
        // Answers the first column of the first row, or the empty text when nothing is listed.
        return rows.Eof() ? QString() : rows[0].toString();
    };
    EXPECT_EQ(listed("sp_Nuclear_RequestMaster"), "H0901");
    // Before the save the request is only in the request list. After it, the request appears only
    // in the result list.
    EXPECT_EQ(listed("sp_Nuclear_ResultMaster"), "");
    db.call(
        QStringLiteral("sp_Nuclear_SaveResult"),
        {QStringLiteral("H0901"), QStringLiteral("260901"), Value(901), QStringLiteral("NM-1"), QStringLiteral("I")});
    EXPECT_EQ(listed("sp_Nuclear_RequestMaster"), "");
    EXPECT_EQ(listed("sp_Nuclear_ResultMaster"), "H0901");
    // The save leaves a logbook row with its case number and sets the request's status to "W".
    EXPECT_EQ(
        folder.scalar(QStringLiteral("SELECT CaseNumber || '|' || RequestStatus FROM tbNucLogBook JOIN tbNucMaster "
                                     "USING (RequestNum)")),
        Value(QStringLiteral("NM-1|W")));
}

TEST_F(DialectCheckTest, functionsAnswerAlikeOnBothEngines)
{
    struct Case
    {
        const char *expression;
        QVariant expected; // in its stored form: a text (ISO for a date) or an integer
    };
    // The expected values follow several rules. to_money stores a million units per currency unit,
    // so '1,500.25' becomes 1500250000. money_text rounds halves away from zero: 1500505000 gives
    // "1500.51" and -4995000 gives "-5.00". age_years treats a 29 February birthday as reached on
    // 1 March in a common year, so the age is 26 on 28 February 2027 and 27 on 1 March.
    // days_between counts calendar dates, so 23:00 on the 1st to 01:00 on the 5th gives 4.
    const Case cases[] = {
        {"getdate()", QVariant(QStringLiteral("2026-12-05 14:07:09"))},
        {"to_money('1,500.25')", QVariant(qlonglong(1500250000))},
        {"to_money('')", QVariant(qlonglong(0))},
        {"to_date('12/05/2026 02:07:09 PM')", QVariant(QStringLiteral("2026-12-05 14:07:09"))},
        {"to_date('12/5/2026')", QVariant(QStringLiteral("2026-12-05 00:00:00"))},
        {"to_date('')", QVariant()},
        {"to_date(' 2024-02-29 ')", QVariant(QStringLiteral("2024-02-29 00:00:00"))},
        {"to_date('2026-12-31 23:59:59')", QVariant(QStringLiteral("2026-12-31 23:59:59"))},
        {"to_date('2026-12-05 9:07')", QVariant(QStringLiteral("2026-12-05 09:07:00"))},
        {"add_days('2026-03-01 10:00:00', -1)", QVariant(QStringLiteral("2026-02-28 10:00:00"))},
        {"age_years('2000-02-29 00:00:00', '2027-02-28 00:00:00')", QVariant(qlonglong(26))},
        {"age_years('2000-02-29 00:00:00', '2027-03-01 00:00:00')", QVariant(qlonglong(27))},
        {"days_between('2026-12-01 23:00:00', '2026-12-05 01:00:00')", QVariant(qlonglong(4))},
        {"money_text(1500505000)", QVariant(QStringLiteral("1500.51"))},
        {"money_text(-4995000)", QVariant(QStringLiteral("-5.00"))},
        {"is_digits('0123')", QVariant(qlonglong(1))},
        {"is_digits('12a')", QVariant(qlonglong(0))},
        {"is_digits('')", QVariant(qlonglong(0))},
        {"instr('DE LA CRUZ', 'LA')", QVariant(qlonglong(4))},
        {"contains_text('Santos, Maria', 'MARIA')", QVariant(qlonglong(1))},
        {"contains_text('Santos', '%')", QVariant(qlonglong(0))},
        {"starts_text('abc', 'AB')", QVariant(qlonglong(1))},
        {"starts_text('100102', '100102\x7f')", QVariant(qlonglong(0))},
        {"starts_text('ñiño', 'ÑI')", QVariant(qlonglong(0))},
        {"plain_text('O''BRIEN, ANA ~')", QVariant(qlonglong(1))},
        {"plain_text(NULL)", QVariant(qlonglong(1))},
        {"plain_text('PEÑA')", QVariant(qlonglong(0))},
        {"plain_text('A\u200b')", QVariant(qlonglong(0))},
        {"plain_text('A\x7f')", QVariant(qlonglong(0))},
        {"same_text('w0001', 'W0001')", QVariant(qlonglong(1))},
        {"same_text('W0001', 'W0001 ')", QVariant(qlonglong(0))},
        {"same_text('', '\u200b')", QVariant(qlonglong(0))},
        {"same_text(NULL, '')", QVariant(qlonglong(0))},
        {"starts_name('DIZON', 'JUAN', ' dizon , ju ')", QVariant(qlonglong(1))},
        {"starts_name('DIZON', 'JUAN', 'diz')", QVariant(qlonglong(1))},
        {"starts_name('DIZONA', 'JUAN', 'dizon, ju')", QVariant(qlonglong(0))},
        {"starts_name('DIZON', 'PEDRO', 'dizon, ju')", QVariant(qlonglong(0))},
        {"starts_name('DIZON', 'JUAN', '')", QVariant(qlonglong(1))},
        {"starts_name('DIZON', 'JUAN', '\u200b')", QVariant(qlonglong(0))},
        {"search_last(' dizon , ju ')", QVariant(QStringLiteral("dizon"))},
        {"search_first(' dizon , ju ')", QVariant(QStringLiteral("ju"))},
        {"search_first('dizon')", QVariant(QString())},
        {"search_last_end('dizon, ju')", QVariant(QStringLiteral("dizon"))},
        {"search_first_end('dizon')", QVariant(QString())},
    };
    // Each expected value is turned into a Value with an unknown column type, so text and integers
    // compare in stored form. starts_name splits the search at its comma and trims both parts.
    // With a comma, 'dizon' must match the last name as a whole ('DIZONA' fails); without one,
    // 'diz' matches as a prefix.
    for (const Case &c : cases) {
        EXPECT_EQ(evaluate(QString::fromUtf8(c.expression)),
                  hospitaldb::toValue(c.expected, hospitaldb::ColumnType::Unknown))
            << c.expression;
    }
    // A prefix range holds every text starting with the prefix and nothing after it.
    folder.connection().execute(QStringLiteral("CREATE TABLE STATION..zzName (Name TEXT COLLATE NOCASE)"));
    for (const char *name : {"DIZ", "dizon", "Dizzy", "DJ", "DIY", "O`BRIEN"}) {
        folder.insert(QStringLiteral("STATION..zzName"), {{QStringLiteral("Name"), QString::fromUtf8(name)}});
    }
    // The range from 'diz' up to prefix_end('diz') holds DIZ, dizon and Dizzy. DIY sorts before it
    // and DJ falls at or beyond its end, giving 3.
    EXPECT_EQ(
        folder
            .scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..zzName WHERE Name >= ? AND Name < prefix_end(?)"),
                    {Value(QStringLiteral("diz")), Value(QStringLiteral("diz"))})
            .toInteger(),
        3);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..zzName WHERE Name = 'O`brien'")).toInteger(),
              1)
        << "names compare without regard to case";
    // Matching ignores case, but the stored text comes back as it was written, "DJ".
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT group_concat(Name, ',') FROM STATION..zzName WHERE Name = 'dj'"))
                  .toString(),
              QStringLiteral("DJ"));
}

} // namespace
