#pragma once

#include "FileCopy.h"
#include "SafeFolder.h"
#include "UserFolders.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// The installation itself, apart from the window that shows it: reading the list,
// making the program's folders, copying, the class's database (ClassData) and the
// shortcuts. It follows no link in the program's folders or on the way to them: each
// folder is opened from the root down without following one, and is changed, and
// copied into, through what was opened.
class Installer {
public:
    static constexpr const char* Folder = "/opt/Brenlow/Tastora";
    static constexpr const char* Shortcut = "Tastora.desktop";

    // The installation folder: Folder under $DESTDIR when that is set.
    static QString defaultFolder();
    // Where desktops look for the programs installed locally for every account (the
    // XDG system applications folder for local software), under $DESTDIR when set.
    static QString systemApplicationsFolder();

    struct Step {
        int done = 0; // files copied so far (1..count)
        int count = 0;
        QString path;       // as listed
        float barWidth = 0; // twips
        QString percent;
    };
    // What the user should know although the installation went through.
    struct Outcome {
        QStringList notes;    // a shortcut that could not be placed, a class database made anew
        QStringList warnings; // complete, but without what the release should have held
        QStringList problems; // the class's database left as it was
    };

    // `releaseDir` holds setup, Setup/ and the listed files.
    Installer(const QString& releaseDir, const QString& installDir);

    void setOwner(const UserFolders::Account& account) { owner_ = account; }
    void setShortcutFolders(const QString& desktop, const QString& applications);
    // The applications folder of every account; none (the default) puts no entry there.
    void setSystemApplications(const QString& folder) { systemApplications_ = folder; }

    // When the window loads: the installation folder and its parents. First everything
    // in the program's folders (Brenlow, the installation folder and every folder
    // below it, ClassData's own files aside) is looked at: a link, or a file or folder
    // that belongs to another account, stops the installation, by name, before
    // anything is changed. Then the program's folders become setup's own account's,
    // mode 755, whatever they were. Throws InstallError.
    void makeInstallFolder();

    // The list's paths; refuses an unreadable or empty list, and a list with a path
    // that would leave the installation folder, before anything is copied.
    QStringList readList() const;

    // Makes sure that every folder of `path`, less its first part, exists under the
    // installation folder, in order from the top. Throws InstallError.
    bool CheckPathName(const QString& path);

    // The whole installation; `onStep` after each file, the last one once the
    // shortcuts are placed too, so that a full bar means a finished installation.
    // Called on the thread that installs. Throws InstallError.
    Outcome install(const std::function<void(const Step&)>& onStep = {});

    const QString& installDir() const { return installDir_; }
    const QStringList& madeFolders() const { return made_; } // in the order made

private:
    void prepareFolders();
    QStringList strangers(const SafeFolder& brenlow, const QString& name) const;
    QString refusal(const QStringList& found, bool changed) const;
    QString runAsRoot() const;
    void claimBelow(const SafeFolder& folder, const QString& relative);
    void makeFolder(const QString& path);
    void placeShortcut(const FileCopy::Source& shortcut, const QString& folder,
                       const QString& where, Outcome& outcome);
    void placeSystemEntry(const FileCopy::Source& shortcut);

    QString releaseDir_;
    QString installDir_;
    QString desktop_;
    QString applications_;
    QString systemApplications_;
    UserFolders::Account owner_;
    QStringList made_;
    // The program's folders that are setup's own by now, open, by their path below the
    // installation folder ("" is the installation folder itself).
    std::map<QString, SafeFolder> folders_;
};
