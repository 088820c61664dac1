#include "Identity.h"

#include "FileCopy.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The C library's set*id calls change every thread of the process; the system
// calls themselves change only the calling one, which is what a step on the
// installing thread needs while the window's thread goes on as root.
int setThreadGroups(gid_t gid) {
    return int(::syscall(SYS_setgroups, gid == gid_t(-1) ? 0 : 1, &gid));
}
int setThreadEgid(gid_t gid) {
    return int(::syscall(SYS_setresgid, gid_t(-1), gid, gid_t(-1)));
}
int setThreadEuid(uid_t uid) {
    return int(::syscall(SYS_setresuid, uid_t(-1), uid, uid_t(-1)));
}

} // namespace

Identity Identity::current() {
    return {geteuid(), getegid()};
}

Identity Identity::unprivileged() {
    if (geteuid() == 0)
        if (const passwd* pw = getpwnam("nobody")) return {pw->pw_uid, pw->pw_gid};
    return current();
}

QString Identity::nameOf(uid_t uid) {
    if (const passwd* pw = getpwuid(uid)) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

ActAs::ActAs(const Identity& who) {
    if (geteuid() != 0 || who.uid == 0) return;
    gid_ = getegid();
    if (setThreadGroups(who.gid) != 0 || setThreadEgid(who.gid) != 0 ||
        setThreadEuid(who.uid) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        setThreadEgid(gid_);
        setThreadGroups(gid_t(-1));
        throw InstallError(QStringLiteral("Cannot act as account %1: %2.").arg(who.uid).arg(why));
    }
    switched_ = true;
}

ActAs::~ActAs() {
    if (!switched_) return;
    // Back to root: root's own groups are just its own.
    if (setThreadEuid(0) != 0 || setThreadEgid(gid_) != 0 || setThreadGroups(gid_t(-1)) != 0)
        std::abort();
}
