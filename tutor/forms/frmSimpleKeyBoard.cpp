#include "forms/frmSimpleKeyBoard.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/RecordSet.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmGames.h"
#include "forms/frmSettings.h"
#include "games/AnswerDispatch.h"
#include "games/BuildKeyboardGame.h"
#include "games/GameTypes.h"
#include "platform/Pictures.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"
#include "widgets/KeyBox.h"
#include "widgets/KeyboardPicture.h"
#include "widgets/OutlineBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

using WindowStyle::twips;

namespace {

// The key table: the character of each key index and the left edge and top of its
// box, in twips.
struct KeyPlace {
    const char* character;
    int left, top;
};
constexpr int DigitRow = 1335, UpperRow = 1920, MiddleRow = 2520, LowerRow = 3120;
constexpr KeyPlace KeyTable[37] = {
    {"", 0, 0},
    {"B", 5265, LowerRow},
    {"C", 3945, LowerRow},
    {"D", 3630, MiddleRow},
    {"E", 3405, UpperRow},
    {"F", 4290, MiddleRow},
    {"G", 4950, MiddleRow},
    {"H", 5610, MiddleRow},
    {"I", 6705, UpperRow},
    {"J", 6270, MiddleRow},
    {"K", 6930, MiddleRow},
    {"L", 7590, MiddleRow},
    {"M", 6585, LowerRow},
    {"N", 5925, LowerRow},
    {"O", 7365, UpperRow},
    {"P", 8025, UpperRow},
    {"Q", 2085, UpperRow},
    {"R", 4065, UpperRow},
    {"S", 2970, MiddleRow},
    {"T", 4725, UpperRow},
    {"U", 6045, UpperRow},
    {"V", 4605, LowerRow},
    {"W", 2745, UpperRow},
    {"X", 3270, LowerRow},
    {"Y", 5385, UpperRow},
    {"Z", 2595, LowerRow},
    {"1", 1725, DigitRow},
    {"2", 2385, DigitRow},
    {"3", 3045, DigitRow},
    {"4", 3705, DigitRow},
    {"5", 4365, DigitRow},
    {"6", 5025, DigitRow},
    {"7", 5685, DigitRow},
    {"8", 6345, DigitRow},
    {"9", 7005, DigitRow},
    {"0", 7665, DigitRow},
    {"A", 2310, MiddleRow},
};
constexpr int RightHand[16] = {24, 20, 8, 14, 15, 7, 9, 10, 11, 1, 13, 12, 32, 33, 34, 35};
constexpr int TileLefts[10] = {615, 1455, 2265, 3105, 3945, 4770, 5610, 6435, 7275, 8100};
constexpr int TileTop = 4875, BoxWidth = 660, BoxHeight = 600;

bool isRightHand(int keyIndex) {
    return std::find(state().Rhand.begin(), state().Rhand.end(), keyIndex) != state().Rhand.end();
}

// A yes/no field: Null counts as no.
bool yes(const QVariant& v) {
    return !v.isNull() && v.toBool();
}

// Only ten tiles exist, so the deal covers tiles 0..9 at most.
int panelCountOf(const QVariant& panels) {
    const double rounded = std::nearbyint(panels.toDouble()); // half to even
    return int(std::clamp(rounded, 0.0, 9.0));
}

} // namespace

