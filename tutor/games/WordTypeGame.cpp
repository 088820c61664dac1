#include "games/WordTypeGame.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Sentences.h"
#include "platform/Sound.h"

namespace {

constexpr int SentencesPerGame = 6;

} // namespace

WordTypeGame::WordTypeGame(KeyboardView& keyboard, const QString& sentenceTable)
    : keyboard_(keyboard) {
    p_.WordTable = sentenceTable;
    state().Typed.clear();
}

void WordTypeGame::start(const SideViews& views) {
    strip_ = views.strip;
    sentence_ = views.sentence;
    if (!strip_ || !sentence_) return; // nowhere to ask
    strip_->clear();
    strip_->refresh();
    auto& s = state();
    s.TypedLen = 0;
    s.Typed.clear();
    pickSentence();
}

// A row not shown yet in this game while any is left; then any row.
void WordTypeGame::pickSentence() {
    const int rows = Sentences::count(p_.WordTable);
    QList<int> unseen;
    for (int r = 1; r <= rows; ++r)
        if (!p_.SentencesShown.contains(r)) unseen << r;
    int row;
    if (unseen.isEmpty())
        row = Random::pick(rows);
    else
        row = unseen.at(Random::pick(int(unseen.size())) - 1);
    p_.SentencesShown << row;

    const Sentences::Sentence sentence = Sentences::at(p_.WordTable, row);
    // The word type is drawn after the row.
    QString wordType;
    switch (Random::pick(3)) {
    case 1:
        wordType = QStringLiteral("Verb");
        p_.TargetWord = sentence.verb;
        break;
    case 2:
        wordType = QStringLiteral("Noun");
        p_.TargetWord = sentence.noun;
        break;
    default:
        wordType = QStringLiteral("Adjective");
        p_.TargetWord = sentence.adjective;
        break;
    }
    sentence_->showQuestion(wordType, sentence.sen);
}

void WordTypeGame::typedKey(const QString& character) {
    answer(character.toUpper(), QStringLiteral("donkey.au"));
}

void WordTypeGame::clickedKey(int keyIndex) {
    answer(keyboard_.keyLetter(keyIndex), QStringLiteral("Donkey.au"));
}

void WordTypeGame::answer(const QString& letter, const QString& wrongSound) {
    if (!strip_ || !sentence_) return; // nothing was asked
    auto& s = state();
    const QString target = p_.TargetWord.toUpper();

    // The letter shows before it is judged.
    s.Typed += letter;
    strip_->append(letter);
    strip_->refresh();
    ++s.TypedLen;

    if (target.left(s.TypedLen) != s.Typed.toUpper()) {
        PlaySoundFile(wrongSound);
        --s.TypedLen;
        s.Typed = s.Typed.left(s.TypedLen).toUpper();
        strip_->replace(s.Typed);
        strip_->refresh();
    }

    if (s.Typed.toUpper() == target) {
        PlaySoundFile(QStringLiteral("magic.au"));
        s.TypedLen = 0;
        strip_->refresh();
        strip_->clear();
        ++p_.SentenceNo;
        s.Typed.clear();
        if (p_.SentenceNo == SentencesPerGame) {
            keyboard_.endGame();
            return;
        }
        pickSentence();
    }

    // Only after a sentence whose word is empty: it is complete before any letter.
    if (s.Typed.size() == p_.TargetWord.size()) {
        PlaySoundFile(wrongSound);
        s.Typed.clear();
        strip_->clear();
    }
}
