#pragma once

#include "FileCopy.h"
#include "UserFolders.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// The installation itself, apart from the window that shows it: reading the list,
// making the program's folders, copying, the class's database (ClassData) and the two
// shortcuts.
class Installer {
public:
    static constexpr const char* Folder = "/opt/Brenlow/Tastora";
    static constexpr const char* Shortcut = "Tastora.desktop";

    // The installation folder: Folder under $DESTDIR when that is set.
    static QString defaultFolder();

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
        QStringList problems; // the class's database left as it was
    };

    // `releaseDir` holds setup, Setup/ and the listed files.
    Installer(const QString& releaseDir, const QString& installDir);

    void setOwner(const UserFolders::Account& account) { owner_ = account; }
    void setShortcutFolders(const QString& desktop, const QString& applications);

    // When the window loads: the installation folder and its parents. The program's
    // folders (Brenlow, the installation folder and every folder below it) are
    // setup's own account's, mode 755, whatever they were; one that belongs to another
    // account is refused. Throws InstallError.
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
    void makeFolder(const QString& path);
    void claimFolder(const QString& path);
    void placeShortcut(FileCopy::ReleaseFolder& release, const QString& folder,
                       const QString& where, Outcome& outcome);

    QString releaseDir_;
    QString installDir_;
    QString desktop_;
    QString applications_;
    UserFolders::Account owner_;
    QStringList made_;
    QSet<QString> claimed_; // program folders already made setup's own
};
