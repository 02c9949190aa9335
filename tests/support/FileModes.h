// File permissions in tests: a umask set for a test's length, and a path's permission bits.
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

// Sets the process umask for the lifetime of the object (0: nothing narrows a new file's mode).
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask)
        : m_previous(::umask(mask))
    { }
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_previous;
};

// The permission bits of a file or folder (0777 and below); -1 when it does not exist.
inline int permissionBits(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
