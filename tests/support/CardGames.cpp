/*
 * Makes what a game window shows readable from one pixel: writePictures saves tiny solid-colour
 * BMPs for the 26 cards and 36 keys, each colour unique, and colourAt, cardOnShow and marked read
 * the top-left pixel back. startGame writes them, sets shared state for the fixture's pupil 1 and
 * feeds the card order before the keyboard opens. WindowLog and the Hall_of_Fame queries check
 * what followed.
 */
#include "CardGames.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "forms/Forms.h"
#include "forms/frmPictureCard.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTimer.h"
#include "platform/ProgramFolder.h"
#include "widgets/KeyBox.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QtTest>

namespace CardGames {

const QString Fixture = QStringLiteral(
    "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (1, 'Sam');\n"
    "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype, "
    "backgroundletters, background, Split) VALUES "
    "(13, 13, 'Spell the picture', 0, 'Tiles', 'Keys', 0, 0, 0), "
    "(26, 26, 'First letter', 0, 'Tiles', 'Keys', 0, 0, 0);\n");

const QStringList Words{"apple",  "ball",  "cat",    "dog",    "egg",  "fish",  "gate",
                        "horse",  "igloo", "jigsaw", "key",    "lion", "mouse", "nail",
                        "orange", "pig",   "queen",  "rabbit", "sun",  "tree",  "umbrella",
                        "violin", "watch", "xray",   "yoyo",   "zebra"};

namespace {
// Index 0 holds a placeholder so keys count from 1: 1 is B, 25 is Z, 26 to 35 are 1 to 9 and 0, 36
// is A.
const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index

void save(const QString& folder, const QString& name, const QColor& colour) {
    const QString dir = ProgramFolder::path() + "/KeyPictures/Simple/" + folder + '/';
    QDir().mkpath(dir);
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(colour);
    image.save(dir + name + ".bmp", "BMP");
}
} // namespace

QColor cardColour(int index) {
    // Red 200 sets cards apart from letters (red 20); green runs 9 to 234 over cards 1 to 26, one
    // value each.
    return QColor(200, index * 9, 40);
}

QColor letterColour(QChar c) {
    // Blue runs 7 to 252 over key indexes 1 to 36.
    return QColor(20, 100, keyIndexOf(c) * 7);
}

void writePictures() {
    for (int i = 1; i <= 26; ++i)
        save("Back/Pictures/Flash", Words[i - 1], cardColour(i));
    for (int i = 1; i <= 36; ++i) {
        const QChar c(KeyCharacters[i]);
        save("Lower", QString(c), letterColour(c));
    }
    ProgramFolder::clearCache();
}

QColor colourAt(const QPixmap& picture) {
    const QImage image = picture.toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// Each value sits in the middle of its index's twenty-sixth of 0 to 1, e.g. 3 gives 2.5/26, about
// 0.096, clear of the slice edges.
void feedCards(const QList<int>& order) {
    std::vector<double> r;
    for (int index : order)
        r.push_back((index - 0.5) / 26);
    Random::feed(r);
}

QList<int> alphabetical() {
    QList<int> order;
    for (int i = 1; i <= 26; ++i)
        order << i;
    return order;
}

// The timer form must be loaded once the keyboard shows, since its Start is called at once.
frmSimpleKeyBoard* startGame(int id, const QList<int>& cardOrder) {
    writePictures();
    state().TemplateID = id;
    state().PupilID = 1;
    state().TimeLimit = 60;
    state().ElapsedSecs = 0;
    feedCards(cardOrder);
    forms().show<frmSimpleKeyBoard>();
    forms().ifLoaded<frmTimer>()->Start();
    return forms().ifLoaded<frmSimpleKeyBoard>();
}

// 0 when no card form is loaded or its pic label's colour matches no card.
int cardOnShow() {
    auto* card = forms().ifLoaded<frmPictureCard>();
    if (!card) return 0;
    const QColor shown = colourAt(card->findChild<QLabel*>(QStringLiteral("pic"))->pixmap());
    for (int i = 1; i <= 26; ++i)
        if (shown == cardColour(i)) return i;
    return 0;
}

// Uppercases first, so b and B both give 1; a character outside the table gives -1.
int keyIndexOf(QChar c) {
    return int(QByteArray(KeyCharacters).indexOf(char(c.toUpper().toLatin1())));
}

bool marked(frmSimpleKeyBoard* kb, int i) {
    return colourAt(kb->Keys(i)->picture()) == letterColour(QChar(KeyCharacters[i]));
}

int markedKeys(frmSimpleKeyBoard* kb) {
    int n = 0;
    for (int i = 1; i <= 36; ++i)
        n += kb->Keys(i)->picture().isNull() ? 0 : 1;
    return n;
}

void type(QWidget* window, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

int hallOfFameRows() {
    Statement st(DB(), QStringLiteral("SELECT count(*) FROM Hall_of_Fame"));
    st.step();
    return st.value(0).toInt();
}

// Empty when the table has no rows; TimeTaken is read as text.
QString hallOfFameRow() {
    Statement st(DB(), QStringLiteral("SELECT Pupil_id, GameID, TimeLimit, TimeTaken, Points "
                                      "FROM Hall_of_Fame ORDER BY Result_id"));
    if (!st.step()) return {};
    return QStringLiteral("pupil %1, game %2, limit %3, %4, %5 points")
        .arg(st.value(0).toInt())
        .arg(st.value(1).toInt())
        .arg(st.value(2).toInt())
        .arg(st.value(3).toString())
        .arg(st.value(4).toInt());
}

WindowLog::WindowLog() {
    qApp->installEventFilter(this);
}

WindowLog::~WindowLog() {
    qApp->removeEventFilter(this);
}

// Only Show and Hide of top-level widgets named frm... are logged; returning false lets every
// event go on.
bool WindowLog::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && watched->objectName().startsWith("frm"))
        entries << (e->type() == QEvent::Show ? "show " : "hide ") + watched->objectName();
    return false;
}

} // namespace CardGames
