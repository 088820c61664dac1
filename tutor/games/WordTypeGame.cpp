#include "games/WordTypeGame.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Sentences.h"
#include "forms/Forms.h"
#include "forms/frmSentence.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmWordsUsed.h"
#include "games/GameEnd.h"
#include "games/GameTypes.h"
#include "platform/Sound.h"
#include "widgets/KeyBox.h"

namespace {

constexpr int SentencesPerGame = 6;

frmWordsUsed* strip() {
    return forms().get<frmWordsUsed>();
}

} // namespace

bool WordTypeGame::start() {
    strip()->clear();
    strip()->refresh();
    auto& s = state();
    s.TypedLen = 0;
    s.Typed.clear();
    s.SentenceNo = 0;
    s.SentencesShown.clear();
    s.WordTable = sentenceTable(s.TemplateID);
    return !s.WordTable.isEmpty();
}

void WordTypeGame::firstSentence() {
    pickSentence();
}

// A row not shown yet in this game while any is left; then any row.
void WordTypeGame::pickSentence() {
    auto& s = state();
    const int rows = Sentences::count(s.WordTable);
    QList<int> unseen;
    for (int r = 1; r <= rows; ++r)
        if (!s.SentencesShown.contains(r)) unseen << r;
    int row;
    if (unseen.isEmpty())
        row = Random::pick(rows);
    else
        row = unseen.at(Random::pick(int(unseen.size())) - 1);
    s.SentencesShown << row;

    const Sentences::Sentence sentence = Sentences::at(s.WordTable, row);
    // The word type is drawn after the row.
    QString wordType;
    switch (Random::pick(3)) {
    case 1:
        wordType = QStringLiteral("Verb");
        s.TargetWord = sentence.verb;
        break;
    case 2:
        wordType = QStringLiteral("Noun");
        s.TargetWord = sentence.noun;
        break;
    default:
        wordType = QStringLiteral("Adjective");
        s.TargetWord = sentence.adjective;
        break;
    }
    forms().get<frmSentence>()->showQuestion(wordType, sentence.sen);
}

void WordTypeGame::typedKey(const QString& character) {
    answer(character.toUpper(), QStringLiteral("donkey.au"));
}

void WordTypeGame::clickedKey(int keyIndex) {
    if (auto* kb = forms().ifLoaded<frmSimpleKeyBoard>())
        answer(kb->Keys(keyIndex)->tag(), QStringLiteral("Donkey.au"));
}

void WordTypeGame::answer(const QString& letter, const QString& wrongSound) {
    // Only a running game judges: after its end no window of it comes back.
    if (!forms().ifLoaded<frmSimpleKeyBoard>() || !forms().ifLoaded<frmSentence>()) return;
    auto& s = state();
    const QString target = s.TargetWord.toUpper();

    // The letter shows before it is judged.
    s.Typed += letter;
    strip()->append(letter);
    strip()->refresh();
    ++s.TypedLen;

    if (target.left(s.TypedLen) != s.Typed.toUpper()) {
        PlaySoundFile(wrongSound);
        --s.TypedLen;
        s.Typed = s.Typed.left(s.TypedLen).toUpper();
        strip()->replace(s.Typed);
        strip()->refresh();
    }

    if (s.Typed.toUpper() == target) {
        PlaySoundFile(QStringLiteral("magic.au"));
        s.TypedLen = 0;
        strip()->refresh();
        strip()->clear();
        ++s.SentenceNo;
        s.Typed.clear();
        if (s.SentenceNo == SentencesPerGame) {
            EndGame();
            return;
        }
        pickSentence();
    }

    // Only after a sentence whose word is empty: it is complete before any letter.
    if (s.Typed.size() == s.TargetWord.size()) {
        PlaySoundFile(wrongSound);
        s.Typed.clear();
        strip()->clear();
    }
}
