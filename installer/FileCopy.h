#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

// A step of the installation that failed: the message names the file or folder and
// the reason. Files copied before stay where they are.
class InstallError : public std::runtime_error {
public:
    explicit InstallError(const QString& message, int error = 0)
        : std::runtime_error(message.toStdString()), error_(error) {}
    QString message() const { return QString::fromStdString(what()); }
    int error() const { return error_; } // the errno of the call that failed, or 0

private:
    int error_;
};

// Copying one file as setup does: only a file itself (never through a link), whole or
// not at all, written beside its place and renamed into it.
namespace FileCopy {

// An open file descriptor that closes itself.
struct Fd {
    int fd = -1;
    Fd() = default;
    Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    operator int() const { return fd; }
};

// A file to copy, open for reading, and what it was when opened.
struct Source {
    Fd fd;
    struct stat st {};
    QString path; // as shown in messages
};

// The release folder, for opening the files it holds: each of its folders is opened
// once, never through a link, and stays open for the files below it.
class ReleaseFolder {
public:
    explicit ReleaseFolder(const QString& root) : root_(root) {}

    // Opens the file `parts` (folders, then the file's name) below the folder, refusing,
    // by name, a link in place of any of them and anything but a plain file: only what
    // lies in the folder itself is copied. Throws InstallError.
    Source open(const QStringList& parts);
    // The same, but a file that is not there is no error: the result is then false.
    bool openIfThere(const QStringList& parts, Source& source);

private:
    int folder(const QStringList& parts, qsizetype depth, const QString& file);

    QString root_;
    std::map<QString, Fd> folders_; // by their path below the root; "" is the root
};

// Copies `size` bytes from the start of `in` to `out`; false, with errno set, when a
// read or write fails, and with errno 0 when `in` ends before `size` bytes.
bool copyBytes(int in, int out, off_t size);

// Writes a copy of `source` to `to` with `mode` (0: 755 for a program, that is any
// execute bit in the release, else 644). The copy is made as a new file in `staging`
// (default: the folder of `to`) and renamed over `to`, so no half-copied file is ever
// left under the real name and a link in the way is replaced, never followed.
// Throws InstallError.
void write(const Source& source, const QString& to, unsigned mode = 0, const QString& staging = {});

// The same into the open folder `folder`, under `name`, beside which the copy is
// written: nothing on the way is looked up again by its path. `shown` is the path
// of the copy in messages. Throws InstallError.
void writeAt(const Source& source, int folder, const QString& name, const QString& shown,
             unsigned mode = 0);

constexpr unsigned ProgramMode = 0755;
constexpr unsigned FileMode = 0644;

} // namespace FileCopy
