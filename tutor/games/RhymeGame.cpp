#include "games/RhymeGame.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Lookup.h"
#include "data/Words.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmWord.h"
#include "forms/frmWordsUsed.h"
#include "games/GameEnd.h"
#include "games/GameTypes.h"
#include "platform/Pictures.h"
#include "platform/Sound.h"
#include "widgets/KeyBox.h"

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

void RhymeGame::typedKey(const QString& character) {
    judge(character, true);
}

void RhymeGame::clickedKey(int keyIndex) {
    frmSimpleKeyBoard* kb = forms().ifLoaded<frmSimpleKeyBoard>();
    if (!kb) return;
    judge(kb->Keys(keyIndex)->tag(), false);
}

void RhymeGame::start() {
    auto& s = state();
    s.WordTable = rhymeWordTable(s.TemplateID);
    for (int round = 0; round < Rounds; ++round)
        s.GroupIds[round] = round + 1;
    s.RoundNo = 0;
    PickRhymeWord(true);
    // A group with nothing to find is passed over before play begins: no round was
    // played, so no sound, and the next group's word is the game's first.
    while (s.WordsToFind == 0 && s.RoundNo < Rounds - 1) {
        ++s.RoundNo;
        PickRhymeWord(true);
    }
    s.Typed.clear();
}

void RhymeGame::PickRhymeWord(bool firstRound) {
    auto& s = state();
    const QVector<Words::RhymeRow> rows = Words::group(s.WordTable, s.GroupIds[s.RoundNo]);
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
        s.UsedCount = 1;
        s.UsedLetters[1] = shown.word.right(1);
    }
    s.WordsToFind = toFind;
    if (frmWord* w = forms().ifLoaded<frmWord>()) {
        w->showWord(shown.word, shown.ending);
        w->showCount(toFind);
        if (!firstRound) w->hideKeyPicture();
    }
}

void RhymeGame::judge(const QString& key, bool typed) {
    frmWord* w = forms().ifLoaded<frmWord>();
    if (!forms().ifLoaded<frmSimpleKeyBoard>() || !w) return; // the game is over
    auto& s = state();
    // Nothing left to find: only when no group from the first on had a rhyme to ask for.
    if (s.WordsToFind <= 0) return;

    const QString upper = key.toUpper(); // digits stay as they are
    w->showKeyPicture(Pictures::load(QStringLiteral("KeyPictures\\Simple\\Upper\\") + upper +
                                     QStringLiteral(".bmp")));
    s.Typed = upper + w->ending();

    const QString wrong = typed ? QStringLiteral("donkey.au") : QStringLiteral("Donkey.au");
    const auto used = [&] {
        for (int i = 0; i <= s.UsedCount; ++i)
            if (s.UsedLetters[i].compare(key, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    if (sameWord(s.Typed, w->word()))
        PlaySoundFile(QStringLiteral("Donkey.au"));
    else if (LookupWord(s.WordTable, QStringLiteral("ID"), s.Typed).toInt() == 0)
        PlaySoundFile(wrong);
    else if (used())
        PlaySoundFile(wrong);
    else
        rhymeFound(key, typed);

    if (s.WordsToFind == 0) endRounds(typed);
}

void RhymeGame::rhymeFound(const QString& key, bool typed) {
    auto& s = state();
    PlaySoundFile(typed ? QStringLiteral("magic.au") : QStringLiteral("Magic.au"));
    // A key counts once per round whatever its case: at most 36 keys and the
    // first round's mark, well within the 50 entries.
    s.UsedLetters[++s.UsedCount] = key;
    if (auto* strip = forms().ifLoaded<frmWordsUsed>())
        strip->append(QStringLiteral("   ") + s.Typed);
    --s.WordsToFind;
    if (frmWord* w = forms().ifLoaded<frmWord>()) w->showCount(s.WordsToFind);
}

void RhymeGame::endRounds(bool typed) {
    auto& s = state();
    while (s.WordsToFind == 0) {
        PlaySoundFile(typed ? QStringLiteral("ding.wav") : QStringLiteral("Ding.wav"));
        s.UsedCount = 0;
        if (auto* strip = forms().ifLoaded<frmWordsUsed>()) strip->clear();
        if (s.RoundNo >= Rounds - 1) {
            EndGame();
            return;
        }
        ++s.RoundNo;
        PickRhymeWord(false);
    }
}
