#pragma once

#include <QString>

// The program folder (where the tutor, data.mdb, KeyPictures and Sound live)
// and the case-blind lookup of files under it.
namespace ProgramFolder {

QString path();              // the program's own folder, unless set
void set(const QString& dir); // tests point the tutor at a fixture folder

// The short (8.3) form of a folder: on this system the path itself.
QString GetShortPath(const QString& dir);

// Finds a file or folder under the program folder whatever the letter case of its
// name. `relative` may use '\' or '/', and doubled separators count as one.
// Returns the real path, or an empty string when there is no such entry or the
// name tries to leave the program folder ("..").
QString resolve(const QString& relative);

void clearCache(); // forget cached folder listings (after files were added)

} // namespace ProgramFolder
