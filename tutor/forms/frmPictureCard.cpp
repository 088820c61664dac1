#include "forms/frmPictureCard.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "platform/Pictures.h"
#include "platform/WindowStyle.h"

#include <QLabel>
#include <algorithm>

using WindowStyle::twips;

namespace {

// By the letter's place in the alphabet; each word names its card's bitmap.
constexpr const char* PictureWords[26] = {
    "apple",  "ball", "cat",      "dog",    "egg",   "fish",   "gate", "horse", "igloo",
    "jigsaw", "key",  "lion",     "mouse",  "nail",  "orange", "pig",  "queen", "rabbit",
    "sun",    "tree", "umbrella", "violin", "watch", "xray",   "yoyo", "zebra"};

constexpr int WidthTwips = 1785, HeightTwips = 1890;
constexpr int InsetTwips = 130; // from the keyboard window's right edge

int toTwips(int pixels) {
    return pixels * WindowStyle::TwipsPerPixel;
}

} // namespace

frmPictureCard::frmPictureCard() : Form("frmPictureCard", WidthTwips, HeightTwips) {
    // The card shows at its own size from the top-left corner, never stretched.
    pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setGeometry(twips(0, 0, 1785, 1695));
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmPictureCard::onLoad() {
    auto& s = state();
    SetPics();
    // On the keyboard window's top edge, its right edge 130 twips inside the
    // keyboard's. Nothing brings a keyboard back that has gone.
    if (const QWidget* keyboard = forms().ifLoaded<frmSimpleKeyBoard>()) {
        const int left =
            toTwips(keyboard->x()) + toTwips(keyboard->width()) - (WidthTwips + InsetTwips);
        move(twips(left), keyboard->y() - height());
    }
    s.RoundNo = 0;
    s.TypedLen = 0;
    s.Typed.clear(); // the word starts with nothing typed, whatever the last game left
    const QString word = DealCard();
    picTag_ = word.left(1).toUpper();
    s.TargetWord = word;
}

void frmPictureCard::SetPics() {
    auto& words = state().PicWords;
    for (int i = 1; i <= 26; ++i)
        words[i] = QString::fromLatin1(PictureWords[i - 1]);
}

QString frmPictureCard::DealCard() {
    auto& s = state();
    auto& words = s.PicWords;
    // Never draw for ever: an empty pool deals nothing.
    if (std::all_of(words.begin() + 1, words.end(), [](const QString& w) { return w.isEmpty(); }))
        return {};
    do {
        s.PicIndex = Random::pick(26);
    } while (words[s.PicIndex].isEmpty());
    const QString word = words[s.PicIndex];
    pic->setPixmap(Pictures::load(QStringLiteral("KeyPictures\\Simple\\Back\\Pictures\\Flash\\") +
                                  word + QStringLiteral(".bmp")));
    words[s.PicIndex].clear(); // this card cannot come again in this game
    return word;
}
