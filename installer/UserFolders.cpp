/*
 * Works out whose folders the shortcuts belong to and where those folders are, keeping only
 * absolute paths. owner() picks the account and reads the environment only when that account is
 * the one running, and desktop() and applications() build the two folders from what owner() found.
 */
#include "UserFolders.h"

#include <QFile>
#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

namespace UserFolders {

namespace {

// A relative or empty value counts as unknown.
QString absoluteOrEmpty(const QString& path) {
    return path.startsWith(u'/') ? path : QString();
}

} // namespace

Account owner() {
    Account a;
    const QByteArray sudoUser = qgetenv("SUDO_USER");
    // SUDO_USER counts only when running as root, and never when it names root.
    if (!sudoUser.isEmpty() && getuid() == 0) {
        if (const passwd* pw = getpwnam(sudoUser.constData()); pw && pw->pw_uid != 0) {
            // sudo hands us root's (or a reset) environment: read nothing of it.
            a.name = QString::fromLocal8Bit(pw->pw_name);
            a.home = absoluteOrEmpty(QString::fromLocal8Bit(pw->pw_dir));
            a.uid = pw->pw_uid;
            a.gid = pw->pw_gid;
            a.other = true;
            return a;
        }
    }
    a.uid = getuid();
    a.gid = getgid();
    if (const passwd* pw = getpwuid(a.uid)) a.name = QString::fromLocal8Bit(pw->pw_name);
    a.home = absoluteOrEmpty(qEnvironmentVariable("HOME"));
    a.dataHome = absoluteOrEmpty(qEnvironmentVariable("XDG_DATA_HOME"));
    a.configHome = absoluteOrEmpty(qEnvironmentVariable("XDG_CONFIG_HOME"));
    return a;
}

QString desktop(const Account& account) {
    if (account.home.isEmpty()) return {};
    const QString config = account.configHome.isEmpty() ? account.home + QStringLiteral("/.config")
                                                        : account.configHome;
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression line(
            QStringLiteral("^\\s*XDG_DESKTOP_DIR\\s*=\\s*\"([^\"]*)\"\\s*$"));
        while (!dirs.atEnd()) {
            const auto m = line.match(QString::fromUtf8(dirs.readLine()).trimmed());
            if (!m.hasMatch()) continue;
            QString path = m.captured(1);
            // "$HOME/Desk" becomes the home folder plus "/Desk"; the first line that ends absolute
            // wins, and one that does not is passed over.
            if (path.startsWith(QLatin1String("$HOME"))) path = account.home + path.mid(5);
            if (path.startsWith(u'/')) return path;
        }
    }
    return account.home + QStringLiteral("/Desktop");
}

QString applications(const Account& account) {
    // XDG_DATA_HOME comes before the home folder, so an account with no home still gets an
    // applications folder when it has that.
    if (!account.dataHome.isEmpty()) return account.dataHome + QStringLiteral("/applications");
    if (account.home.isEmpty()) return {};
    return account.home + QStringLiteral("/.local/share/applications");
}

} // namespace UserFolders
