#pragma once

#include "data/RecordSet.h"
#include "forms/Form.h"

#include <QPixmap>
#include <array>

class ImageButton;
class KeyBox;
class OutlineBox;
class QLabel;

// The playing surface of every keyboard game: a PC keyboard with the 36 key boxes
// Keys(1..36) on its digit and letter caps and the ten letter tiles DragKey(0..9)
// below it. Its load reads the game's templates row, gives the keys their pictures
// and deals the first tiles (or clears the word-game state); its first display
// opens the stopwatch and the game's side windows. Every typed character goes to
// CheckKey, every click on a key to ClickKey, every tile dropped on a key to the
// build rules.
class frmSimpleKeyBoard : public Form {
    Q_OBJECT
public:
    frmSimpleKeyBoard();
    void onLoad() override;

    void EnableKeysAndTiles(); // Start: tiles DragKey(0..9), then keys Keys(1..36)
    void SetAlpha();           // Letters(1..36) from the key table
    void SetRhand();           // the right-hand keys

    // Deals tile k a letter not yet dealt, drawn from key indexes 1..n, with its
    // picture; returns that key index. Callers make sure a letter is left
    // (KeysDealt below 36); the tile keeps its visibility.
    int DealTile(int k, int n);

    KeyBox* Keys(int i) const { return keys_.at(i); }     // 1..36
    KeyBox* DragKey(int k) const { return tiles_.at(k); } // 0..9
    OutlineBox* PanBorder() const { return panBorder_; }

protected:
    bool onKeyPreview(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool isCurrent() const; // still the loaded keyboard, not one on its way out
    // Fields of the game's templates row (none for an id without a row).
    QString field(const QString& name) const;
    bool yesField(const QString& name) const;
    void loadKeyPictures();
    QString keyPicturePath(int i) const;
    QString tilePicturePath(int i) const;
    void firstDisplay();
    void closeSteps();

    // Dragging a tile: its outline follows the pointer, and the key under the
    // pointer (found by geometry) sees the drag enter, leave and the drop.
    void dragTile(const QPoint& globalPos, const QPoint& grab);
    void dropTile(int tile, const QPoint& globalPos);
    void endDrag();
    int keyAt(const QPoint& pos) const; // 0: no key there

    std::array<KeyBox*, 37> keys_{}; // index 0 unused
    std::array<KeyBox*, 10> tiles_{};
    OutlineBox* panBorder_;
    OutlineBox* dragOutline_;
    int keyUnderDrag_ = 0;
    QLabel* lblSchoolName;
    ImageButton* close_De;
    QPixmap picture_; // the keyboard, drawn once per window
    bool displayed_ = false;
    RecordSetPtr templateRow_; // the game's templates row, read once as the window loads
};
