#include "Installer.h"

#include "ContentUpgrade.h"
#include "FileList.h"
#include "Progress.h"
#include "data/Database.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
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

void Installer::makeFolder(const QString& path, unsigned mode, bool handOver) {
    // Each missing folder from the top down, so that each one made gets its mode
    // (whatever the umask) and, for the shortcuts, its owner.
    std::error_code ec0;
    if (fs::is_directory(native(path), ec0)) return;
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
        if (handOver && owner_.other && ::chown(so_far.c_str(), owner_.uid, owner_.gid) != 0)
            throw InstallError(
                QStringLiteral("Cannot hand the folder %1 to %2: %3.")
                    .arg(shown, owner_.name, QString::fromLocal8Bit(std::strerror(errno))));
        made_.append(shown);
    }
}

void Installer::copyFile(const QString& from, const QString& to, bool handOver) {
    // Copied beside the target and renamed over it: a tutor still running keeps its
    // old program file, and no half-copied file is ever left under the real name.
    const fs::path source = native(from);
    const fs::path target = native(to);
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".new");
    std::error_code ec;
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw InstallError(QStringLiteral("Cannot copy %1: %2.")
                               .arg(from, S_ISDIR(st.st_mode)
                                              ? QStringLiteral("it is a folder")
                                              : QString::fromLocal8Bit(std::strerror(errno))));
    fs::remove(temp, ec);
    if (!fs::copy_file(source, temp, ec)) {
        const QString why = reason(ec);
        fs::remove(temp, ec);
        throw InstallError(QStringLiteral("Cannot copy %1 to %2: %3.").arg(from, to, why));
    }
    // The execute bit is kept; nothing else of the release's modes is.
    const unsigned mode = (st.st_mode & 0111) ? ProgramMode : FileMode;
    fs::permissions(temp, fs::perms(mode), ec);
    if (handOver && owner_.other && ::chown(temp.c_str(), owner_.uid, owner_.gid) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        fs::remove(temp, ec);
        throw InstallError(QStringLiteral("Cannot hand %1 to %2: %3.").arg(to, owner_.name, why));
    }
    fs::rename(temp, target, ec);
    if (ec) {
        const QString why = reason(ec);
        fs::remove(temp, ec);
        throw InstallError(QStringLiteral("Cannot write %1: %2.").arg(to, why));
    }
}

void Installer::makeInstallFolder() {
    makeFolder(installDir_, ProgramMode, false);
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
        makeFolder(acc, ProgramMode, false);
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
            copyFile(from, installDir_ + u'/' + dest, false);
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
    if (!QFileInfo::exists(release))
        throw InstallError(
            QStringLiteral("Cannot copy %1: No such file or directory.").arg(release));
    makeFolder(classDir, SharedMode, false);
    std::error_code ec;
    fs::permissions(native(classDir), fs::perms(SharedMode), ec);

    // The class's own file, wherever an earlier installation left it.
    const bool plain = exists(link) && !isLink(link);
    QString existing;
    if (exists(link))
        existing = QFile::decodeName(fs::canonical(native(link), ec).c_str());
    else if (exists(shared))
        existing = shared;

    if (existing.isEmpty()) {
        copyFile(release, shared, false);
    } else {
        try {
            ContentUpgrade::run(existing, release);
        } catch (const DbError& e) {
            outcome.problems.append(
                QStringLiteral("The class's database %1 was left as it was: %2. Its games, "
                               "rhyme words and sentences were not updated.")
                    .arg(existing, QString::fromStdString(e.what())));
            return;
        }
        // A plain data.mdb in the program folder moves into ClassData, unless a tutor
        // has it open now (its -wal file is there) or ClassData has one already.
        if (plain) {
            if (exists(shared) || exists(link + QStringLiteral("-wal"))) {
                outcome.problems.append(
                    QStringLiteral("%1 is still in the program folder, where pupils cannot "
                                   "write it: close every Tastora and run setup again.")
                        .arg(link));
                return;
            }
            fs::rename(native(link), native(shared), ec);
            if (ec)
                throw InstallError(
                    QStringLiteral("Cannot move %1 to %2: %3.").arg(link, shared, reason(ec)));
        }
    }
    if (exists(shared)) fs::permissions(native(shared), fs::perms(SharedFileMode), ec);
    // The link where the tutor looks; one that leads elsewhere (set by hand) stays.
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
    makeFolder(folder, 0755, true);
    const QString source = releaseDir_ + QStringLiteral("/Setup/") + QLatin1String(Shortcut);
    // Desktops start only launchers that may be executed.
    copyFile(source, folder + u'/' + QLatin1String(Shortcut), true);
    std::error_code ec;
    fs::permissions(native(folder + u'/' + QLatin1String(Shortcut)), fs::perms(ProgramMode), ec);
}
