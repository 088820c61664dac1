#pragma once

#include <QString>
#include <sys/types.h>

// Where the shortcuts go on this system: the XDG desktop folder and the
// applications folder, of the account that ran setup (through sudo: the account
// that ran sudo, not root).
namespace UserFolders {

struct Account {
    QString name;
    QString home;       // empty when the account has none
    QString dataHome;   // $XDG_DATA_HOME as the account has it, or empty
    QString configHome; // $XDG_CONFIG_HOME as the account has it, or empty
    uid_t uid = 0;
    gid_t gid = 0;
    bool other = false; // not the account setup runs as: shortcuts are handed over to it
};

// SUDO_USER when set and known to the system, else the caller with its own HOME and
// XDG variables.
Account owner();

// The desktop folder: XDG_DESKTOP_DIR in user-dirs.dirs (as `xdg-user-dir DESKTOP`
// reads it), else ~/Desktop. Empty when the account has no home folder.
QString desktop(const Account& account);

// $XDG_DATA_HOME/applications, else ~/.local/share/applications. Empty when neither
// is known.
QString applications(const Account& account);

} // namespace UserFolders
