#include "Identity.h"

#include "Installer.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

Identity Identity::current() {
    return {geteuid(), getegid()};
}

Identity Identity::unprivileged() {
    if (geteuid() == 0)
        if (const passwd* pw = getpwnam("nobody")) return {pw->pw_uid, pw->pw_gid};
    return current();
}

ActAs::ActAs(const Identity& who) {
    if (geteuid() != 0 || who.uid == 0) return;
    gid_ = getegid();
    if (setgroups(1, &who.gid) != 0 || setegid(who.gid) != 0 || seteuid(who.uid) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        setegid(gid_);
        setgroups(0, nullptr);
        throw InstallError(QStringLiteral("Cannot act as account %1: %2.").arg(who.uid).arg(why));
    }
    switched_ = true;
}

ActAs::~ActAs() {
    if (!switched_) return;
    // Back to root: root's own groups are just its own.
    if (seteuid(0) != 0 || setegid(gid_) != 0 || setgroups(0, nullptr) != 0) std::abort();
}
