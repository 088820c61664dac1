#pragma once

#include "widgets/PressButton.h"

#include <QColor>

// A team's button: a glossy oval in the team's colour, drawn by our code, with a
// pressed look while held.
class OvalButton : public PressButton {
    Q_OBJECT
public:
    // `name` is the object name of its released picture (e.g. "redDe").
    OvalButton(const QString& name, const QColor& colour, QWidget* parent, const QRect& geometry);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
};
