/*
 * Turns the designs' twips and points into pixels and gives widgets the tutor's font, colours and
 * window kind. Nothing here keeps state.
 */
#include "platform/WindowStyle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace WindowStyle {

// Rounds to the nearest pixel: 1000 twips is 66.7, so 67 pixels.
int twips(int t) { return int(std::lround(double(t) / TwipsPerPixel)); }

QRect twips(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

QFont tutorFont(double points, bool bold, bool italic) {
    QFont f;
    f.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    // Points are taken at 96 pixels per inch, so 12 points give 16 pixels.
    f.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void makeToolWindow(QWidget* w, bool topMost) {
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::Tool;
    if (topMost) flags |= Qt::WindowStaysOnTopHint;
    w->setWindowFlags(flags);
}

void paintYellow(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Yellow);
    p.setColor(QPalette::WindowText, Red);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void centreOnScreen(QWidget* w) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Uses the window's size at the time of the call, so the window must be sized before this is
    // called.
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

} // namespace WindowStyle
