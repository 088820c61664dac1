#include "games/TypingTest.h"

namespace {
const char Text[] = "the quick brown fox jumps over the lazy dog";
static_assert(sizeof(Text) - 1 == TypingTest::Length);
} // namespace

void TypingTest::SetTest() {
    for (int i = 0; i < Length; ++i)
        chars_[i] = QChar::fromLatin1(Text[i]);
}

TypingTest::Answer TypingTest::type(QChar c) {
    if (finished()) return Answer::Wrong;
    running_ = true;
    const QChar want = chars_[pos_];
    // A capital may start the sentence; after that the letter case must match.
    const bool right = pos_ == 0 ? c.toUpper() == want.toUpper() : c == want;
    if (!right) return Answer::Wrong;
    ++pos_;
    if (!finished()) return Answer::Right;
    running_ = false; // the time taken is fixed at the last character
    return Answer::Finished;
}

void TypingTest::tick() {
    if (running_) ++secs_;
}

QChar TypingTest::expected() const {
    return finished() ? QChar() : chars_[pos_];
}

QString TypingTest::accepted() const {
    return QString(chars_.data(), pos_);
}
