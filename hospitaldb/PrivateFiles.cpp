// Private folders and files: modes set explicitly, so the umask cannot widen them.
#include "PrivateFiles.h"

#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace hospitaldb {

namespace {

// Others' read, write and search bits; an existing folder loses all three and keeps its owner,
// group and special bits, so 0775 becomes 0770 and 02775 becomes 02770.
constexpr mode_t OthersAccess = S_IRWXO;
// Only others' read or write counts as a problem, so a folder at 0751 that others can only enter
// is not reported.
constexpr mode_t OthersReadWrite = S_IROTH | S_IWOTH;

// Reads errno when it builds the message, so it must be called straight after the failing call;
// the message reads "path: what (reason)".
[[noreturn]] void fail(const QString &path, const QString &what)
{
    throw std::runtime_error(
        QStringLiteral("%1: %2 (%3)")
            .arg(QDir::toNativeSeparators(path), what, QString::fromLocal8Bit(std::strerror(errno)))
            .toStdString());
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The sentence for a folder or file every account can reach.
QString problem(const QString &path, bool folder)
{
    const QString native = QDir::toNativeSeparators(path);
    return folder ? QStringLiteral("The data folder %1 can be read or changed by every account on this computer; "
                                   "make it private with: chmod o-rwx '%1'")
                        .arg(native)
                  : QStringLiteral("The database file %1 can be read or changed by every account on this computer; "
                                   "make it private with: chmod o-rw '%1'")
                        .arg(native);
}

} // namespace

void makePrivateFolder(const QString &folder)
{
    const QByteArray path = nativePath(folder);
    struct stat info;
    if (::stat(path.constData(), &info) == 0) {
        // A path that exists but is not a folder is refused, with ENOTDIR given as the reason.
        if (!S_ISDIR(info.st_mode)) {
            errno = ENOTDIR;
            fail(folder, QStringLiteral("not a folder"));
        }
        if ((info.st_mode & OthersAccess) != 0
            && ::chmod(path.constData(), info.st_mode & 07770 & ~OthersAccess) != 0) {
            fail(folder, QStringLiteral("cannot make the folder private"));
        }
        return;
    }
    // Missing parents are created with the default mode under the umask; only the last folder is
    // made private.
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) {
        fail(parent, QStringLiteral("cannot create the folder"));
    }
    // EEXIST is tolerated because another process may create the folder between the stat and the
    // mkdir; the chmod then sets 0700 either way.
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        fail(folder, QStringLiteral("cannot create the folder"));
    }
    if (::chmod(path.constData(), S_IRWXU) != 0) {
        fail(folder, QStringLiteral("cannot make the folder private"));
    }
}

void makePrivateFile(const QString &file)
{
    // Sets exactly 0600, dropping group bits as well; a file that does not exist fails here.
    if (::chmod(nativePath(file).constData(), S_IRUSR | S_IWUSR) != 0) {
        fail(file, QStringLiteral("cannot make the file private"));
    }
}

bool createPrivateFile(const QString &file)
{
    // O_EXCL makes the call answer false for a file that already exists, leaving its mode
    // untouched, and true only when this call created it.
    const int fd = ::open(nativePath(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) {
            return false;
        }
        fail(file, QStringLiteral("cannot create the file"));
    }
    // The umask may have narrowed the mode below what the owner needs to write it.
    const bool moded = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    if (!moded) {
        fail(file, QStringLiteral("cannot make the file private"));
    }
    return true;
}

QStringList publicAccessProblems(const QString &folder)
{
    QStringList problems;
    struct stat info;
    // A folder that cannot be examined yields no problems, and database or journal files that are
    // missing are skipped.
    if (::stat(nativePath(folder).constData(), &info) != 0) {
        return problems;
    }
    if ((info.st_mode & OthersReadWrite) != 0) {
        problems << problem(folder, true);
    }
    for (const QString &name : databaseNames()) {
        const QString database = databaseFile(folder, name);
        for (const QString &file : {database, database + QStringLiteral("-journal")}) {
            if (::stat(nativePath(file).constData(), &info) == 0 && (info.st_mode & OthersReadWrite) != 0) {
                problems << problem(file, false);
            }
        }
    }
    return problems;
}

} // namespace hospitaldb
