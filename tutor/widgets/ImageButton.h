#pragma once

#include "widgets/PressButton.h"

#include <QColor>

// The tutor's buttons: a rounded, glossy button with white lettering, drawn by our
// code, with a pressed look while held.
class ImageButton : public PressButton {
    Q_OBJECT
public:
    enum class Arrow { None, Left, Right };
    static const QColor Blue;
    static const QColor RedExit;

    // `name` is the object name of its released picture (e.g. "Exitde").
    ImageButton(const QString& name, const QString& text, const QColor& colour, QWidget* parent,
                const QRect& geometry, bool italic = false, Arrow arrow = Arrow::None);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    QColor colour_;
    bool italic_;
    Arrow arrow_;
};
