/*
 * Installs a release into the installation folder. makeInstallFolder opens the chain of folders as
 * SafeFolders, looks at everything already there before changing anything, claims the folders and
 * keeps each open one in folders_, keyed by its path below the installation folder ("" for the
 * folder itself). install then reads the file list, makes any folder still missing through
 * CheckPathName, and writes each file through those open descriptors, passing the class's database
 * to ClassData. Shortcuts come last, the account's own ones written as that account. Every folder
 * setup creates is added to made_.
 */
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
#include <optional>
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
    // "/opt/Brenlow/Tastora" gives "/opt/Brenlow"; for a path with its only slash first, the max
    // keeps "/".
    return path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 1));
}

QString ownedBy(const QString& path, const struct stat& st) {
    return QStringLiteral("The %1 %2 belongs to another account (%3)")
        .arg(S_ISDIR(st.st_mode) ? QStringLiteral("folder") : QStringLiteral("file"), path,
             Identity::nameOf(st.st_uid));
}

// What a link says, without following it.
QByteArray linkText(const QString& path) {
    char text[256];
    // readlink adds no terminating NUL, so n is the length; a longer text is cut at 256 bytes.
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return n < 0 ? QByteArray() : QByteArray(text, int(n));
}

// Takes away the write rights of the file `name` in `folder` from every account but its
// owner, and any set-id bit, through a descriptor opened without following a link.
void closeToOthers(const SafeFolder& folder, const QString& name) {
    const QString shown = folder.path() + u'/' + name;
    const FileCopy::Fd fd = ::openat(folder.fd(), QFile::encodeName(name).constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    // Anything but a plain file is left as it is, with no error.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) return;
    // A file with no links left has been removed since it was opened. The mask keeps only owner
    // bits and others' read and execute bits: 06777 becomes 0755 and 0666 becomes 0644.
    if (fd < 0 || st.st_nlink == 0 || ::fchmod(fd, st.st_mode & 0755) != 0)
        throw InstallError(QStringLiteral("Cannot close %1 to other accounts: %2.")
                               .arg(shown, QString::fromLocal8Bit(std::strerror(errno))),
                           errno);
}

QString stagedRoot() {
    // A staged install puts every path below DESTDIR. Trailing slashes are cut so that "/stage/"
    // plus "/usr/..." has no doubled slash; when DESTDIR is unset the result is empty and paths
    // stay as they are.
    QString root = qEnvironmentVariable("DESTDIR");
    while (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

} // namespace

QString Installer::defaultFolder() {
    return stagedRoot() + QString::fromLatin1(Folder);
}

QString Installer::systemApplicationsFolder() {
    return stagedRoot() + QStringLiteral("/usr/local/share/applications");
}

Installer::Installer(const QString& releaseDir, const QString& installDir)
    : releaseDir_(releaseDir), installDir_(installDir) {
    // Trailing slashes are cut, but "/" itself is kept.
    while (installDir_.size() > 1 && installDir_.endsWith(u'/'))
        installDir_.chop(1);
    // The real ids, not the effective ones.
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
    // Iterating a path yields its root first and then each name, so so_far grows one folder at a
    // time.
    for (const fs::path& part : native(path)) {
        so_far /= part;
        std::error_code ec;
        const fs::file_status st = fs::status(so_far, ec);
        // fs::status follows links, so a link to a folder counts as a folder here.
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

QString Installer::runAsRoot() const {
    return QStringLiteral("setup installs Tastora for every account of this computer, so it "
                          "must run as root: sudo %1/setup")
        .arg(releaseDir_);
}

QStringList Installer::strangers(const SafeFolder& brenlow, const QString& name) const {
    // What setup did not put there: a link (but the one to the class's database that
    // setup makes), or anything another account owns. Nothing is looked at in what
    // another account owns, nor among ClassData's files, which are every account's.
    QStringList found;
    const struct stat self = brenlow.status();
    // When Brenlow itself is another account's, that is the only entry and nothing below it is
    // looked at.
    if (self.st_uid != geteuid()) return {ownedBy(brenlow.path(), self)};
    const QString classData = name + u'/' + QLatin1String(ClassData::Folder);
    const QString ownLink = name + u'/' + QLatin1String(ClassData::DataFile);
    const QByteArray ownLinkText = QByteArray(ClassData::Folder) + '/' + ClassData::DataFile;
    // The callback's result says whether to go into the entry: false for links and for what
    // another account owns.
    brenlow.walk([&](const QString& relative, const struct stat& st) {
        const QString path = brenlow.path() + u'/' + relative;
        if (S_ISLNK(st.st_mode)) {
            // Only the one link at the expected place, owned by setup's account, whose text is
            // exactly ownLinkText, is let through.
            if (relative != ownLink || st.st_uid != geteuid() || linkText(path) != ownLinkText)
                found << QStringLiteral("%1 is a link").arg(path);
            return false;
        }
        if (st.st_uid != geteuid()) {
            found << ownedBy(path, st);
            return false;
        }
        // Of Brenlow's folders, only Tastora's own.
        if (!relative.contains(u'/')) return relative == name;
        // ClassData is checked itself but not entered.
        return relative != classData;
    });
    return found;
}

QString Installer::refusal(const QStringList& found, bool changed) const {
    constexpr qsizetype Shown = 10;
    QStringList lines = found.mid(0, Shown);
    // With 13 found, ten are listed and then "and 3 more".
    if (found.size() > Shown) lines << QStringLiteral("and %1 more").arg(found.size() - Shown);
    // Each entry gets its own indented line, and the text that follows starts on a new line.
    const QString listed = QStringLiteral("\n  ") + lines.join(QStringLiteral("\n  ")) + u'\n';
    const QString what = changed
                             ? QStringLiteral("Tastora was not installed")
                             : QStringLiteral("Tastora was not installed, and nothing was changed");
    // Not root: the folders are root's, and nothing is handed to anyone.
    if (geteuid() != 0)
        return QStringLiteral("%1: Tastora's folders are not this account's:%2%3")
            .arg(what, listed, runAsRoot());
    return QStringLiteral("%1: setup found in Tastora's folders what it did not put there:%2"
                          "While the folders could be written by every account, a pupil may "
                          "have put these there. Look at each (a link without following it), "
                          "remove it, and run setup again.")
        .arg(what, listed);
}

void Installer::claimBelow(const SafeFolder& folder, const QString& relative) {
    QStringList below;
    // The callback returns false, so only the folder's own entries are seen; folders are collected
    // and opened only after the walk.
    folder.walk([&](const QString& name, const struct stat& st) {
        // ClassData at the top of the installation folder is skipped, since its files are every
        // account's.
        if (S_ISDIR(st.st_mode) &&
            !(relative.isEmpty() && name == QLatin1String(ClassData::Folder)))
            below << name;
        // A file setup did not put there (an older release's, say), left open to other
        // accounts by a chmod -R: a pupil could change what every tutor reads, a qt.conf
        // among them. Closed as what setup installs is.
        if (S_ISREG(st.st_mode) && (st.st_mode & 022)) closeToOthers(folder, name);
        return false;
    });
    for (const QString& name : below) {
        SafeFolder child = folder.child(name);
        // Each folder is claimed before what lies below it is looked at, depth first; keys are
        // like "lib/plugins".
        child.claim(FileCopy::ProgramMode);
        const QString key = relative.isEmpty() ? name : relative + u'/' + name;
        claimBelow(child, key);
        // The open folder is kept for CheckPathName and writeAt.
        folders_.emplace(key, std::move(child));
    }
}

void Installer::prepareFolders() {
    const QString brenlowPath = parentOf(installDir_);
    // "/opt/Brenlow/Tastora" gives brenlowPath "/opt/Brenlow" and name "Tastora".
    const QString name = installDir_.mid(brenlowPath.size() + 1);
    QStringList missing;
    SafeFolder above = [&] {
        try {
            // Opens the deepest folder of brenlowPath that exists; the parts below it that are not
            // there are added to missing, in order.
            return SafeFolder::deepest(brenlowPath, &missing);
        } catch (const InstallError& e) {
            // Nothing has been created or claimed yet, so the message says nothing was changed.
            throw InstallError(
                QStringLiteral("Tastora was not installed, and nothing was changed: %1")
                    .arg(e.message()),
                e.error());
        }
    }();
    std::optional<SafeFolder> brenlow;
    // Only a Brenlow that was already there can hold something setup did not put there; a new one
    // is made part by part below.
    if (missing.isEmpty()) {
        // Everything there is looked at before anything is changed.
        brenlow.emplace(std::move(above));
        if (const QStringList found = strangers(*brenlow, name); !found.isEmpty())
            throw InstallError(refusal(found, false));
    } else {
        for (const QString& part : missing) {
            bool made = false;
            above = above.makeChild(part, FileCopy::ProgramMode, &made);
            if (made) made_.append(above.path());
        }
        brenlow.emplace(std::move(above));
    }
    bool made = false;
    SafeFolder install = brenlow->makeChild(name, FileCopy::ProgramMode, &made);
    if (made) made_.append(install.path());
    // No other account may change the program: a folder it may write would let it
    // replace any file below.
    brenlow->claim(FileCopy::ProgramMode);
    install.claim(FileCopy::ProgramMode);
    claimBelow(install, QString());
    // Whatever was put there before the folders were closed to other accounts.
    if (const QStringList found = strangers(*brenlow, name); !found.isEmpty())
        throw InstallError(refusal(found, true));
    // The installation folder itself goes in last, under the empty key.
    folders_.emplace(QString(), std::move(install));
}

void Installer::makeInstallFolder() {
    // Descriptors from an earlier call are dropped first.
    folders_.clear();
    try {
        prepareFolders();
    } catch (const InstallError& e) {
        // Cleared again, so that a later install opens the folders anew.
        folders_.clear();
        // Permission refused to an account that is not root: the message also says how to run
        // setup as root.
        if (geteuid() != 0 && (e.error() == EACCES || e.error() == EPERM))
            throw InstallError(e.message() + u' ' + runAsRoot(), e.error());
        throw;
    }
}

QStringList Installer::readList() const {
    const QString listPath = releaseDir_ + QStringLiteral("/Setup/FileList.Dat");
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly))
        throw InstallError(
            QStringLiteral("Cannot read the file list %1: %2.").arg(listPath, file.errorString()));
    const QStringList paths = FileList::split(file.readAll());
    // A read error is checked only after the split, so a list read in part is never used.
    if (file.error() != QFileDevice::NoError)
        throw InstallError(
            QStringLiteral("Cannot read the file list %1: %2.").arg(listPath, file.errorString()));
    if (paths.isEmpty())
        throw InstallError(
            QStringLiteral("The file list %1 names no files to install.").arg(listPath));
    // Every line is judged before any file is copied, so a single bad line stops the whole list.
    for (const QString& path : paths)
        if (const QString why = FileList::refusal(path); !why.isEmpty())
            throw InstallError(QStringLiteral("The file list %1 cannot be used: the line \"%2\" "
                                              "would be installed outside the installation "
                                              "folder (%3). Nothing was copied.")
                                   .arg(listPath, path, why));
    return paths;
}

bool Installer::CheckPathName(const QString& path) {
    if (folders_.empty())
        throw InstallError(QStringLiteral("The installation folder is not open."));
    // "Program\lib\x.so" gives "lib/x.so", split into "lib" and "x.so"; the loop visits every part
    // but the last, the file's name.
    const QStringList folders = FileList::destination(path).split(u'/');
    QString key;
    // key starts empty, that is, at the installation folder, and each step opens the next folder
    // in the one before.
    for (qsizetype i = 0; i + 1 < folders.size(); ++i) {
        const QString next = key.isEmpty() ? folders[i] : key + u'/' + folders[i];
        if (!folders_.count(next)) {
            bool made = false;
            SafeFolder folder =
                folders_.at(key).makeChild(folders[i], FileCopy::ProgramMode, &made);
            if (made) made_.append(folder.path());
            // Looked at when the window loaded: only setup could have made it since.
            if (const struct stat st = folder.status(); st.st_uid != geteuid())
                throw InstallError(refusal({ownedBy(folder.path(), st)}, true));
            folder.claim(FileCopy::ProgramMode);
            folders_.emplace(next, std::move(folder));
        }
        key = next;
    }
    // Returns true or throws.
    return true;
}

Installer::Outcome Installer::install(const std::function<void(const Step&)>& onStep) {
    // install works even if makeInstallFolder was not called first.
    if (folders_.empty()) makeInstallFolder();
    Outcome outcome;
    const QStringList paths = readList();
    FileCopy::ReleaseFolder release(releaseDir_);
    const int count = int(paths.size());
    const float step = Progress::step(count);
    float width = Progress::StartWidth;
    for (int j = 1; j <= count; ++j) {
        const QString& path = paths[j - 1];
        // The file's folders are made before its source is opened.
        CheckPathName(path);
        const FileCopy::Source source = release.open(FileList::parts(path));
        const QString dest = FileList::destination(path);
        // The whole destination is compared, so only the database at the top of the installation
        // folder goes to ClassData, whatever the case of its name.
        if (dest.compare(QLatin1String(ClassData::DataFile), Qt::CaseInsensitive) == 0) {
            const ClassData::Report report = ClassData(installDir_).install(source);
            outcome.notes += report.notes;
            outcome.problems += report.problems;
        } else {
            const qsizetype slash = dest.lastIndexOf(u'/');
            // CheckPathName made sure this key is present; a file at the top uses the empty key.
            const SafeFolder& folder = folders_.at(slash < 0 ? QString() : dest.left(slash));
            FileCopy::writeAt(source, folder.fd(), dest.mid(slash + 1), installDir_ + u'/' + dest);
        }
        width = Progress::grow(width, step);
        // Every file but the last is reported here; the last is reported after the shortcuts, so
        // the full count shows only when all is done.
        if (j < count && onStep) onStep({j, count, path, width, Progress::percentText(j, count)});
    }
    FileCopy::Source shortcut;
    // A release without a shortcut is a warning, not a failure.
    if (!release.openIfThere({QStringLiteral("Setup"), QLatin1String(Shortcut)}, shortcut)) {
        outcome.warnings.append(
            QStringLiteral("The release folder has no Setup/%1, so Tastora was put on no "
                           "desktop and in no applications menu: it starts as %2/Tastora.")
                .arg(QLatin1String(Shortcut), QLatin1String(Folder)));
    } else {
        placeShortcut(shortcut, desktop_, QStringLiteral("desktop"), outcome);
        placeShortcut(shortcut,
                      applications_.isEmpty() ? QString()
                                              : applications_ + QStringLiteral("/Tastora"),
                      QStringLiteral("applications menu"), outcome);
        placeSystemEntry(shortcut);
    }
    // paths is never empty here, since readList throws on an empty list.
    if (onStep) onStep({count, count, paths.last(), width, Progress::percentText(count, count)});
    return outcome;
}

void Installer::placeShortcut(const FileCopy::Source& shortcut, const QString& folder,
                              const QString& where, Outcome& outcome) {
    if (folder.isEmpty()) {
        // An empty folder is only a note, not a failure.
        outcome.notes.append(QStringLiteral("No %1 folder is known for this account, so the "
                                            "shortcut was not put there.")
                                 .arg(where));
        return;
    }
    // In the account's own folders, as that account: its folders and the shortcut
    // are its own, and a link it left there leads nowhere it could not go itself.
    ActAs as(owner_.other ? Identity{owner_.uid, owner_.gid} : Identity::current());
    // Made as that account; any folder it creates is added to made_.
    makeFolder(folder);
    // Desktops start only launchers that may be executed.
    FileCopy::write(shortcut, folder + u'/' + QLatin1String(Shortcut), FileCopy::ProgramMode);
}

void Installer::placeSystemEntry(const FileCopy::Source& shortcut) {
    // The same place below the applications folder as the account's own entry, so
    // that the two are one entry of the menu, and the account's own is the one shown.
    if (systemApplications_.isEmpty()) return;
    const SafeFolder folder = SafeFolder::make(systemApplications_ + QStringLiteral("/Tastora"),
                                               FileCopy::ProgramMode, &made_);
    // The system entry is always written 0644, whatever mode the release gives the shortcut.
    FileCopy::writeAt(shortcut, folder.fd(), QLatin1String(Shortcut),
                      folder.path() + u'/' + QLatin1String(Shortcut), FileCopy::FileMode);
}
