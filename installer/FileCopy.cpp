#include "FileCopy.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace FileCopy {

namespace {

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool isLinkAt(int dir, const QByteArray& name) {
    struct stat st {};
    return ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

Fd::~Fd() {
    if (fd >= 0) ::close(fd);
}

namespace {

// Opens `name` in the open folder `dir`, never through a link; `shown` is its path.
Fd openAt(int dir, const QString& name, int flags, const QString& file, const QString& shown) {
    const QByteArray encodedName = QFile::encodeName(name);
    Fd fd = ::openat(dir, encodedName.constData(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (isLinkAt(dir, encodedName))
        throw InstallError(QStringLiteral("Cannot copy %1: %2 is a link. setup copies only what "
                                          "lies in its release folder itself, never what a link "
                                          "leads to.")
                               .arg(file, shown));
    throw InstallError(QStringLiteral("Cannot copy %1: %2.").arg(file, lastError()));
}

} // namespace

int ReleaseFolder::folder(const QStringList& parts, qsizetype depth, const QString& file) {
    const QString key = parts.mid(0, depth).join(u'/');
    if (const auto known = folders_.find(key); known != folders_.end()) return known->second;
    Fd fd;
    if (depth == 0) {
        fd = ::open(QFile::encodeName(root_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            throw InstallError(
                QStringLiteral("Cannot read the folder %1: %2.").arg(root_, lastError()));
    } else {
        fd = openAt(folder(parts, depth - 1, file), parts[depth - 1], O_DIRECTORY, file,
                    root_ + u'/' + key);
    }
    return folders_.emplace(key, std::move(fd)).first->second;
}

bool ReleaseFolder::openIfThere(const QStringList& parts, Source& source) {
    const QString path = root_ + u'/' + parts.join(u'/');
    const int dir = folder(parts, parts.size() - 1, path);
    struct stat st {};
    if (::fstatat(dir, QFile::encodeName(parts.last()).constData(), &st, AT_SYMLINK_NOFOLLOW) !=
            0 &&
        errno == ENOENT)
        return false;
    source = open(parts);
    return true;
}

Source ReleaseFolder::open(const QStringList& parts) {
    Source source;
    source.path = root_ + u'/' + parts.join(u'/');
    const int dir = folder(parts, parts.size() - 1, source.path);
    // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused below.
    source.fd = openAt(dir, parts.last(), O_NONBLOCK, source.path, source.path);
    if (::fstat(source.fd, &source.st) != 0)
        throw InstallError(QStringLiteral("Cannot copy %1: %2.").arg(source.path, lastError()));
    if (!S_ISREG(source.st.st_mode))
        throw InstallError(QStringLiteral("Cannot copy %1: it is not a file.").arg(source.path));
    return source; // O_NONBLOCK has no effect on a plain file
}

bool copyBytes(int in, int out, off_t size) {
    // From the start of `in` whatever its offset, so that one source may be copied twice.
    off_t at = 0;
    // In the kernel where it can.
    while (at < size) {
        const ssize_t n = ::copy_file_range(in, &at, out, nullptr, size_t(size - at), 0);
        if (n > 0) continue;
        if (n == 0) {
            errno = 0; // the file ended early: it shrank after it was opened
            return false;
        }
        if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) break;
        return false;
    }
    // Not across these file systems: plain reads and writes.
    char buffer[1 << 16];
    while (at < size) {
        const ssize_t got =
            ::pread(in, buffer, size_t(std::min<off_t>(size - at, sizeof buffer)), at);
        if (got < 0) return false;
        if (got == 0) {
            errno = 0;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, size_t(got - done));
            if (put < 0) return false;
            done += put;
        }
        at += got;
    }
    return true;
}

namespace {

// Copies `source` to the new file `temp` in `tempFolder` and renames it to `name` in
// `folder` (AT_FDCWD and whole paths for either).
void copyAndRename(const Source& source, int tempFolder, const QByteArray& temp, int folder,
                   const QByteArray& name, const QString& shown, unsigned mode) {
    if (mode == 0) mode = (source.st.st_mode & 0111) ? ProgramMode : FileMode;
    auto fail = [&](const QString& why) {
        ::unlinkat(tempFolder, temp.constData(), 0);
        throw InstallError(
            QStringLiteral("Cannot copy %1 to %2: %3.").arg(source.path, shown, why));
    };
    // A new file, never through a link: folders that others may write (a pupil's
    // home) could hold one. One left by an interrupted run goes first.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    Fd out = ::openat(tempFolder, temp.constData(), flags, mode);
    if (out < 0 && errno == EEXIST && ::unlinkat(tempFolder, temp.constData(), 0) == 0)
        out = ::openat(tempFolder, temp.constData(), flags, mode);
    if (out < 0) fail(lastError());
    if (!copyBytes(source.fd, out, source.st.st_size))
        fail(errno == 0 ? QStringLiteral("the file ended before its %1 bytes had been read")
                              .arg(qint64(source.st.st_size))
                        : lastError());
    if (::fchmod(out, mode) != 0) fail(lastError()); // the umask may have taken bits away
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) fail(lastError());
    if (::renameat(tempFolder, temp.constData(), folder, name.constData()) != 0) fail(lastError());
}

} // namespace

void write(const Source& source, const QString& to, unsigned mode, const QString& staging) {
    const QByteArray target = QFile::encodeName(to);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = staging.isEmpty() ? target.left(slash) : QFile::encodeName(staging);
    const QByteArray temp = folder + "/." + target.mid(slash + 1) + ".new";
    copyAndRename(source, AT_FDCWD, temp, AT_FDCWD, target, to, mode);
}

void writeAt(const Source& source, int folder, const QString& name, const QString& shown,
             unsigned mode) {
    const QByteArray encoded = QFile::encodeName(name);
    copyAndRename(source, folder, "." + encoded + ".new", folder, encoded, shown, mode);
}

} // namespace FileCopy
