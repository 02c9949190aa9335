// Private data folders: a save's journal is as private as its database whatever the umask, and a
// folder or file every account can read or change is named with the command that closes it.
#include "hospitaldb/PrivateFiles.h"

#include "hospitaldb/DataFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/FileModes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << qPrintable(path);
}

} // namespace

TEST(PrivateFiles, ASavesJournalIsAsPrivateAsItsDatabase)
{
    // With the umask cleared, a new file gets every permission bit its creator asks for, so the
    // 0600 checked below can only come from the code choosing it, not from an inherited mask.
    const ScopedUmask open(0);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    hospitaldb::createDataFolder(folder);
    db::Connection connection(folder);
    // The journals are checked while this save is still open, since they belong to the uncommitted
    // transaction; the procedure call and the insert give the NUCLEAR and PASSWORD databases a
    // change each in the same save.
    db::Transaction save(connection);
    connection.call(QStringLiteral("sp_Nuclear_IncRefNum"));
    connection.execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, Name) VALUES (?, ?)"),
                       {QStringLiteral("7001"), QStringLiteral("TESTER, ANA")});
    for (const QString &name : {QStringLiteral("NUCLEAR"), QStringLiteral("PASSWORD")}) {
        const QString journal = hospitaldb::databaseFile(folder, name) + QStringLiteral("-journal");
        EXPECT_EQ(permissionBits(journal), 0600) << qPrintable(journal);
    }
    save.commit();
    // After the commit the database file itself must still be owner-only, 0600.
    EXPECT_EQ(permissionBits(hospitaldb::databaseFile(folder, QStringLiteral("NUCLEAR"))), 0600);
}

TEST(PrivateFiles, WhatEveryAccountCanReachIsNamedWithItsRemedy)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    hospitaldb::createDataFolder(folder);
    // A freshly created folder has nothing to report.
    EXPECT_TRUE(hospitaldb::publicAccessProblems(folder).isEmpty());

    // Group access is the administrator's choice.
    setMode(folder, 0770);
    setMode(hospitaldb::databaseFile(folder, QStringLiteral("BILLING")), 0660);
    EXPECT_TRUE(hospitaldb::publicAccessProblems(folder).isEmpty());

    const QString password = hospitaldb::databaseFile(folder, QStringLiteral("PASSWORD"));
    // 0755 lets other accounts list and enter the folder, and 0602 lets them write the password
    // file. The expected list is compared in order: the folder first with its remedy, chmod o-rwx,
    // then the file with chmod o-rw.
    setMode(folder, 0755);
    setMode(password, 0602);
    EXPECT_EQ(hospitaldb::publicAccessProblems(folder),
              QStringList({QStringLiteral("The data folder %1 can be read or changed by every account on this "
                                          "computer; make it private with: chmod o-rwx '%1'")
                               .arg(folder),
                           QStringLiteral("The database file %1 can be read or changed by every account on this "
                                          "computer; make it private with: chmod o-rw '%1'")
                               .arg(password)}));
    // A folder that does not exist yields an empty list rather than a problem or an exception.
    EXPECT_TRUE(hospitaldb::publicAccessProblems(dir.filePath(QStringLiteral("nowhere"))).isEmpty());
}
