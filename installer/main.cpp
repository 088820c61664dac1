// setup: installs Tastora from the release folder that holds this program into
// /opt/Brenlow/Tastora (under $DESTDIR when set), with its shortcut on the desktop
// and in the applications menu of the account that ran it (through sudo: the
// account that ran sudo). It takes no arguments.
#include "Installer.h"
#include "UserFolders.h"
#include "frmInstall.h"

#include <QApplication>
#include <cstdio>

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    // Whatever it is, an argument is not one setup knows: it never installs on a guess.
    if (argc > 1) {
        std::fprintf(stderr,
                     "usage: %s\n(setup takes no arguments: it installs Tastora from the "
                     "folder that holds it.)\n",
                     argv[0]);
        return 2;
    }
    // No screen to show the window on: the installation runs all the same and
    // reports its end on the terminal.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tastora Install"));
    app.setQuitOnLastWindowClosed(false); // it ends with the window's exit code

    Installer installer(QCoreApplication::applicationDirPath(), Installer::defaultFolder());
    const UserFolders::Account owner = UserFolders::owner();
    installer.setOwner(owner);
    installer.setShortcutFolders(UserFolders::desktop(owner), UserFolders::applications(owner));

    frmInstall window(installer);
    const QString platform = QGuiApplication::platformName();
    window.setUnattended(platform == QLatin1String("offscreen") ||
                         platform == QLatin1String("minimal"));
    QObject::connect(&window, &frmInstall::finished, &app, &QCoreApplication::exit);
    window.show();
    return app.exec();
}
