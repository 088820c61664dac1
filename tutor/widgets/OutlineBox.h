#pragma once

#include <QColor>
#include <QWidget>

// A rectangle outline laid over the window: the highlight around a key or tile, and
// the outline that follows the pointer while a tile is dragged. It never takes the
// mouse, so the boxes under it keep their events.
class OutlineBox : public QWidget {
    Q_OBJECT
public:
    OutlineBox(const QString& name, const QColor& colour, int width, Qt::PenStyle style,
               QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
    int width_;
    Qt::PenStyle style_;
};
