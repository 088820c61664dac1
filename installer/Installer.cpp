#include "Installer.h"

#include "ContentUpgrade.h"
#include "FileList.h"
#include "Identity.h"
#include "Progress.h"
#include "data/Database.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path native(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QString reason(const std::error_code& ec) {
    return QString::fromLocal8Bit(ec.message().c_str());
}

bool isLink(const QString& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(native(path), ec));
}

bool exists(const QString& path) {
    std::error_code ec;
    return fs::exists(native(path), ec); // through a link
}

constexpr unsigned ProgramMode = 0755;
constexpr unsigned FileMode = 0644;
constexpr unsigned SharedMode = 0777;     // ClassData: every local account writes here
constexpr unsigned SharedFileMode = 0666; // data.mdb; SQLite gives -wal and -shm its mode

} // namespace

QString Installer::defaultFolder() {
    QString root = qEnvironmentVariable("DESTDIR");
    while (root.endsWith(u'/'))
        root.chop(1);
    return root + QString::fromLatin1(Folder);
}

Installer::Installer(const QString& releaseDir, const QString& installDir)
    : releaseDir_(releaseDir), installDir_(installDir) {
    while (installDir_.size() > 1 && installDir_.endsWith(u'/'))
        installDir_.chop(1);
    owner_.uid = getuid();
    owner_.gid = getgid();
}

void Installer::setShortcutFolders(const QString& desktop, const QString& applications) {
    desktop_ = desktop;
    applications_ = applications;
}

void Installer::makeFolder(const QString& path, unsigned mode) {
    // Each missing folder from the top down, so that each one made gets its mode
    // whatever the umask.
    if (known_.contains(path)) return;
    std::error_code ec0;
    if (fs::is_directory(native(path), ec0)) {
        known_.insert(path);
        return;
    }
    fs::path so_far;
    for (const fs::path& part : native(path)) {
        so_far /= part;
        std::error_code ec;
        const fs::file_status st = fs::status(so_far, ec);
        if (fs::is_directory(st)) continue;
        const QString shown = QFile::decodeName(so_far.c_str());
        if (fs::exists(st))
            throw InstallError(
                QStringLiteral("Cannot make the folder %1: a file of that name is in the way.")
                    .arg(shown));
        if (!fs::create_directory(so_far, ec) && ec)
            throw InstallError(
                QStringLiteral("Cannot make the folder %1: %2.").arg(shown, reason(ec)));
        fs::permissions(so_far, fs::perms(mode), ec);
        made_.append(shown);
    }
    known_.insert(path);
}

namespace {

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Copies the open `in` into the open `out` in the kernel where it can.
bool copyBytes(int in, int out, off_t size) {
    off_t left = size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (n > 0) {
            left -= n;
            continue;
        }
        if (n == 0) break; // the file shrank meanwhile
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            return false;
        // Not across these file systems: plain reads and writes.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0) return false;
            if (got == 0) return true;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(out, buffer + done, size_t(got - done));
                if (put < 0) return false;
                done += put;
            }
        }
    }
    return true;
}

} // namespace

Installer::Fd::~Fd() {
    if (fd >= 0) ::close(fd);
}

Installer::Source Installer::openSource(const QString& from) {
    Source source;
    source.fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source.fd < 0 || ::fstat(source.fd, &source.st) != 0)
        throw InstallError(QStringLiteral("Cannot copy %1: %2.").arg(from, lastError()));
    if (!S_ISREG(source.st.st_mode))
        throw InstallError(QStringLiteral("Cannot copy %1: it is not a file.").arg(from));
    return source;
}

