#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

// The stopwatch of the stopwatch window, drawn by our code: a white-faced stopwatch
// whose top button is up or pressed, and the dial painted on its face. The dial keeps
// everything drawn on it (a disc, then slices over it) and paints it all again on
// every repaint, so a covered or re-shown window always shows the dial whole.
class StopwatchDial : public QWidget {
    Q_OBJECT
public:
    // A slice of the dial: radians counter-clockwise from 3 o'clock, as the arc runs.
    struct Slice {
        double from;
        double span; // 0 to 2 pi
        QColor colour;
    };

    // `geometry` is the stopwatch's place in the parent; the dial's centre and
    // radius are in the parent's pixels too.
    StopwatchDial(QWidget* parent, const QRect& geometry, QPointF dialCentre, qreal dialRadius);

    void setButtonDown(bool down);
    bool buttonDown() const { return buttonDown_; }

    // The whole dial filled in `colour`, covering whatever was drawn on it.
    void drawDisc(const QColor& colour);
    // A closed slice filled in `colour` whose arc runs counter-clockwise from the
    // angle `from` to the angle `to` (radians from 3 o'clock), through 0 if need be.
    void drawSlice(double from, double to, const QColor& colour);

    QColor discColour() const { return disc_; } // invalid while no disc is drawn
    const QVector<Slice>& slices() const { return slices_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintStopwatch(QPainter& p) const;
    QRectF dialRect() const;

    QPointF centre_; // in this widget's pixels
    qreal radius_;
    bool buttonDown_ = false;
    QColor disc_;
    QVector<Slice> slices_;
};
