#include "forms/frmSimpleKeyBoard.h"

#include "core/SharedState.h"
#include "data/RecordSet.h"
#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/GameEnd.h"
#include "forms/GameWindows.h"
#include "forms/TutorApplication.h"
#include "forms/frmGames.h"
#include "forms/frmSettings.h"
#include "games/GameTypes.h"
#include "platform/Pictures.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"
#include "widgets/KeyBox.h"
#include "widgets/KeyboardLayout.h"
#include "widgets/KeyboardPicture.h"
#include "widgets/OutlineBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

using WindowStyle::twips;

namespace {

// The right hand's keys, by key index: Y U I O P H J K L B N M 7 8 9 0.
constexpr int RightHand[16] = {24, 20, 8, 14, 15, 7, 9, 10, 11, 1, 13, 12, 32, 33, 34, 35};
constexpr int TileLefts[10] = {615, 1455, 2265, 3105, 3945, 4770, 5610, 6435, 7275, 8100};
constexpr int TileTop = 4875;
// Keys and tiles alike are a key's size.
constexpr int BoxWidth = KeyboardLayout::KeyWidth, BoxHeight = KeyboardLayout::KeyHeight;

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
        const KeyboardLayout::Key& k = KeyboardLayout::Keys[i];
        auto* key = new KeyBox(QStringLiteral("Keys(%1)").arg(i), QString::fromLatin1(k.character),
                               this, twips(k.left, k.top, BoxWidth, BoxHeight));
        key->setEnabled(false);
        connect(key, &KeyBox::clicked, this, [this, i] {
            if (isCurrent()) ClickKey(i);
        });
        keys_[i] = key;
    }
    // Before the tiles, so that they lie over it: the last tile covers the button's
    // left end, and a press there picks up the tile the pupil sees, as it would if
    // the tiles were windows of their own. Once that tile is gone the button's
    // whole face takes presses.
    close_De = new ImageButton(QStringLiteral("close_De"), tr("Close"), ImageButton::Blue, this,
                               twips(8580, 4890, 2745, 660));
    connect(close_De, &ImageButton::clicked, this, asStep(this, &frmSimpleKeyBoard::closeSteps));

    for (int t = 0; t < 10; ++t) {
        auto* tile = new KeyBox(QStringLiteral("DragKey(%1)").arg(t), QStringLiteral("A"), this,
                                twips(TileLefts[t], TileTop, BoxWidth, BoxHeight));
        tile->setEnabled(false);
        tile->hide();
        tile->setDraggable(true);
        connect(tile, &KeyBox::hovered, this, [this, t] {
            if (isCurrent() && rule_) rule_->tileHovered(t);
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
    // 4 and 7: the game's templates row, which stays current for the whole game.
    // A game number that was not found gives an id without a row: no fields, so
    // the keys stay blank and no tile is dealt.
    templateRow_ = RecordSet::open(QStringLiteral("SELECT * FROM templates WHERE Template_id = ?"),
                                   {s.TemplateID});
    SetAlpha();                                                               // 5
    SetRhand();                                                               // 6
    PanelCount = panelCountOf(templateRow_->field(QStringLiteral("Panels"))); // 8
    DragType = field(QStringLiteral("dragtype"));
    forms().unload<frmSettings>(); // 9
    loadKeyPictures();             // 10
    // 11. The game's rule: the build games deal their first tiles now.
    rule_ = makeRule(s.TemplateID, *this);
}

QString frmSimpleKeyBoard::field(const QString& name) const {
    return templateRow_ ? templateRow_->field(name).toString() : QString();
}

bool frmSimpleKeyBoard::yesField(const QString& name) const {
    return templateRow_ && yes(templateRow_->field(name));
}

void frmSimpleKeyBoard::SetAlpha() {
    for (int i = 1; i <= 36; ++i)
        Letters[i] = QString::fromLatin1(KeyboardLayout::Keys[i].character);
}

void frmSimpleKeyBoard::SetRhand() {
    std::copy(std::begin(RightHand), std::end(RightHand), Rhand.begin());
}

bool frmSimpleKeyBoard::isRightHand(int keyIndex) const {
    return std::find(Rhand.begin(), Rhand.end(), keyIndex) != Rhand.end();
}

void frmSimpleKeyBoard::loadKeyPictures() {
    if (!yesField(QStringLiteral("backgroundletters"))) return; // blank keys in the window colour
    for (int i = 1; i <= 36; ++i)
        keys_[i]->setPicture(Pictures::load(keyPicturePath(i)));
}

QString frmSimpleKeyBoard::keyPicturePath(int i) const {
    const QString styled =
        field(QStringLiteral("droptype")) + '\\' + Letters[i] + QStringLiteral(".BMP");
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
    const QString name = DragType + '\\' + Letters[i] + QStringLiteral(".bmp");
    if (yesField(QStringLiteral("Split")) && isRightHand(i))
        return QStringLiteral("KeyPictures\\Simple\\Back\\RightHand\\") + name;
    return QStringLiteral("KeyPictures\\Simple\\") + name;
}

QString frmSimpleKeyBoard::keyLetter(int keyIndex) const {
    return keys_.at(keyIndex)->tag();
}

void frmSimpleKeyBoard::markKey(int keyIndex) {
    KeyBox* key = keys_.at(keyIndex);
    key->setPicture(
        Pictures::load(QStringLiteral("KeyPictures\\Simple\\Lower\\") + key->tag() + ".bmp"));
}

// A game number that was not found gives an id without a row: no tile is dealt.
int frmSimpleKeyBoard::firstDealSize() const {
    return templateRow_ && !templateRow_->eof() ? PanelCount + 1 : 0;
}

void frmSimpleKeyBoard::dealTile(int tile, int keyIndex) {
    tiles_.at(tile)->setTag(Letters[keyIndex]);
    tiles_.at(tile)->setPicture(Pictures::load(tilePicturePath(keyIndex)));
}

void frmSimpleKeyBoard::showTile(int tile) {
    tiles_.at(tile)->show();
}

void frmSimpleKeyBoard::hideTile(int tile) {
    tiles_.at(tile)->hide();
}

void frmSimpleKeyBoard::placeTile(int tile, int keyIndex) {
    keys_.at(keyIndex)->setPicture(tiles_.at(tile)->picture());
}

// The frame sits 2 twips up and left of the box and is larger than it: the box
// stays in front, so the strip beyond its right and bottom edges shows. That strip
// lies over the neighbouring keys, so the frame goes in front of them, and the box
// it frames in front of the frame.
void frmSimpleKeyBoard::frameAround(QWidget* box) {
    panBorder_->setGeometry(
        QRect(box->pos() - QPoint(twips(2), twips(2)), QSize(twips(735), twips(675))));
    panBorder_->raise();
    box->raise();
    panBorder_->show();
}

void frmSimpleKeyBoard::frameTile(int tile) {
    frameAround(tiles_.at(tile));
}

void frmSimpleKeyBoard::frameKey(int keyIndex) {
    frameAround(keys_.at(keyIndex));
}

void frmSimpleKeyBoard::hideFrame() {
    panBorder_->hide();
}

void frmSimpleKeyBoard::endGame() {
    EndGame();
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
    databaseStep([this] {
        showGameWindow(GameWindow::Stopwatch);
        if (clearsSideWindows(state().TemplateID)) unloadGameWindows(GameWindowOrder::SideWindows);
        for (GameWindow w : gameType(state().TemplateID).sideWindows)
            showGameWindow(w);
        // The word games' first question, on the side windows that now stand.
        if (rule_ && isCurrent()) rule_->start(loadedSideViews());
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
        if (keyUnderDrag_ && rule_) rule_->dragLeftKey(keyUnderDrag_);
        keyUnderDrag_ = key;
        if (key && rule_) rule_->dragEnteredKey(key);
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
    if (keyUnderDrag_ && isCurrent() && rule_) rule_->dragLeftKey(keyUnderDrag_);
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
