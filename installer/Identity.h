#pragma once

#include <QString>
#include <sys/types.h>

// Whose rights a step of setup runs with. Run as root, setup does its work in folders
// that others may write (a pupil's home, ClassData) with the rights of an account
// that may change nothing else there, so that a link left in such a folder cannot
// make root write where its owner could not.
struct Identity {
    uid_t uid = 0;
    gid_t gid = 0;
    static Identity current();
    static Identity unprivileged();   // "nobody" when setup runs as root, else the caller
    static QString nameOf(uid_t uid); // the account's name, or its number
};

// Runs the rest of a scope, on the calling thread only, as `who` (effective ids, no
// other groups) when setup runs as root, and as itself otherwise; the scope's end
// gives root its rights back. The window's thread keeps root's rights meanwhile.
// Throws InstallError when the ids cannot be changed.
class ActAs {
public:
    explicit ActAs(const Identity& who);
    ~ActAs();
    ActAs(const ActAs&) = delete;
    ActAs& operator=(const ActAs&) = delete;

private:
    bool switched_ = false;
    gid_t gid_ = 0;
};
