#include "games/PictureDeal.h"

#include "core/Random.h"

#include <algorithm>

namespace {

// By the letter's place in the alphabet; each word names its card's bitmap.
constexpr const char* PictureWords[26] = {
    "apple",  "ball", "cat",      "dog",    "egg",   "fish",   "gate", "horse", "igloo",
    "jigsaw", "key",  "lion",     "mouse",  "nail",  "orange", "pig",  "queen", "rabbit",
    "sun",    "tree", "umbrella", "violin", "watch", "xray",   "yoyo", "zebra"};

} // namespace

void PictureDeal::SetPics() {
    for (int i = 1; i <= 26; ++i)
        words_[i] = QString::fromLatin1(PictureWords[i - 1]);
}

QString PictureDeal::DealCard(CardView& card) {
    // Never draw for ever: an empty pool deals nothing.
    if (std::all_of(words_.begin() + 1, words_.end(), [](const QString& w) { return w.isEmpty(); }))
        return {};
    do {
        index_ = Random::pick(26);
    } while (words_[index_].isEmpty());
    const QString word = words_[index_];
    card.showCard(word);
    words_[index_].clear(); // this card cannot come again in this game
    return word;
}
