#pragma once

#include "FileCopy.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <sys/stat.h>

// A folder opened without following a link: walked down from "/" one part at a time,
// each part opened in the one above it with O_NOFOLLOW, so that a link anywhere on the
// way is refused, by name, and never followed. What setup changes in a folder it
// changes through the descriptor it opened, so what was looked at is what is changed,
// whatever is renamed meanwhile.
class SafeFolder {
public:
    // The folder `path` (absolute, or relative to the working folder). Throws
    // InstallError naming a link, a file in the way or a part that is missing.
    static SafeFolder open(const QString& path);

    // The same, making each missing part with `mode` (whatever the umask) and appending
    // it to `made`. Throws InstallError.
    static SafeFolder make(const QString& path, unsigned mode, QStringList* made = nullptr);

    // Walks down `path` as far as it exists; the parts below that are left in `missing`,
    // top first. Throws InstallError.
    static SafeFolder deepest(const QString& path, QStringList* missing);

    // The folder `name` in this one. Throws InstallError.
    SafeFolder child(const QString& name) const;
    // The same, made with `mode` when it is missing; `made` says whether it was.
    SafeFolder makeChild(const QString& name, unsigned mode, bool* made = nullptr) const;

    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    // What the folder is now (fstat of the descriptor).
    struct stat status() const;
    // Makes the folder setup's own account's, with `mode`, through the descriptor.
    // Throws InstallError.
    void claim(unsigned mode) const;

    // Every entry below this folder, top first, never through a link: `visit` gets the
    // entry's path below this folder and what lstat says of it, and returns whether to
    // go into it when it is a folder. Throws InstallError when a folder cannot be read.
    using Visit = std::function<bool(const QString& relative, const struct stat& st)>;
    void walk(const Visit& visit) const;

private:
    SafeFolder(FileCopy::Fd fd, QString path) : fd_(std::move(fd)), path_(std::move(path)) {}
    static SafeFolder root();
    void walk(const QString& prefix, const Visit& visit) const;

    FileCopy::Fd fd_;
    QString path_; // as shown in messages
};
