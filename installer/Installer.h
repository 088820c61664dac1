#pragma once

#include "UserFolders.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>

// A step of the installation that failed: the message names the file or folder and
// the reason. Files copied before stay where they are.
class InstallError : public std::runtime_error {
public:
    explicit InstallError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The installation itself, apart from the window that shows it: reading the list,
// making folders, copying, the class's database and the two shortcuts.
//
// The class's database: every pupil's account writes data.mdb, and SQLite makes its
// -wal and -shm files beside it, so its folder must be writable by every account. The
// program folder stays root's (no pupil can change the program); data.mdb lives in
// ClassData/, writable by every local account, and the program folder's data.mdb is a
// link to it, where the tutor looks for it.
class Installer {
public:
    static constexpr const char* Folder = "/opt/Brenlow/Tastora";
    static constexpr const char* DataFile = "data.mdb";
    static constexpr const char* ClassFolder = "ClassData";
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
        QStringList notes;    // a shortcut that could not be placed
        QStringList problems; // the class's database left as it was
    };

    // `releaseDir` holds setup, Setup/ and the listed files.
    Installer(const QString& releaseDir, const QString& installDir);

    void setOwner(const UserFolders::Account& account) { owner_ = account; }
    void setShortcutFolders(const QString& desktop, const QString& applications);

    // When the window loads: the installation folder and its parents.
    void makeInstallFolder();

    // The list's paths; refuses an unreadable or empty list, and a list with a path
    // that would leave the installation folder, before anything is copied.
    QStringList readList() const;

    // Makes sure that every folder of `path`, less its first part, exists under the
    // installation folder, in order from the top. Throws InstallError.
    bool CheckPathName(const QString& path);

    // The whole installation; `onStep` after each file. Throws InstallError.
    Outcome install(const std::function<void(const Step&)>& onStep = {});

    const QString& installDir() const { return installDir_; }
    const QStringList& madeFolders() const { return made_; } // in the order made

private:
    struct Fd {
        int fd = -1;
        Fd() = default;
        Fd(int f) : fd(f) {}
        Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
        Fd& operator=(Fd&& o) noexcept {
            std::swap(fd, o.fd);
            return *this;
        }
        ~Fd();
        operator int() const { return fd; }
    };
    struct Source {
        Fd fd;
        struct stat st {};
    };
    static Source openSource(const QString& from);
    // `mode` 0: 755 for a program (any execute bit in the release), else 644.
    static void writeCopy(const Source& source, const QString& from, const QString& to,
                          unsigned mode = 0);
    static void copyFile(const QString& from, const QString& to, unsigned mode = 0);
    void makeFolder(const QString& path, unsigned mode);
    void installClassData(const QString& release, Outcome& outcome);
    void placeShortcut(const QString& folder, const QString& where, Outcome& outcome);

    QString releaseDir_;
    QString installDir_;
    QString desktop_;
    QString applications_;
    UserFolders::Account owner_;
    QStringList made_;
    QSet<QString> known_; // folders that exist: each is looked at once
};
