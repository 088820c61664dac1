#pragma once

#include <QPixmap>
#include <QWidget>

// A picture box of the on-screen keyboard: one key or one letter tile. It carries
// its character as its tag and shows its picture, or a blank box in the window
// colour when it has none.
//
// A key reports clicks. A tile that can be dragged reports its drag instead: the
// tile itself never moves, and it does not know where the keys are, so it only
// tells where the pointer is (while a button is held and when it is released);
// the keyboard window draws the outline and finds the key under the pointer.
class KeyBox : public QWidget {
    Q_OBJECT
public:
    KeyBox(const QString& name, const QString& tag, QWidget* parent, const QRect& geometry);

    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    void setDraggable(bool on);
    bool isDragging() const { return dragging_; }

signals:
    void clicked();
    void hovered(); // the pointer moves over the box with no button held
    // A drag: `grab` is where the box was pressed, relative to its top-left corner.
    void dragMoved(const QPoint& globalPos, const QPoint& grab);
    void dragReleased(const QPoint& globalPos);
    void dragCancelled(); // the box went away (hidden or disabled) in mid-drag

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void hideEvent(QHideEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void cancelDrag();

    QString tag_;
    QPixmap picture_;
    QPixmap scaled_; // the picture at the box's size, made once per picture
    bool draggable_ = false;
    bool dragging_ = false;
    bool pressed_ = false; // a click in progress (keys)
    QPoint grab_;
};
