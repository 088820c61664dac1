/*
 * Turns the raw file list into paths and judges each one: split cuts the text into lines, parts
 * breaks a path at either kind of slash, and refusal, shown and destination all build on parts.
 * refusal calls destination last, after absolute paths, ".." and folder names are already refused.
 */
#include "FileList.h"

#include <QRegularExpression>

namespace FileList {

QStringList split(const QByteArray& text) {
    QStringList paths;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // Runs up to i == size, so a last line with no line ending is still taken.
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) paths.append(QString::fromUtf8(text.mid(start, i - start)));
        // CR LF is taken as one ending, so start moves past both bytes.
        if (i + 1 < size && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return paths;
}

QStringList parts(const QString& path) {
    static const QRegularExpression separator(QStringLiteral("[\\\\/]"));
    QStringList all = path.split(separator);
    // A leading separator makes an empty first part: keep it, so that the
    // path counts as absolute; drop the other empty parts.
    QStringList kept;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!all[i].isEmpty() || i == 0) kept.append(all[i]);
    return kept;
}

QString refusal(const QString& path) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (path.startsWith(u'\\') || path.startsWith(u'/') || drive.match(path).hasMatch())
        return QStringLiteral("it is an absolute path");
    const QStringList p = parts(path);
    if (p.contains(QStringLiteral("..")))
        return QStringLiteral("it climbs out of its folder with \"..\"");
    if (path.endsWith(u'\\') || path.endsWith(u'/') || p.last() == QLatin1String("."))
        return QStringLiteral("it names a folder, not a file");
    // An empty path gets here: its parts are [""] and destination gives "".
    if (destination(path).isEmpty()) return QStringLiteral("it names no file");
    return {};
}

QString shown(const QString& path) {
    return parts(path).join(u'/');
}

QString destination(const QString& path) {
    QStringList p = parts(path);
    // "Program\lib\x" gives "lib/x"; the one-part path "Tastora" stays "Tastora".
    if (p.size() > 1) p.removeFirst();
    p.removeAll(QStringLiteral("."));
    return p.join(u'/');
}

} // namespace FileList
