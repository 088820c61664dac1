#include "games/RhymeGame.h"

#include "core/Random.h"
#include "data/Lookup.h"
#include "data/Words.h"
#include "platform/Sound.h"

#include <cmath>

namespace {

constexpr int Rounds = 7;

// The generator's next value as a single, which stays below 1.
float nextSingle() {
    const float r = float(Random::next());
    return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

// floor(n * R + 1) in single precision: 1 to n for n of 1 or more, 1 for n = 0,
// 0 for n = -1 (unless R is 0).
int draw(int n) {
    return int(std::floor(float(n) * nextSingle() + 1.0f));
}

bool sameWord(const QString& a, const QString& b) {
    return a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

RhymeGame::RhymeGame(KeyboardView& keyboard, const QString& wordTable) : keyboard_(keyboard) {
    p_.WordTable = wordTable;
}

void RhymeGame::typedKey(const QString& character) {
    judge(character, true);
}

void RhymeGame::clickedKey(int keyIndex) {
    judge(keyboard_.keyLetter(keyIndex), false);
}

void RhymeGame::start(const SideViews& views) {
    word_ = views.word;
    strip_ = views.strip;
    for (int round = 0; round < Rounds; ++round)
        p_.GroupIds[round] = round + 1;
    p_.RoundNo = 0;
    PickRhymeWord(true);
    // No round was played, so no sound, and the next group's word is the game's first.
    while (p_.WordsToFind == 0 && p_.RoundNo < Rounds - 1) {
        ++p_.RoundNo;
        PickRhymeWord(true);
    }
}

void RhymeGame::PickRhymeWord(bool firstRound) {
    // Drawn from the common rows only, so neither the word shown nor any rhyme the
    // round asks for is a word the child may not know; rarer rhymes still count.
    const QVector<Words::RhymeRow> rows = Words::commonRows(p_.WordTable, p_.GroupIds[p_.RoundNo]);
    const int n = int(rows.size());

    // One draw places the word among the group's rows and sets the rhymes to find:
    // with three rows or more, row `pick` of the first n - 2 rows, and `pick` rhymes.
    int r = draw(n);
    if (n - r < 2) r -= 2;
    int pick = draw(r);
    int toFind = pick;
    // A smaller group shows its first row and asks for its other rows: none for a
    // group of one row (or none), whose round is then over at once.
    if (n < 3) {
        pick = n > 0 ? 1 : 0;
        toFind = std::max(n - 1, 0);
    }

    const Words::RhymeRow shown = rows.value(pick - 1); // none for a pick of 0
    if (firstRound) {
        // The shown word's own last character cannot make a rhyme of it.
        p_.UsedCount = 1;
        p_.UsedLetters[1] = shown.word.right(1);
    }
    p_.WordsToFind = toFind;
    p_.Word = shown.word;
    p_.Ending = shown.ending;
    if (word_) {
        word_->showWord(shown.word, shown.ending);
        word_->showCount(toFind);
        if (!firstRound) word_->hideKeyPicture();
    }
}

void RhymeGame::judge(const QString& key, bool typed) {
    if (!word_) return; // no word window: nothing is asked
    // Nothing left to find: only when no group from the first on had a rhyme to ask for.
    if (p_.WordsToFind <= 0) return;

    const QString upper = key.toUpper(); // digits stay as they are
    word_->showKeyPicture(upper);
    p_.Typed = upper + p_.Ending;

    const QString wrong = typed ? QStringLiteral("donkey.au") : QStringLiteral("Donkey.au");
    const auto used = [&] {
        for (int i = 0; i <= p_.UsedCount; ++i)
            if (p_.UsedLetters[i].compare(key, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    if (sameWord(p_.Typed, p_.Word))
        PlaySoundFile(QStringLiteral("Donkey.au"));
    else if (LookupWord(p_.WordTable, QStringLiteral("ID"), p_.Typed).toInt() == 0)
        PlaySoundFile(wrong);
    else if (used())
        PlaySoundFile(wrong);
    else
        rhymeFound(key, typed);

    if (p_.WordsToFind == 0) endRounds(typed);
}

void RhymeGame::rhymeFound(const QString& key, bool typed) {
    PlaySoundFile(typed ? QStringLiteral("magic.au") : QStringLiteral("Magic.au"));
    // A key counts once per round whatever its case: at most 36 keys and the
    // first round's mark, well within the 50 entries.
    p_.UsedLetters[++p_.UsedCount] = key;
    if (strip_) strip_->append(QStringLiteral("   ") + p_.Typed);
    --p_.WordsToFind;
    word_->showCount(p_.WordsToFind);
}

void RhymeGame::endRounds(bool typed) {
    while (p_.WordsToFind == 0) {
        PlaySoundFile(typed ? QStringLiteral("ding.wav") : QStringLiteral("Ding.wav"));
        p_.UsedCount = 0;
        if (strip_) strip_->clear();
        if (p_.RoundNo >= Rounds - 1) {
            keyboard_.endGame();
            return;
        }
        ++p_.RoundNo;
        PickRhymeWord(false);
    }
}
