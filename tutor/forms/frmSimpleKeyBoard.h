#pragma once

#include "data/RecordSet.h"
#include "forms/Form.h"
#include "games/GameRule.h"
#include "games/GameViews.h"

#include <QPixmap>
#include <array>
#include <memory>

class ImageButton;
class KeyBox;
class OutlineBox;
class QLabel;

// The playing surface of every keyboard game: a PC keyboard with the 36 key boxes
// Keys(1..36) on its digit and letter caps and the ten letter tiles DragKey(0..9)
// below it. Its load reads the game's templates row, gives the keys their pictures
// and makes the game's rule from the template's row (a build rule deals the first
// tiles); its first display opens the stopwatch and the game's side windows and
// starts the rule on them. The window owns the rule: it goes with the window when
// the game ends. Every typed character goes to CheckKey, every click on a key to
// ClickKey, every tile dropped on a key to DropTile, and the rule shows its answers
// here through KeyboardView.
class frmSimpleKeyBoard : public Form, public KeyboardView {
    Q_OBJECT
public:
    frmSimpleKeyBoard();
    void onLoad() override;

    void EnableKeysAndTiles(); // Start: tiles DragKey(0..9), then keys Keys(1..36)
    void SetAlpha();           // Letters(1..36) from the key table
    void SetRhand();           // the right-hand keys

    GameRule* rule() const { return rule_.get(); } // null before the load

    // KeyboardView
    QString keyLetter(int keyIndex) const override;
    void markKey(int keyIndex) override;
    int firstDealSize() const override;
    void dealTile(int tile, int keyIndex) override;
    void showTile(int tile) override;
    void hideTile(int tile) override;
    void placeTile(int tile, int keyIndex) override;
    void frameTile(int tile) override;
    void frameKey(int keyIndex) override;
    void hideFrame() override;
    void endGame() override;

    std::array<QString, 37> Letters{}; // character of each key index
    std::array<int, 16> Rhand{};       // key indexes of the right hand
    int PanelCount = 0;                // the first deal fills tiles 0..PanelCount
    QString DragType;                  // picture-style folder of the tiles

    KeyBox* Keys(int i) const { return keys_.at(i); }     // 1..36
    KeyBox* DragKey(int k) const { return tiles_.at(k); } // 0..9
    OutlineBox* PanBorder() const { return panBorder_; }

protected:
    bool onKeyPreview(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool isCurrent() const; // still the loaded keyboard, not one on its way out
    bool isRightHand(int keyIndex) const;
    void frameAround(QWidget* box);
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
    std::unique_ptr<GameRule> rule_;
};