void Installer::writeCopy(const Source& source, const QString& from, const QString& to,
                          unsigned mode) {
    // Copied beside the target and renamed over it: a tutor still running keeps its
    // old program file, and no half-copied file is ever left under the real name.
    // The new file is made afresh and never through a link, as folders that others
    // may write (ClassData, a pupil's home) could hold one.
    const QByteArray target = QFile::encodeName(to);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray temp = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".new";
    if (mode == 0) mode = (source.st.st_mode & 0111) ? ProgramMode : FileMode;
    auto fail = [&](const QString& why) {
        ::unlink(temp.constData());
        throw InstallError(QStringLiteral("Cannot copy %1 to %2: %3.").arg(from, to, why));
    };
    ::unlink(temp.constData());
    Fd out;
    out.fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (out.fd < 0) fail(lastError());
    if (::lseek(source.fd, 0, SEEK_SET) != 0 || !copyBytes(source.fd, out.fd, source.st.st_size))
        fail(lastError());
    if (::fchmod(out.fd, mode) != 0) fail(lastError()); // the umask may have taken bits away
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0) fail(lastError());
    if (::rename(temp.constData(), target.constData()) != 0) fail(lastError());
}

void Installer::copyFile(const QString& from, const QString& to, unsigned mode) {
    writeCopy(openSource(from), from, to, mode);
}

void Installer::makeInstallFolder() {
    makeFolder(installDir_, ProgramMode);
}

QStringList Installer::readList() const {
    const QString listPath = releaseDir_ + QStringLiteral("/Setup/FileList.Dat");
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly))
        throw InstallError(
            QStringLiteral("Cannot read the file list %1: %2.").arg(listPath, file.errorString()));
    const QStringList paths = FileList::split(file.readAll());
    if (file.error() != QFileDevice::NoError)
        throw InstallError(
            QStringLiteral("Cannot read the file list %1: %2.").arg(listPath, file.errorString()));
    if (paths.isEmpty())
        throw InstallError(
            QStringLiteral("The file list %1 names no files to install.").arg(listPath));
    for (const QString& path : paths)
        if (const QString why = FileList::refusal(path); !why.isEmpty())
            throw InstallError(QStringLiteral("The file list %1 cannot be used: the line \"%2\" "
                                              "would be installed outside the installation "
                                              "folder (%3). Nothing was copied.")
                                   .arg(listPath, path, why));
    return paths;
}

bool Installer::CheckPathName(const QString& path) {
    const QStringList folders = FileList::destination(path).split(u'/');
    QString acc = installDir_;
    for (qsizetype i = 0; i + 1 < folders.size(); ++i) {
        acc += u'/' + folders[i];
        makeFolder(acc, ProgramMode);
    }
    return true;
}

Installer::Outcome Installer::install(const std::function<void(const Step&)>& onStep) {
    Outcome outcome;
    const QStringList paths = readList();
    const int count = int(paths.size());
    const float step = Progress::step(count);
    float width = Progress::StartWidth;
    for (int j = 1; j <= count; ++j) {
        const QString& path = paths[j - 1];
        CheckPathName(path);
        const QString from = releaseDir_ + u'/' + FileList::parts(path).join(u'/');
        const QString dest = FileList::destination(path);
        if (dest.compare(QLatin1String(DataFile), Qt::CaseInsensitive) == 0)
            installClassData(from, outcome);
        else
            copyFile(from, installDir_ + u'/' + dest);
        width = Progress::grow(width, step);
        if (onStep) onStep({j, count, path, width, Progress::percentText(j, count)});
    }
    placeShortcut(desktop_, QStringLiteral("desktop"), outcome);
    placeShortcut(applications_.isEmpty() ? QString() : applications_ + QStringLiteral("/Tastora"),
                  QStringLiteral("applications menu"), outcome);
    return outcome;
}

