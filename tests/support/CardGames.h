#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class frmSimpleKeyBoard;
class QWidget;

// What the tests of the picture-card games share: a fixture of the two games, card
// and letter pictures that tell which one is shown, card draws in a chosen order,
// and a log of the windows shown and hidden.
namespace CardGames {

// A pupil, the spell-the-picture-word game (13) and the first-letter game (26).
extern const QString Fixture;
extern const QStringList Words; // the 26 picture words, a to z

// Card i (1..26) and letter picture c each have a colour of their own.
QColor cardColour(int index);
QColor letterColour(QChar c);
// Writes those pictures under the test's program folder.
void writePictures();
QColor colourAt(const QPixmap& picture); // invalid for no picture

// The next cards come in this order of indexes (1..26), each drawn once.
void feedCards(const QList<int>& order);
QList<int> alphabetical(); // 1..26

// The keyboard of game `id` with its side windows, after Start.
frmSimpleKeyBoard* startGame(int id, const QList<int>& cardOrder = alphabetical());

// The picture of the card on show as its index (1..26), or 0.
int cardOnShow();
// The key of a character of the key table (1..36).
int keyIndexOf(QChar c);
// Whether key i shows its letter picture.
bool marked(frmSimpleKeyBoard* kb, int i);
int markedKeys(frmSimpleKeyBoard* kb);

void type(QWidget* window, const QString& text);
int hallOfFameRows();
QString hallOfFameRow(); // the first row, in words

// Records "show frmX" and "hide frmX" for the tutor's windows, in order.
class WindowLog : public QObject {
public:
    WindowLog();
    ~WindowLog() override;
    QStringList entries;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace CardGames
