// The data folder and its schema: every table the program and its procedures rely on, and the search indexes.
#include "hospitaldb/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

using namespace hospitaldb;

TEST(DataFolderTest, CreatesOneFilePerDatabaseAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    createDataFolder(folder);
    for (const QString &name : databaseNames()) {
        EXPECT_TRUE(QFile::exists(databaseFile(folder, name))) << qPrintable(name);
    }
    EXPECT_EQ(databaseNames().first(), QStringLiteral("NUCLEAR"));
    EXPECT_EQ(databaseNames().size(), 10);

    try {
        createDataFolder(folder);
        FAIL() << "a second creation must fail";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("NUCLEAR.sqlite")), -1) << e.what();
    }
}

TEST(DataFolderTest, DefaultFolderFollowsTheEnvironment)
{
    qputenv("VINTREL_DATA", "/tmp/somewhere");
    EXPECT_EQ(defaultDataFolder(), QStringLiteral("/tmp/somewhere"));
    qunsetenv("VINTREL_DATA");
    EXPECT_TRUE(defaultDataFolder().endsWith(QStringLiteral("vintrel/hospital")));
}