void Installer::installClassData(const QString& release, Outcome& outcome) {
    const QString classDir = installDir_ + u'/' + QLatin1String(ClassFolder);
    const QString link = installDir_ + u'/' + QLatin1String(DataFile);
    const QString shared = classDir + u'/' + QLatin1String(DataFile);
    const QString linkText = QLatin1String(ClassFolder) + u'/' + QLatin1String(DataFile);
    const Source source = openSource(release);
    makeFolder(classDir, SharedMode);
    std::error_code ec;
    fs::permissions(native(classDir), fs::perms(SharedMode), ec);

    // Every account may put files into ClassData: a link there (to a file of root's)
    // is never followed, and nothing of root's is written there but whole new files.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        struct stat st {};
        const QString name = shared + QLatin1String(suffix);
        if (::lstat(QFile::encodeName(name).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            outcome.problems.append(
                QStringLiteral("%1 is not a plain file, so the class's database was left as it "
                               "was. Remove it and run setup again.")
                    .arg(name));
            return;
        }
    }

    // Every account writes the class's file.
    if (exists(shared)) {
        const Fd fd =
            ::open(QFile::encodeName(shared).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_nlink != 1 ||
            ::fchmod(fd, SharedFileMode) != 0) {
            outcome.problems.append(QStringLiteral("%1 cannot be made writable for every account "
                                                   "(%2), so it was left as it was.")
                                        .arg(shared, fd < 0 || st.st_nlink == 1
                                                         ? lastError()
                                                         : QStringLiteral("it has other names")));
            return;
        }
    }

    // The class's own file: ClassData's, or one an administrator put in the program
    // folder (a file, or a link to elsewhere) before.
    const bool ours = isLink(link) && QFile::symLinkTarget(link) == shared;
    QString existing;
    if (exists(link) && !ours)
        existing = QFile::decodeName(fs::canonical(native(link), ec).c_str());
    else if (exists(shared))
        existing = shared;

    try {
        if (existing.isEmpty()) {
            writeCopy(source, release, shared, SharedFileMode);
        } else if (existing == shared) {
            // A file every account may change is changed by an account that may
            // change nothing else.
            const QString staged = classDir + QStringLiteral("/.release.mdb");
            writeCopy(source, release, staged, FileMode);
            struct Unstage {
                QByteArray path;
                ~Unstage() { ::unlink(path.constData()); }
            } unstage{QFile::encodeName(staged)};
            const Identity nobody = Identity::unprivileged();
            ActAs as(nobody);
            ContentUpgrade::run(shared, staged);
        } else {
            ContentUpgrade::run(existing, release);
        }
    } catch (const DbError& e) {
        outcome.problems.append(
            QStringLiteral("The class's database %1 was left as it was: %2. Its games, "
                           "rhyme words and sentences were not updated.")
                .arg(existing, QString::fromStdString(e.what())));
        return;
    }

    if (exists(link) && !isLink(link))
        outcome.notes.append(
            QStringLiteral("%1 is a file in the program folder, where pupils' accounts cannot "
                           "write beside it: move it to %2 and run setup again.")
                .arg(link, shared));

    // The link where the tutor looks; one that leads elsewhere, or a file, stays.
    if (!exists(link)) {
        fs::remove(native(link), ec);
        fs::create_symlink(native(linkText), native(link), ec);
        if (ec)
            throw InstallError(QStringLiteral("Cannot make the link %1 to %2: %3.")
                                   .arg(link, linkText, reason(ec)));
    }
}

void Installer::placeShortcut(const QString& folder, const QString& where, Outcome& outcome) {
    if (folder.isEmpty()) {
        outcome.notes.append(QStringLiteral("No %1 folder is known for this account, so the "
                                            "shortcut was not put there.")
                                 .arg(where));
        return;
    }
    const QString from = releaseDir_ + QStringLiteral("/Setup/") + QLatin1String(Shortcut);
    const Source source = openSource(from);
    // In the account's own folders, as that account: its folders and the shortcut
    // are its own, and a link it left there leads nowhere it could not go itself.
    ActAs as(owner_.other ? Identity{owner_.uid, owner_.gid} : Identity::current());
    makeFolder(folder, ProgramMode);
    // Desktops start only launchers that may be executed.
    writeCopy(source, from, folder + u'/' + QLatin1String(Shortcut), ProgramMode);
}
