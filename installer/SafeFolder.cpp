/*
 * Walks every path from the root one part at a time, opening each part with openat in the
 * descriptor of the folder above and O_NOFOLLOW, so a link anywhere fails the open and refuse()
 * names it. open, make and deepest differ only in what a missing part does: it fails, it is made,
 * or it ends the walk. Mode changes, ownership and listings go through the opened descriptor, and
 * the path is kept for messages.
 */
#include "SafeFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Keeps the root from doubling its slash: "/" and "opt" give "/opt", not "//opt".
QString joined(const QString& folder, const QString& name) {
    return folder == QLatin1String("/") ? folder + name : folder + u'/' + name;
}

// The parts of `path` from the root down, the working folder's first when it is
// relative. The working folder's own path has no link in it (getcwd).
QStringList partsOf(const QString& path) {
    // cleanPath settles "." and ".." in the text first, so "/opt/x/../y" is walked as opt then y,
    // and x is never opened.
    const QString absolute =
        QDir::cleanPath(path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path);
    return absolute.split(u'/', Qt::SkipEmptyParts);
}

// Says why an open failed by looking at the entry without following it: a link gives ELOOP, any
// other non-folder gives ENOTDIR, and a folder, or an entry that cannot be looked at, gives the
// open's own error.
[[noreturn]] void refuse(int folder, const QByteArray& name, const QString& shown, int error) {
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            throw InstallError(QStringLiteral("%1 is a link, and setup follows no link on the "
                                              "way to Tastora's folders or in them.")
                                   .arg(shown),
                               ELOOP);
        if (!S_ISDIR(st.st_mode))
            throw InstallError(
                QStringLiteral("Cannot use the folder %1: a file of that name is in the way.")
                    .arg(shown),
                ENOTDIR);
    }
    throw InstallError(QStringLiteral("Cannot open the folder %1: %2.").arg(shown, reason(error)),
                       error);
}

// Opens the folder `name` in `folder`, never through a link: to read when it may be
// read, else only to go through (a folder above that setup may search but not list).
FileCopy::Fd openIn(int folder, const QByteArray& name, const QString& shown) {
    const int flags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    FileCopy::Fd fd = ::openat(folder, name.constData(), flags | O_RDONLY);
    // O_PATH needs no read right, so a folder that may be searched but not listed still serves as
    // the folder to open the next part in, though it cannot be listed.
    if (fd < 0 && errno == EACCES) fd = ::openat(folder, name.constData(), flags | O_PATH);
    if (fd < 0) refuse(folder, name, shown, errno);
    return fd;
}

} // namespace

SafeFolder SafeFolder::root() {
    FileCopy::Fd fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw InstallError(QStringLiteral("Cannot open the folder /: %1.").arg(reason(errno)),
                           errno);
    return SafeFolder(std::move(fd), QStringLiteral("/"));
}

SafeFolder SafeFolder::open(const QString& path) {
    SafeFolder folder = root();
    for (const QString& part : partsOf(path))
        folder = folder.child(part);
    return folder;
}

SafeFolder SafeFolder::make(const QString& path, unsigned mode, QStringList* made) {
    SafeFolder folder = root();
    for (const QString& part : partsOf(path)) {
        bool madeNow = false;
        folder = folder.makeChild(part, mode, &madeNow);
        // A part that already existed is not appended, so `made` holds only what this call
        // created.
        if (madeNow && made) made->append(folder.path());
    }
    return folder;
}

SafeFolder SafeFolder::deepest(const QString& path, QStringList* missing) {
    SafeFolder folder = root();
    const QStringList parts = partsOf(path);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        struct stat st {};
        // Only a missing entry ends the walk; any other failure falls to child(), which throws
        // naming the part. For "/opt/A/B" with no A, the result is /opt and `missing` is A, B.
        if (::fstatat(folder.fd(), QFile::encodeName(parts[i]).constData(), &st,
                      AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT) {
            *missing = parts.mid(i);
            return folder;
        }
        folder = folder.child(parts[i]);
    }
    missing->clear();
    return folder;
}

SafeFolder SafeFolder::child(const QString& name) const {
    const QString shown = joined(path_, name);
    return SafeFolder(openIn(fd_, QFile::encodeName(name), shown), shown);
}

SafeFolder SafeFolder::makeChild(const QString& name, unsigned mode, bool* made) const {
    const QByteArray encoded = QFile::encodeName(name);
    const QString shown = joined(path_, name);
    // EEXIST is accepted, since the part may already be there; openIn then refuses it if it is a
    // link or no folder.
    const bool madeNow = ::mkdirat(fd_, encoded.constData(), mode) == 0;
    if (!madeNow && errno != EEXIST)
        throw InstallError(
            QStringLiteral("Cannot make the folder %1: %2.").arg(shown, reason(errno)), errno);
    if (made) *made = madeNow;
    SafeFolder folder(openIn(fd_, encoded, shown), shown);
    // The umask may have taken bits away.
    if (madeNow && ::fchmod(folder.fd(), mode) != 0)
        throw InstallError(
            QStringLiteral("Cannot set the mode of the folder %1: %2.").arg(shown, reason(errno)),
            errno);
    return folder;
}

struct stat SafeFolder::status() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw InstallError(
            QStringLiteral("Cannot look at the folder %1: %2.").arg(path_, reason(errno)), errno);
    return st;
}

void SafeFolder::claim(unsigned mode) const {
    const struct stat st = status();
    // fchown is called only when owner or group differs from the effective ones, so a folder that
    // is already setup's own needs no privilege.
    if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
        ::fchown(fd_, geteuid(), getegid()) != 0)
        throw InstallError(
            QStringLiteral("Cannot make the folder %1 setup's own: %2.").arg(path_, reason(errno)),
            errno);
    // The mode compared takes in the setuid, setgid and sticky bits, so 01755 is set back to 0755
    // when 0755 is asked for.
    if ((st.st_mode & 07777) != mode && ::fchmod(fd_, mode) != 0)
        throw InstallError(
            QStringLiteral("Cannot set the mode of the folder %1: %2.").arg(path_, reason(errno)),
            errno);
}

void SafeFolder::walk(const Visit& visit) const {
    walk(QString(), visit);
}

void SafeFolder::walk(const QString& prefix, const Visit& visit) const {
    // A descriptor of its own for the listing, so this one keeps its place.
    const int listed = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // fdopendir takes the new descriptor over and closedir closes it; only when fdopendir fails is
    // it closed here.
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        const int error = errno;
        if (listed >= 0) ::close(listed);
        throw InstallError(
            QStringLiteral("Cannot read the folder %1: %2.").arg(path_, reason(error)), error);
    }
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    // The listing is closed before any visit, and sorting by bytes makes the order the same
    // whatever order the file system returns.
    std::sort(names.begin(), names.end());
    for (const QByteArray& name : names) {
        struct stat st {};
        if (::fstatat(fd_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue; // gone
        const QString relative = prefix + QFile::decodeName(name);
        // A false from `visit` keeps a folder unopened; paths are relative to where walk started,
        // so b inside a is reported as "a/b".
        if (!visit(relative, st) || !S_ISDIR(st.st_mode)) continue;
        const QString shown = joined(path_, QFile::decodeName(name));
        SafeFolder(openIn(fd_, name, shown), shown).walk(relative + u'/', visit);
    }
}
