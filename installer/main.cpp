// setup: installs Tastora from the release folder that holds this program into
// /opt/Brenlow/Tastora (under $DESTDIR when set), with its shortcut on the desktop
// and in the applications menu of the account that ran it (through sudo: the
// account that ran sudo).
#include "Installer.h"
#include "UserFolders.h"
#include "frmInstall.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tastora Install"));
    app.setQuitOnLastWindowClosed(false); // it ends with the window's exit code

    Installer installer(QCoreApplication::applicationDirPath(), Installer::defaultFolder());
    const UserFolders::Account owner = UserFolders::owner();
    installer.setOwner(owner);
    installer.setShortcutFolders(UserFolders::desktop(owner),
                                 UserFolders::applications(owner));

    frmInstall window(installer);
    const QString platform = QGuiApplication::platformName();
    window.setUnattended(platform == QLatin1String("offscreen") ||
                         platform == QLatin1String("minimal"));
    QObject::connect(&window, &frmInstall::finished, &app, &QCoreApplication::exit);
    window.show();
    return app.exec();
}
