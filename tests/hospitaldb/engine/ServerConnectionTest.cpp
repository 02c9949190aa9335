// The program's connection to a server that speaks TLS: encrypted when the connection string asks for
// it, and with the server proven by its certificate.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/TestDataFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ServerConnection, encryptedAsTheConnectionStringAsks)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "a data folder is not reached over a network";
    }
    TestDataFolder data;
    // The test cluster listens on localhost too, under a self-signed certificate.
    const QString server = qEnvironmentVariable("VINTREL_TEST_TCP_SERVER");
    ASSERT_FALSE(server.isEmpty());
    const QString database = QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(data.path()).captured(1);
    const QString certificate = qEnvironmentVariable("VINTREL_TEST_CLUSTER") + QStringLiteral("/server.crt");
    for (const QString &mode :
         {QStringLiteral("sslmode=require"), QStringLiteral("sslmode=verify-full sslrootcert=") + certificate}) {
        db::Connection connection(QStringLiteral("%1 dbname=%2 %3").arg(server, database, mode));
        EXPECT_EQ(connection
                      .execute(QStringLiteral("SELECT CASE WHEN ssl THEN 'yes' ELSE 'no' END FROM pg_stat_ssl "
                                              "WHERE pid = pg_backend_pid()"))
                      .field(0)
                      .toString(),
                  QStringLiteral("yes"))
            << qPrintable(mode);
        connection.call(QStringLiteral("sp_Nuclear_IncRefNum"));
    }
}

// A server whose certificate this workstation cannot trust is refused as such, not taken for a server
// that is down; what the connection library said stays out of the message.
TEST(ServerConnection, aCertificateNotTrustedIsToldAsRefused)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "a data folder is not reached over a network";
    }
    TestDataFolder data;
    const QString server = qEnvironmentVariable("VINTREL_TEST_TCP_SERVER");
    ASSERT_FALSE(server.isEmpty());
    const QString database = QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(data.path()).captured(1);
    // A root certificate of someone else's.
    QTemporaryDir folder;
    const QString stranger = folder.filePath(QStringLiteral("stranger.crt"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=localhost"), QStringLiteral("-keyout"),
                   folder.filePath(QStringLiteral("stranger.key")), QStringLiteral("-out"), stranger});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

    try {
        db::Connection connection(
            QStringLiteral("%1 dbname=%2 sslmode=verify-full sslrootcert=%3").arg(server, database, stranger));
        ADD_FAILURE() << "the server was taken on a certificate not trusted";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.errorClass(), db::DbError::Class::AccessDenied);
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("The database server's certificate was refused")))
            << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(QStringLiteral("cannot be reached"))) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(error.detail())) << error.message().toStdString();
    }
}

// A transaction's BEGIN goes to the server with its first statement. A connection the server ended
// before that statement (before or after the BEGIN) is made again and the transaction runs on the new
// one, whole.
TEST(ServerConnection, aTransactionWhoseConnectionEndedBeforeItsFirstStatementRunsOnANewOne)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "the server ends a connection";
    }
    TestDataFolder data;
    db::Connection connection(data.path());
    db::Connection other(data.path());
    const auto slip = [&] {
        return connection.execute(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")).field(0);
    };
    const auto end = [&](const QString &pid) {
        other.execute(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    };
    const qint64 first = slip().toInteger();
    for (const bool afterBegin : {false, true}) {
        const QString pid = connection.execute(QStringLiteral("SELECT pg_backend_pid()")).field(0).toString();
        if (!afterBegin) {
            end(pid);
        }
        connection.beginTrans(true);
        if (afterBegin) {
            end(pid); // the BEGIN waits to go with the read
        }
        const qint64 read = slip().toInteger();
        connection.call(QStringLiteral("sp_Nuclear_IncRefNum"));
        connection.commitTrans();
        EXPECT_EQ(slip().toInteger(), read + 1) << (afterBegin ? "after" : "before") << " the BEGIN";
    }
    EXPECT_EQ(slip().toInteger(), first + 2);
}

} // namespace
