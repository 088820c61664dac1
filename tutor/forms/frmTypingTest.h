#pragma once

#include "forms/Form.h"
#include "games/TypingTest.h"

#include <array>

class QLabel;
class QTimer;
class ImageButton;
class KeyBox;
class OutlineBox;

// The typing test: the pupil types one fixed sentence on the real keyboard while a
// line under it grows with each right character. The clock starts with the first key
// press; the last character shows the seconds taken in the score window. The on-screen
// keyboard only shows: while a key is held, the key wanted outlines. Skip leads back
// to the game list and records nothing. Unlike every other window it is not top-most.
class frmTypingTest : public Form {
    Q_OBJECT
public:
    frmTypingTest();
    void onLoad() override;

    void SetTest();
    void Tick(); // one second of TestTimer

protected:
    bool onKeyPreview(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool isCurrent() const;
    void typed(QChar c);
    void outlineKey(QChar wanted);
    void finish();
    void skip();

    QLabel* Label2;
    QLabel* Label1;
    QLabel* BuildTest;
    OutlineBox* PanBorder;
    std::array<KeyBox*, 36> Keys{};
    QLabel* Image1;
    QLabel* Image2;
    QWidget* Picture1;
    ImageButton* skip_de;
    QTimer* TestTimer;

    TypingTest test_;
};
