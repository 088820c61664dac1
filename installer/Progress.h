#pragma once

#include <QString>

// The progress bar and its percentage. Widths are in twips (15 to the pixel).
namespace Progress {

constexpr int FrameWidth = 7695;    // the frame: 100 %
constexpr float StartWidth = 15.0f; // the bar before the first file

// How much the bar grows per file: the frame's width over the count, in single
// precision. `count` is at least 1.
float step(int count);

// The bar after one more file: it grows by `step` while it is narrower than the
// frame, so it may end one step's remainder (at most 15 twips) past it.
float grow(float width, float step);

// "j / n x 100" in double precision, division first, rounded half to even, then "%".
QString percentText(int done, int count);

} // namespace Progress
