#pragma once

#include <QString>

// Folder trees as a technician or a pupil leaves them.
namespace FileTree {

// chmod -R, never through a link: `path` and every folder and file below it get
// `mode`. What a technician may do as first aid. False when a change failed.
bool chmodTree(const QString& path, unsigned mode);

} // namespace FileTree
