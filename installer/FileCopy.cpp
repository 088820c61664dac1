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

Source openInside(const QString& root, const QStringList& parts) {
    Source source;
    source.path = root + u'/' + parts.join(u'/');
    Fd dir = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        throw InstallError(QStringLiteral("Cannot read the folder %1: %2.").arg(root, lastError()));
    QString shown = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray name = QFile::encodeName(parts[i]);
        shown += u'/' + parts[i];
        const bool last = i + 1 == parts.size();
        // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused below.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
        Fd next = ::openat(dir, name.constData(), flags);
        if (next < 0) {
            if (isLinkAt(dir, name))
                throw InstallError(QStringLiteral("Cannot copy %1: %2 is a link. setup copies only "
                                                  "what lies in its release folder itself, never "
                                                  "what a link leads to.")
                                       .arg(source.path, shown));
            throw InstallError(QStringLiteral("Cannot copy %1: %2.").arg(source.path, lastError()));
        }
        dir = std::move(next);
    }
    source.fd = std::move(dir);
    if (::fstat(source.fd, &source.st) != 0)
        throw InstallError(QStringLiteral("Cannot copy %1: %2.").arg(source.path, lastError()));
    if (!S_ISREG(source.st.st_mode))
        throw InstallError(QStringLiteral("Cannot copy %1: it is not a file.").arg(source.path));
    ::fcntl(source.fd, F_SETFL, 0);
    return source;
}

bool copyBytes(int in, int out, off_t size) {
    off_t left = size;
    // In the kernel where it can.
    while (left > 0) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (n > 0) {
            left -= n;
            continue;
        }
        if (n == 0) {
            errno = 0; // the file ended early: it shrank after it was opened
            return false;
        }
        if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) break;
        return false;
    }
    // Not across these file systems: plain reads and writes.
    char buffer[1 << 16];
    while (left > 0) {
        const ssize_t got = ::read(in, buffer, size_t(std::min<off_t>(left, sizeof buffer)));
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
        left -= got;
    }
    return true;
}

void write(const Source& source, const QString& to, unsigned mode, const QString& staging) {
    const QByteArray target = QFile::encodeName(to);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = staging.isEmpty() ? target.left(slash) : QFile::encodeName(staging);
    const QByteArray temp = folder + "/." + target.mid(slash + 1) + ".new";
    if (mode == 0) mode = (source.st.st_mode & 0111) ? ProgramMode : FileMode;
    auto fail = [&](const QString& why) {
        ::unlink(temp.constData());
        throw InstallError(QStringLiteral("Cannot copy %1 to %2: %3.").arg(source.path, to, why));
    };
    ::unlink(temp.constData());
    // A new file, never through a link: folders that others may write (a pupil's
    // home) could hold one.
    Fd out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (out < 0) fail(lastError());
    if (::lseek(source.fd, 0, SEEK_SET) != 0) fail(lastError());
    if (!copyBytes(source.fd, out, source.st.st_size))
        fail(errno == 0 ? QStringLiteral("the file ended before its %1 bytes had been read")
                              .arg(qint64(source.st.st_size))
                        : lastError());
    if (::fchmod(out, mode) != 0) fail(lastError()); // the umask may have taken bits away
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) fail(lastError());
    if (::rename(temp.constData(), target.constData()) != 0) fail(lastError());
}

} // namespace FileCopy
