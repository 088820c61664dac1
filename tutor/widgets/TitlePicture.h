#pragma once

#include <QWidget>

// The tutor's title picture: its name on bright key caps above a strip of keys,
// drawn by our code at whatever size the window gives it.
class TitlePicture : public QWidget {
    Q_OBJECT
public:
    TitlePicture(const QString& name, QWidget* parent, const QRect& geometry);

protected:
    void paintEvent(QPaintEvent*) override;
};
