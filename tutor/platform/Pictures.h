#pragma once

#include <QPixmap>
#include <QString>

// Bitmaps under the program folder, found case-blind and cached.
// A missing or broken picture gives an empty pixmap and one warning line:
// the window shows blank and the game goes on.
namespace Pictures {

QPixmap load(const QString& relative);
void clearCache();

} // namespace Pictures
