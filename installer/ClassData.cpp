#include "ClassData.h"

#include "ContentUpgrade.h"
#include "Identity.h"
#include "SafeFolder.h"
#include "data/Database.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

struct ClassData::Left {
    QString why;
};

namespace {

constexpr unsigned FolderMode = 01777; // every account writes here, only owners remove
constexpr unsigned SharedFileMode = 0666;
constexpr unsigned JournalMode = 0644; // SQLite only reads it while the file is in WAL mode

const QStringList SideFiles{QStringLiteral("-wal"), QStringLiteral("-shm"),
                            QStringLiteral("-journal")};

unsigned modeFor(const QString& suffix) {
    return suffix == QLatin1String("-journal") ? JournalMode : SharedFileMode;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool exists(const QString& path) {
    return ::access(encoded(path).constData(), F_OK) == 0; // through a link
}

// A file of setup's own, in the program folder, removed with its side files at the
// end of the scope.
struct Staged {
    QString path;
    ~Staged() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            ::unlink(encoded(path + QLatin1String(suffix)).constData());
    }
};

} // namespace

ClassData::ClassData(const QString& installDir)
    : installDir_(installDir), folder_(installDir + u'/' + QLatin1String(Folder)),
      shared_(folder_ + u'/' + QLatin1String(DataFile)),
      link_(installDir + u'/' + QLatin1String(DataFile)) {}

ClassData::Report ClassData::install(const FileCopy::Source& release) {
    Report report;
    try {
        // An administrator's own file in the program folder, or a link to one elsewhere:
        // only its content is brought up to date.
        if (exists(link_) && !(isLink(link_) && QFile::symLinkTarget(link_) == shared_)) {
            std::error_code ec;
            const QString existing = QFile::decodeName(
                fs::canonical(fs::path(encoded(link_).toStdString()), ec).c_str());
            if (existing != shared_) {
                upgrade(existing, release);
                if (!isLink(link_))
                    report.notes.append(
                        QStringLiteral("%1 is a file in the program folder, where pupils' accounts "
                                       "cannot write beside it: move it to %2 and run setup again.")
                            .arg(link_, shared_));
                return report;
            }
        }
        const bool stood = isLink(link_) || exists(folder_);
        prepareFolder();
        const bool placed = placeIfMissing(release);
        if (placed && stood)
            report.notes.append(
                QStringLiteral("The class's database %1 was missing, although Tastora was "
                               "installed here before: a new one was made, without the class's "
                               "pupils and results.")
                    .arg(shared_));
        makeSideFiles({QStringLiteral("-wal"), QStringLiteral("-shm")});
        // A new file never meets the frames that the one before left.
        claimFiles(QStringList{QString()} + SideFiles, placed);
        if (!placed) {
            // A file not yet in WAL mode needs SQLite's own -journal on its way there;
            // setup's empty one is made again below.
            removeEmptyJournal();
            upgrade(shared_, release);
        }
        makeSideFiles({QStringLiteral("-journal")});
        claimFiles({QStringLiteral("-journal")});
        linkFromProgramFolder();
    } catch (const Left& left) {
        report.problems.append(left.why);
    } catch (const InstallError& e) {
        report.problems.append(
            QStringLiteral("%1 The class's database was left as it was.").arg(e.message()));
    }
    return report;
}

void ClassData::prepareFolder() {
    // Opened from the root down, never through a link, and changed through what was
    // opened: a link in its place or on the way to it is refused, never followed.
    const SafeFolder folder = SafeFolder::open(installDir_).makeChild(QLatin1String(Folder), 0700);
    const struct stat st = folder.status();
    if (st.st_uid != geteuid())
        throw Left{
            QStringLiteral("The folder %1 belongs to another account (%2), so the class's "
                           "database was left as it was. Make it root's and run setup again.")
                .arg(folder_, Identity::nameOf(st.st_uid))};
    if ((st.st_mode & 07777) != FolderMode && ::fchmod(folder.fd(), FolderMode) != 0)
        throw Left{QStringLiteral("Cannot set the mode of %1: %2.").arg(folder_, lastError())};
}

bool ClassData::placeIfMissing(const FileCopy::Source& release) {
    struct stat st {};
    if (::lstat(encoded(shared_).constData(), &st) == 0) return false; // looked at by claimFiles
    // Made ready where no pupil can reach it: in WAL mode (so that the -journal made
    // next is never needed), then renamed into place whole.
    const Staged staged{installDir_ + QStringLiteral("/.class.mdb")};
    FileCopy::write(release, staged.path, SharedFileMode);
    setJournalMode(staged.path, "WAL");
    if (::rename(encoded(staged.path).constData(), encoded(shared_).constData()) != 0)
        throw Left{
            QStringLiteral("Cannot move %1 to %2: %3.").arg(staged.path, shared_, lastError())};
    return true;
}

