/*
 * Sets one permission mode on a folder, or a file, and on everything below it, without going
 * through symbolic links, and reports whether every change succeeded.
 */
#include "FileTree.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace FileTree {

bool chmodTree(const QString& path, unsigned mode) {
    bool ok = ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    // The walk starts only after the root is changed. A folder without search permission would
    // hide its entries from the iterator.
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (!QFileInfo(entry).isSymLink())
            ok = ::chmod(QFile::encodeName(entry).constData(), mode) == 0 && ok;
    }
    return ok;
}

} // namespace FileTree
