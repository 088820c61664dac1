/*
 * Runs the word-type game. start clears the strip and shows the first sentence. Each typed or
 * clicked letter then goes through answer, which adds it to the strip and takes it back with the
 * wrong sound when the word asked for does not begin that way. A completed word plays the magic
 * sound and brings the next sentence from pickSentence, until six words end the game. Both the
 * strip and the sentence view must be present, or start and answer do nothing.
 */
#include "games/WordTypeGame.h"

#include "core/Random.h"
#include "data/Sentences.h"
#include "platform/Sound.h"

namespace {

constexpr int SentencesPerGame = 6;

} // namespace

WordTypeGame::WordTypeGame(KeyboardView& keyboard, const QString& sentenceTable)
    : keyboard_(keyboard) {
    p_.WordTable = sentenceTable;
}

void WordTypeGame::start(const SideViews& views) {
    strip_ = views.strip;
    sentence_ = views.sentence;
    if (!strip_ || !sentence_) return; // nowhere to ask
    strip_->clear();
    strip_->refresh();
    pickSentence();
}

// A row not shown yet in this game while any is left; then any row.
void WordTypeGame::pickSentence() {
    const int rows = Sentences::count(p_.WordTable);
    QList<int> unseen;
    for (int r = 1; r <= rows; ++r)
        if (!p_.SentencesShown.contains(r)) unseen << r;
    // The draw from Random::pick is used as 1 to n, hence the minus one; once every row has been
    // shown, any row may come again.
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
    // Compared in capitals, so a typed letter and a clicked key's letter both match the word
    // whatever its case.
    const QString target = p_.TargetWord.toUpper();

    // The letter shows before it is judged.
    p_.Typed += letter;
    strip_->append(letter);
    strip_->refresh();
    ++p_.TypedLen;

    // With target RUN and R accepted, an X makes RX against RU, so the X is taken back and the
    // strip shows R again.
    if (target.left(p_.TypedLen) != p_.Typed.toUpper()) {
        PlaySoundFile(wrongSound);
        --p_.TypedLen;
        p_.Typed = p_.Typed.left(p_.TypedLen).toUpper();
        strip_->replace(p_.Typed);
        strip_->refresh();
    }

    if (p_.Typed.toUpper() == target) {
        PlaySoundFile(QStringLiteral("magic.au"));
        p_.TypedLen = 0;
        strip_->refresh();
        strip_->clear();
        ++p_.SentenceNo;
        p_.Typed.clear();
        // The sixth completed word ends the game before another sentence is drawn.
        if (p_.SentenceNo == SentencesPerGame) {
            keyboard_.endGame();
            return;
        }
        pickSentence();
    }

    // Only after a sentence whose word is empty: it is complete before any letter.
    if (p_.Typed.size() == p_.TargetWord.size()) {
        PlaySoundFile(wrongSound);
        p_.Typed.clear();
        strip_->clear();
    }
}
