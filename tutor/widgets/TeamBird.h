#pragma once

#include <QWidget>

// A team's framed picture: a different bird for each team, drawn by our code.
// It acts at once on mouse-down, whichever button.
class TeamBird : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Robin, Canary, Parrot, Jay };

    TeamBird(const QString& name, Kind kind, QWidget* parent, const QRect& geometry);
    Kind kind() const { return kind_; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    Kind kind_;
};