frmSimpleKeyBoard::frmSimpleKeyBoard() : Form("frmSimpleKeyBoard", 11940, 5565) {
    // First, so that it lies under every key and tile: only the strip beyond their
    // right and bottom edges shows.
    panBorder_ = new OutlineBox(QStringLiteral("PanBorder"), QColor(0xC0, 0x00, 0x00), 2,
                                Qt::SolidLine, this);
    panBorder_->setGeometry(twips(5775, 2400, 735, 675));

    for (int i = 1; i <= 36; ++i) {
        const KeyPlace& k = KeyTable[i];
        auto* key = new KeyBox(QStringLiteral("Keys(%1)").arg(i), QString::fromLatin1(k.character),
                               this, twips(k.left, k.top, BoxWidth, BoxHeight));
        key->setEnabled(false);
        connect(key, &KeyBox::clicked, this, [this, i] {
            if (isCurrent()) ClickKey(i);
        });
        keys_[i] = key;
    }
    for (int t = 0; t < 10; ++t) {
        auto* tile = new KeyBox(QStringLiteral("DragKey(%1)").arg(t), QStringLiteral("A"), this,
                                twips(TileLefts[t], TileTop, BoxWidth, BoxHeight));
        tile->setEnabled(false);
        tile->hide();
        tile->setDraggable(true);
        connect(tile, &KeyBox::hovered, this, [this, t] {
            if (isCurrent()) BuildKeyboardGame::tileHovered(t);
        });
        connect(tile, &KeyBox::dragMoved, this, &frmSimpleKeyBoard::dragTile);
        connect(tile, &KeyBox::dragReleased, this,
                [this, t](const QPoint& globalPos) { dropTile(t, globalPos); });
        connect(tile, &KeyBox::dragCancelled, this, &frmSimpleKeyBoard::endDrag);
        tiles_[t] = tile;
    }

    lblSchoolName = new QLabel(this);
    lblSchoolName->setObjectName(QStringLiteral("lblSchoolName"));
    lblSchoolName->setGeometry(twips(675, 4350, 10500, 300));

    close_De = new ImageButton(QStringLiteral("close_De"), tr("Close"), ImageButton::Blue, this,
                               twips(8580, 4890, 2745, 660));
    connect(close_De, &ImageButton::clicked, this, asStep(this, &frmSimpleKeyBoard::closeSteps));

    // Last, so that it passes over everything.
    dragOutline_ = new OutlineBox(QStringLiteral("DragOutline"), QColor(0x40, 0x40, 0x40), 2,
                                  Qt::DotLine, this);
    dragOutline_->resize(twips(BoxWidth), twips(BoxHeight));

    setKeyPreview(true);
}

bool frmSimpleKeyBoard::isCurrent() const {
    return forms().ifLoaded<frmSimpleKeyBoard>() == this;
}

void frmSimpleKeyBoard::onLoad() {
    auto& s = state();
    // 1. Top-most: the Form is made so.
    lblSchoolName->hide(); // 2
    s.KeysLive = false;    // 3
    s.KeysDealt = 0;
    s.KeysPlaced = 0;
    // 4 and 7: the game's templates row, which stays current for the whole game.
    // A game number that was not found gives an id without a row: no fields, so
    // the keys stay blank and no tile is dealt.
    templateRow_ = RecordSet::open(QStringLiteral("SELECT * FROM templates WHERE Template_id = ?"),
                                   {s.TemplateID});
    const bool hasTemplate = !templateRow_->eof();
    SetAlpha();                                                                 // 5
    SetRhand();                                                                 // 6
    s.PanelCount = panelCountOf(templateRow_->field(QStringLiteral("Panels"))); // 8
    s.DragType = field(QStringLiteral("dragtype"));
    forms().unload<frmSettings>(); // 9
    loadKeyPictures();             // 10

    // 11. Word games start with nothing used; every other game gets its first tiles.
    if (gameType(s.TemplateID).wordGame()) {
        s.UsedLetters.fill(QString());
        s.Typed.clear();
    } else if (hasTemplate) {
        // Drawn from 1..35: the "A" key (36) never comes in the first deal.
        for (int k = 0; k <= s.PanelCount; ++k) {
            DealTile(k, 35);
            tiles_[k]->show();
        }
    }
}

QString frmSimpleKeyBoard::field(const QString& name) const {
    return templateRow_ ? templateRow_->field(name).toString() : QString();
}

bool frmSimpleKeyBoard::yesField(const QString& name) const {
    return templateRow_ && yes(templateRow_->field(name));
}

void frmSimpleKeyBoard::SetAlpha() {
    for (int i = 1; i <= 36; ++i)
        state().Letters[i] = QString::fromLatin1(KeyTable[i].character);
}

void frmSimpleKeyBoard::SetRhand() {
    std::copy(std::begin(RightHand), std::end(RightHand), state().Rhand.begin());
}

void frmSimpleKeyBoard::loadKeyPictures() {
    if (!yesField(QStringLiteral("backgroundletters"))) return; // blank keys in the window colour
    for (int i = 1; i <= 36; ++i)
        keys_[i]->setPicture(Pictures::load(keyPicturePath(i)));
}

QString frmSimpleKeyBoard::keyPicturePath(int i) const {
    const QString styled =
        field(QStringLiteral("droptype")) + '\\' + state().Letters[i] + QStringLiteral(".BMP");
    if (yesField(QStringLiteral("Split")))
        return (isRightHand(i) ? QStringLiteral("KeyPictures\\Simple\\RightHand\\")
                               : QStringLiteral("KeyPictures\\Simple\\Back\\")) +
               styled;
    if (yesField(QStringLiteral("background")))
        return QStringLiteral("KeyPictures\\Simple\\Back\\Pictures\\") +
               field(QStringLiteral("pic%1").arg(i)) + QStringLiteral(".BMP");
    return QStringLiteral("KeyPictures\\Simple\\Back\\") + styled;
}

