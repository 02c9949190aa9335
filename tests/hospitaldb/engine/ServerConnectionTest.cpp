// The program's connection to a server that speaks TLS: encrypted when the connection string asks for
// it, and with the server proven by its certificate.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/TestDataFolder.h"

#include <QRegularExpression>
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

} // namespace
