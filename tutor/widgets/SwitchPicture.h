#pragma once

#include <QWidget>

// One picture of a switch of the game list, drawn by our code in black on yellow:
// a loudspeaker sending out sound (sound effects) or a head calling out with a
// hand at its mouth (letter sounds); crossed out in red for the "off" picture.
// A click on it emits clicked().
class SwitchPicture : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Loudspeaker, CallingHead };

    SwitchPicture(const QString& name, Kind kind, bool crossedOut, QWidget* parent,
                  const QRect& geometry);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    Kind kind_;
    bool crossedOut_;
    bool pressedHere_ = false;
};