QString frmSimpleKeyBoard::tilePicturePath(int i) const {
    const QString name = state().DragType + '\\' + state().Letters[i] + QStringLiteral(".bmp");
    if (yesField(QStringLiteral("Split")) && isRightHand(i))
        return QStringLiteral("KeyPictures\\Simple\\Back\\RightHand\\") + name;
    return QStringLiteral("KeyPictures\\Simple\\") + name;
}

int frmSimpleKeyBoard::DealTile(int k, int n) {
    auto& letters = state().Letters;
    // Never draw for ever: with no letter left in 1..n nothing is dealt.
    if (std::all_of(letters.begin() + 1, letters.begin() + n + 1,
                    [](const QString& l) { return l.isEmpty(); }))
        return 0;
    int i;
    do {
        i = Random::pick(n);
    } while (letters[i].isEmpty());
    KeyBox* tile = tiles_[k];
    tile->setTag(letters[i]);
    tile->setPicture(Pictures::load(tilePicturePath(i)));
    letters[i].clear();
    ++state().KeysDealt;
    return i;
}

void frmSimpleKeyBoard::EnableKeysAndTiles() {
    for (KeyBox* tile : tiles_)
        tile->setEnabled(true);
    for (int i = 1; i <= 36; ++i)
        keys_[i]->setEnabled(true);
}

void frmSimpleKeyBoard::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    if (displayed_) return;
    displayed_ = true;
    firstDisplay();
}

// Runs inside the show event: a side window whose load the database refuses is
// reported here, and the game goes on without it.
void frmSimpleKeyBoard::firstDisplay() {
    databaseStep([] {
        showGameWindow(GameWindow::Stopwatch);
        if (clearsSideWindows(state().TemplateID)) unloadGameWindows(GameWindowOrder::SideWindows);
        for (GameWindow w : gameType(state().TemplateID).sideWindows)
            showGameWindow(w);
    });
}

void frmSimpleKeyBoard::closeSteps() {
    if (!isCurrent()) return;
    unloadGameWindows(gameType(state().TemplateID).sideWindows);
    forms().show<frmGames>();
    // No result is kept.
    unloadGameWindows({GameWindow::Keyboard, GameWindow::Stopwatch});
}

void frmSimpleKeyBoard::dragTile(const QPoint& globalPos, const QPoint& grab) {
    if (!isCurrent()) return;
    const QPoint pos = mapFromGlobal(globalPos);
    dragOutline_->move(pos - grab);
    dragOutline_->show();
    const int key = keyAt(pos);
    if (key != keyUnderDrag_) { // not moving over the same key (or none)
        if (keyUnderDrag_) BuildKeyboardGame::dragLeftKey(keyUnderDrag_);
        keyUnderDrag_ = key;
        if (key) BuildKeyboardGame::dragEnteredKey(key);
    }
    // Over every box, also the one the highlight has just brought to the front.
    dragOutline_->raise();
}

void frmSimpleKeyBoard::dropTile(int tile, const QPoint& globalPos) {
    if (!isCurrent()) return;
    dragOutline_->hide();
    keyUnderDrag_ = 0;
    // Released anywhere but on a key, the tile was not dropped at all.
    if (const int key = keyAt(mapFromGlobal(globalPos))) DropTile(tile, key);
}

// The tile went away in mid-drag: the drag leaves the key it was over.
void frmSimpleKeyBoard::endDrag() {
    dragOutline_->hide();
    if (keyUnderDrag_ && isCurrent()) BuildKeyboardGame::dragLeftKey(keyUnderDrag_);
    keyUnderDrag_ = 0;
}

int frmSimpleKeyBoard::keyAt(const QPoint& pos) const {
    for (int i = 1; i <= 36; ++i)
        if (keys_[i]->geometry().contains(pos)) return i;
    return 0;
}

// Consumed: none of the window's controls wants keys, and a key left to a box
// would come back to the preview as it goes on to the window itself.
bool frmSimpleKeyBoard::onKeyPreview(QKeyEvent* e) {
    if (isCurrent()) CheckTypedText(e->text());
    return true;
}

void frmSimpleKeyBoard::paintEvent(QPaintEvent* e) {
    Form::paintEvent(e);
    if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatioF())
        picture_ = KeyboardPicture::draw(size(), devicePixelRatioF());
    QPainter(this).drawPixmap(0, 0, picture_);
}
