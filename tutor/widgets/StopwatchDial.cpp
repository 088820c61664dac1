#include "widgets/StopwatchDial.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

StopwatchDial::StopwatchDial(QWidget* parent, const QRect& geometry, QPointF dialCentre,
                             qreal dialRadius)
    : QWidget(parent), centre_(dialCentre - geometry.topLeft()), radius_(dialRadius) {
    setGeometry(geometry);
    // Mouse events fall through to the window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StopwatchDial::setButtonDown(bool down) {
    buttonDown_ = down;
    update();
}

void StopwatchDial::drawDisc(const QColor& colour) {
    disc_ = colour;
    slices_.clear(); // the disc covers them
    update();
}

void StopwatchDial::drawSlice(double from, double to, const QColor& colour) {
    double span = std::fmod(to - from, 2 * M_PI);
    if (span < 0) span += 2 * M_PI;
    slices_.push_back({from, span, colour});
    update();
}

QRectF StopwatchDial::dialRect() const {
    return {centre_.x() - radius_, centre_.y() - radius_, 2 * radius_, 2 * radius_};
}

void StopwatchDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintStopwatch(p);
    if (!disc_.isValid()) return;

    // Outlines in white, the window's foreground colour.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(disc_);
    p.drawEllipse(dialRect());
    for (const Slice& s : slices_) {
        QPainterPath slice(centre_);
        slice.arcTo(dialRect(), qRadiansToDegrees(s.from), qRadiansToDegrees(s.span));
        slice.closeSubpath();
        p.setBrush(s.colour);
        p.drawPath(slice);
    }
}

// A silver case, a white face with twelve marks, a side pusher, and the top button
// on its stem: raised before Start, pushed down once the watch runs.
void StopwatchDial::paintStopwatch(QPainter& p) const {
    const qreal r = radius_;
    const qreal caseR = r * 1.25, faceR = r * 1.12;
    const QColor outline(0x40, 0x40, 0x40);
    const qreal caseTop = centre_.y() - caseR;

    QLinearGradient metal(0, caseTop - r * 0.5, 0, centre_.y() + caseR);
    metal.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
    metal.setColorAt(0.5, QColor(0xB8, 0xB8, 0xC0));
    metal.setColorAt(1, QColor(0x70, 0x70, 0x78));
    p.setPen(QPen(outline, 1));
    p.setBrush(metal);

    // Side pusher at half past one.
    p.save();
    p.translate(centre_);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-r * 0.12, -caseR - r * 0.16, r * 0.24, r * 0.22), 1.5, 1.5);
    p.restore();

    // Top button and its stem.
    const qreal stemTop = caseTop - (buttonDown_ ? r * 0.08 : r * 0.25);
    p.drawRect(QRectF(centre_.x() - r * 0.14, stemTop, r * 0.28, caseTop - stemTop + 1));
    p.drawRoundedRect(QRectF(centre_.x() - r * 0.3, stemTop - r * 0.2, r * 0.6, r * 0.22), 2, 2);

    p.drawEllipse(centre_, caseR, caseR);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.drawEllipse(centre_, faceR, faceR);

    p.setPen(QPen(outline, 1.2));
    for (int hour = 0; hour < 12; ++hour) {
        const qreal a = qDegreesToRadians(hour * 30.0);
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(centre_ + dir * r * 1.02, centre_ + dir * r * 1.1);
    }
}
