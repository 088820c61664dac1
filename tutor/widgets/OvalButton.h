#pragma once

#include <QColor>
#include <QWidget>

// A team's button: a glossy oval in the team's colour, drawn by our code. Like
// ImageButton it looks pressed while a mouse button is held on it and acts
// (clicked) on the release of that button, whichever it was.
class OvalButton : public QWidget {
    Q_OBJECT
public:
    // `name` is the object name of its released picture (e.g. "redDe").
    OvalButton(const QString& name, const QColor& colour, QWidget* parent, const QRect& geometry);

    bool isPressed() const { return pressed_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QColor colour_;
    bool pressed_ = false;
};
