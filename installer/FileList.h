#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Setup/FileList.Dat: one path a line, relative to the release folder, parts
// separated by backslashes. The first part names the folder beside setup that holds
// the file; the rest is the file's place under the installation folder.
namespace FileList {

// The paths of the list, in order. A line ends at CR LF, CR or LF alike (the list
// may have been edited on Linux); only empty lines are skipped, so a line of spaces
// is a path.
QStringList split(const QByteArray& text);

// Why `path` may not be installed (absolute, climbing out with "..", or naming no
// file), or an empty string when it stays inside both folders.
QString refusal(const QString& path);

// The path's parts, '/' taken as a separator too. The first is dropped at the
// destination; empty parts (doubled separators) count as none.
QStringList parts(const QString& path);

// The path as the system writes it: its parts separated by '/'.
QString shown(const QString& path);

// Where the file goes, relative to the installation folder, with '/' separators:
// the path less its first part, or the whole path when it has no separator.
QString destination(const QString& path);

} // namespace FileList
