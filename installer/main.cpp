// setup: installs Tastora from the release folder that holds this program into
// /opt/Brenlow/Tastora (under $DESTDIR when set), with its shortcut on the desktop
// and in the applications menu of the account that ran it (through sudo: the
// account that ran sudo), and in the applications menu of every account. It takes
// no arguments.
#include "Installer.h"
#include "QtMessages.h"
#include "UserFolders.h"
#include "frmInstall.h"
#include "platform/QtPlugins.h"

#include <QApplication>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Whether the X server that DISPLAY names takes this account's connection. Asked
// before Qt tries, and quietly: a refusal is not for the terminal (xcb prints the
// server's reason on it).
bool displayAnswers() {
    std::fflush(stderr);
    const int terminal = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (terminal >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (terminal >= 0) {
        ::dup2(terminal, STDERR_FILENO);
        ::close(terminal);
    }
    if (nowhere >= 0) ::close(nowhere);
    return answers;
}

// The window system to show the window on, and when there is none, or it cannot be
// reached (sudo over ssh without the X access), the terminal alone. Should the
// display go away meanwhile, Qt falls back to the next platform of the list instead
// of ending.
QByteArray platforms() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && displayAnswers()) return "xcb;offscreen";
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return "wayland;offscreen";
    return "offscreen";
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
    QtPlugins::onlyQtsOwn();
    QtMessages::quiet();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", platforms());

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tastora Install"));
    app.setQuitOnLastWindowClosed(false); // it ends with the window's exit code
    const QString platform = QGuiApplication::platformName();
    const bool terminalOnly =
        platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    if (!terminalOnly) QtMessages::restore();

    Installer installer(QCoreApplication::applicationDirPath(), Installer::defaultFolder());
    const UserFolders::Account owner = UserFolders::owner();
    installer.setOwner(owner);
    installer.setShortcutFolders(UserFolders::desktop(owner), UserFolders::applications(owner));
    installer.setSystemApplications(Installer::systemApplicationsFolder());

    frmInstall window(installer);
    window.setUnattended(terminalOnly);
    QObject::connect(&window, &frmInstall::finished, &app, &QCoreApplication::exit);
    window.show();
    return app.exec();
}
