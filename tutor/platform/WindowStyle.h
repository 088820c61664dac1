#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QWidget;

// The tutor's look: places and sizes in twips, Comic Sans (or Comic Neue), yellow
// windows with red text, borderless top-most windows with no taskbar button.
namespace WindowStyle {

constexpr int TwipsPerPixel = 15;
int twips(int t); // twips to pixels
QRect twips(int left, int top, int width, int height);

inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor Red{0xFF, 0x00, 0x00};

// Comic Sans MS where it exists, else Comic Neue; `points` as the designs give them.
QFont tutorFont(double points, bool bold = false, bool italic = false);

// Borderless, top-most (unless `topMost` is false), no taskbar button.
// Must be applied before the window is first shown.
void makeToolWindow(QWidget* w, bool topMost = true);

// Yellow background and red text.
void paintYellow(QWidget* w);

void centreOnScreen(QWidget* w);

} // namespace WindowStyle