void ClassData::makeSideFiles(const QStringList& suffixes) {
    for (const QString& suffix : suffixes) {
        const QString name = shared_ + suffix;
        const FileCopy::Fd fd = ::open(encoded(name).constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue; // claimFiles looks at what is there
        if (fd < 0 || ::fchmod(fd, modeFor(suffix)) != 0)
            throw Left{QStringLiteral("Cannot make %1: %2. The class's database was left as it "
                                      "was.")
                           .arg(name, lastError())};
    }
}

void ClassData::claimFiles(const QStringList& suffixes, bool emptySideFiles) {
    // Every file is looked at before any is changed, and every wrong one is named.
    struct Claim {
        FileCopy::Fd fd;
        struct stat st;
        unsigned mode;
        QString name;
    };
    std::vector<Claim> claims;
    QStringList wrong;
    for (const QString& suffix : suffixes) {
        const QString name = shared_ + suffix;
        struct stat st {};
        if (::lstat(encoded(name).constData(), &st) != 0) {
            if (errno != ENOENT) wrong << QStringLiteral("%1 (%2)").arg(name, lastError());
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            wrong << QStringLiteral("%1 is a link").arg(name);
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            wrong << QStringLiteral("%1 is not a plain file").arg(name);
            continue;
        }
        // A second name of another file: making it the class's would hand that file to
        // every account.
        if (st.st_nlink != 1) {
            wrong << QStringLiteral("%1 has other names (a hard link)").arg(name);
            continue;
        }
        FileCopy::Fd fd =
            ::open(encoded(name).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat opened {};
        if (fd < 0 || ::fstat(fd, &opened) != 0) {
            wrong << QStringLiteral("%1 (%2)").arg(name, lastError());
            continue;
        }
        if (opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
            wrong << QStringLiteral("%1 changed while setup looked at it").arg(name);
            continue;
        }
        claims.push_back({std::move(fd), opened, modeFor(suffix), name});
    }
    if (!wrong.isEmpty())
        throw Left{QStringLiteral("The class's database was left as it was: %1. Remove what is "
                                  "named and run setup again.")
                       .arg(wrong.join(QStringLiteral("; ")))};
    // setup's own, so that no other account may remove or replace them.
    for (const Claim& c : claims) {
        const bool owned = c.st.st_uid == geteuid() && c.st.st_gid == getegid();
        if ((!owned && ::fchown(c.fd, geteuid(), getegid()) != 0) ||
            ((c.st.st_mode & 07777) != c.mode && ::fchmod(c.fd, c.mode) != 0) ||
            (emptySideFiles && c.name != shared_ && ::ftruncate(c.fd, 0) != 0))
            throw Left{QStringLiteral("Cannot take over %1 (%2), so the class's database was "
                                      "left as it was.")
                           .arg(c.name, lastError())};
    }
}

void ClassData::removeEmptyJournal() {
    const QByteArray journal = encoded(shared_ + QStringLiteral("-journal"));
    struct stat st {};
    if (::lstat(journal.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
        st.st_uid == geteuid())
        ::unlink(journal.constData());
}

void ClassData::upgrade(const QString& file, const FileCopy::Source& release) {
    const bool classFolder = file == shared_;
    try {
        // A file every account may change is changed by an account that may change
        // nothing else, reading a copy of the release's file that it may read.
        const Staged staged{installDir_ + QStringLiteral("/.release.mdb")};
        FileCopy::write(release, staged.path, FileCopy::FileMode);
        setJournalMode(staged.path, "DELETE"); // read where nothing can be written beside it
        ActAs as(classFolder ? Identity::unprivileged() : Identity::current());
        ContentUpgrade::run(file, staged.path);
    } catch (const DbError& e) {
        throw Left{QStringLiteral("The class's database %1 was left as it was: %2. Its games, "
                                  "rhyme words and sentences were not updated.")
                       .arg(file, QString::fromStdString(e.what()))};
    }
}

void ClassData::setJournalMode(const QString& path, const char* mode) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(encoded(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, (QByteArray("PRAGMA journal_mode=") + mode).constData(), nullptr,
                          nullptr, nullptr);
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throw Left{QStringLiteral("Cannot prepare the database %1: %2.").arg(path, why)};
}

void ClassData::linkFromProgramFolder() {
    // Where the tutor looks. One that leads elsewhere, or a file, stays.
    if (exists(link_)) return;
    std::error_code ec;
    const fs::path link(encoded(link_).toStdString());
    fs::remove(link, ec); // a link that leads nowhere
    const QString text = QLatin1String(Folder) + u'/' + QLatin1String(DataFile);
    fs::create_symlink(fs::path(encoded(text).toStdString()), link, ec);
    if (ec)
        throw Left{QStringLiteral("Cannot make the link %1 to %2: %3.")
                       .arg(link_, text, QString::fromLocal8Bit(ec.message().c_str()))};
}
