#include "Installer.h"

#include "ClassData.h"
#include "FileList.h"
#include "Identity.h"
#include "Progress.h"

#include <QFile>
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

QString parentOf(const QString& path) {
    return path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 1));
}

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

void Installer::makeFolder(const QString& path) {
    // Each missing folder from the top down, so that each one made gets its mode
    // whatever the umask.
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
        fs::permissions(so_far, fs::perms(FileCopy::ProgramMode), ec);
        made_.append(shown);
    }
}

void Installer::claimFolder(const QString& path) {
    // No other account may change the program: a folder it may write would let it
    // replace any file below. A folder that an administrator made a link to another
    // place is followed; the place it leads to must be setup's own too.
    if (claimed_.contains(path)) return;
    const FileCopy::Fd fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        throw InstallError(QStringLiteral("Cannot open the folder %1: %2.")
                               .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (st.st_uid != geteuid())
        throw InstallError(
            QStringLiteral("The folder %1 belongs to another account (%2), so Tastora was not "
                           "installed into it: no account but %3 may own the program's folders. "
                           "Give it to %3, or remove it, and run setup again.")
                .arg(path, Identity::nameOf(st.st_uid), Identity::nameOf(geteuid())));
    if ((st.st_mode & 07777) != FileCopy::ProgramMode && ::fchmod(fd, FileCopy::ProgramMode) != 0)
        throw InstallError(QStringLiteral("Cannot set the mode of the folder %1: %2.")
                               .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    claimed_.insert(path);
}

void Installer::makeInstallFolder() {
    makeFolder(installDir_);
    claimFolder(parentOf(installDir_)); // Brenlow
    claimFolder(installDir_);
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
        if (claimed_.contains(acc)) continue;
        makeFolder(acc);
        claimFolder(acc);
    }
    return true;
}

Installer::Outcome Installer::install(const std::function<void(const Step&)>& onStep) {
    Outcome outcome;
    const QStringList paths = readList();
    FileCopy::ReleaseFolder release(releaseDir_);
    const int count = int(paths.size());
    const float step = Progress::step(count);
    float width = Progress::StartWidth;
    for (int j = 1; j <= count; ++j) {
        const QString& path = paths[j - 1];
        CheckPathName(path);
        const FileCopy::Source source = release.open(FileList::parts(path));
        const QString dest = FileList::destination(path);
        if (dest.compare(QLatin1String(ClassData::DataFile), Qt::CaseInsensitive) == 0) {
            const ClassData::Report report = ClassData(installDir_).install(source);
            outcome.notes += report.notes;
            outcome.problems += report.problems;
        } else {
            FileCopy::write(source, installDir_ + u'/' + dest);
        }
        width = Progress::grow(width, step);
        if (j < count && onStep) onStep({j, count, path, width, Progress::percentText(j, count)});
    }
    placeShortcut(release, desktop_, QStringLiteral("desktop"), outcome);
    placeShortcut(release,
                  applications_.isEmpty() ? QString() : applications_ + QStringLiteral("/Tastora"),
                  QStringLiteral("applications menu"), outcome);
    if (onStep) onStep({count, count, paths.last(), width, Progress::percentText(count, count)});
    return outcome;
}

void Installer::placeShortcut(FileCopy::ReleaseFolder& release, const QString& folder,
                              const QString& where, Outcome& outcome) {
    if (folder.isEmpty()) {
        outcome.notes.append(QStringLiteral("No %1 folder is known for this account, so the "
                                            "shortcut was not put there.")
                                 .arg(where));
        return;
    }
    const FileCopy::Source source =
        release.open({QStringLiteral("Setup"), QLatin1String(Shortcut)});
    // In the account's own folders, as that account: its folders and the shortcut
    // are its own, and a link it left there leads nowhere it could not go itself.
    ActAs as(owner_.other ? Identity{owner_.uid, owner_.gid} : Identity::current());
    makeFolder(folder);
    // Desktops start only launchers that may be executed.
    FileCopy::write(source, folder + u'/' + QLatin1String(Shortcut), FileCopy::ProgramMode);
}
