/*
 * Finds entries under the program folder, or the folder set in its place, whatever their letter
 * case. It walks the path one name at a time through folder listings, which stay cached until set
 * or clearCache empties them.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace {

QString& overridden() {
    static QString dir;
    return dir;
}

// Listing of one folder: folded name -> real name. Filled on first use.
QHash<QString, QHash<QString, QString>>& listings() {
    static QHash<QString, QHash<QString, QString>> cache;
    return cache;
}

const QHash<QString, QString>& listing(const QString& dir) {
    auto it = listings().find(dir);
    if (it != listings().end()) return *it;
    QHash<QString, QString> names;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // Names that differ only in case fold to one key, and the one listed later wins.
    for (const QString& e : entries) names.insert(e.toCaseFolded(), e);
    return *listings().insert(dir, names);
}

} // namespace

namespace ProgramFolder {

QString path() {
    if (!overridden().isEmpty()) return overridden();
    return QCoreApplication::applicationDirPath();
}

void set(const QString& dir) {
    overridden() = dir;
    clearCache();
}

QString GetShortPath(const QString& dir) { return dir; }

QString resolve(const QString& relative) {
    QString current = path();
    const QStringList parts = QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    for (const QString& part : parts) {
        // Dot names are refused outright, so nothing above the program folder is reached.
        if (part == QLatin1String(".") || part == QLatin1String("..")) return {};
        const auto& names = listing(current);
        auto it = names.find(part.toCaseFolded());
        if (it == names.end()) return {};
        // The real name is added, so "sound/donkey.au" may come back ending in "Sound/Donkey.au".
        current += '/' + *it;
    }
    return current;
}

void clearCache() { listings().clear(); }

} // namespace ProgramFolder
