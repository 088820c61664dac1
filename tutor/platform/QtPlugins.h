#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Qt looks for its plugins in its own plugin folder and in the program's folder. A
// plugin put beside the program would run inside every account that starts it, so
// the program's folder is taken out of the search before the application object is
// made: the platform's own plugins are looked for as it is made.
namespace QtPlugins {

inline QString programFolder() {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(program).dir().canonicalPath();
}

// Called before the application object is made. Qt adds the program's folder when
// that object is made, and then takes out again what was taken out before: so the
// folder is made one of the paths for a moment (through QT_PLUGIN_PATH, which is read
// at that moment only) and taken out. The account's own QT_PLUGIN_PATH is kept: it
// changes only that account's own programs.
inline void onlyQtsOwn() {
    const QString program = programFolder();
    if (program.isEmpty()) return;
    const bool had = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    const QByteArray own = qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", QFile::encodeName(program));
    QCoreApplication::removeLibraryPath(program);
    if (had)
        qputenv("QT_PLUGIN_PATH", own);
    else
        qunsetenv("QT_PLUGIN_PATH");
}

} // namespace QtPlugins
