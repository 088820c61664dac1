#pragma once

#include <QColor>
#include <QWidget>

// The tutor's buttons: a rounded, glossy button with white lettering, drawn by our
// code. It shows its pressed look while a mouse button is held on it and acts
// (clicked) when that button is released, whichever button it was and wherever
// the pointer then is.
class ImageButton : public QWidget {
    Q_OBJECT
public:
    enum class Arrow { None, Left, Right };
    static const QColor Blue;
    static const QColor RedExit;

    // `name` is the object name of its released picture (e.g. "Exitde").
    ImageButton(const QString& name, const QString& text, const QColor& colour, QWidget* parent,
                const QRect& geometry, bool italic = false, Arrow arrow = Arrow::None);

    bool isPressed() const { return pressed_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString text_;
    QColor colour_;
    bool italic_;
    Arrow arrow_;
    bool pressed_ = false;
};
