#pragma once

#include <QPixmap>
#include <QSize>

// The keyboard window's own picture: a whole PC keyboard (UK layout) whose digit
// and letter caps lie exactly under the window's 36 key boxes: both are placed by
// the one key table, KeyboardLayout.h. Drawn by our code, on a transparent ground,
// at `size` (the window's size in pixels).
namespace KeyboardPicture {

QPixmap draw(const QSize& size, qreal devicePixelRatio = 1.0);

} // namespace KeyboardPicture
