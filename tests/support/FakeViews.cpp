/*
 * Records each view call as a short phrase in log and keeps what a window would show in fields,
 * such as the strip text, tile letters, word and card, for tests to compare. Letters come from the
 * same key table as the tutor's keys, where index 0 is a placeholder.
 */
#include "FakeViews.h"

namespace {
const char* const KeyCharacters = "?BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890A"; // by key index
}

// Gives -1 for the placeholder at 0 and for anything not in the table; several characters are
// looked for as a run.
int keyTableIndex(const QString& c) {
    const int i = int(QByteArray(KeyCharacters).indexOf(c.toUpper().toLatin1()));
    return i >= 1 ? i : -1;
}

// Copies, then clears, so each take returns only the calls since the last one.
QStringList FakeViews::take() {
    QStringList taken = log;
    log.clear();
    return taken;
}

QString FakeViews::keyLetter(int keyIndex) const {
    return QString(QChar(KeyCharacters[keyIndex]));
}

void FakeViews::markKey(int keyIndex) {
    log << "mark " + keyLetter(keyIndex);
}

void FakeViews::dealTile(int tile, int keyIndex) {
    // tiles.at throws std::out_of_range for a tile outside 0 to 9.
    tiles.at(tile) = keyLetter(keyIndex);
    log << QStringLiteral("deal %1 %2").arg(tile).arg(keyLetter(keyIndex));
}

void FakeViews::showTile(int tile) {
    log << QStringLiteral("show %1").arg(tile);
}

void FakeViews::hideTile(int tile) {
    log << QStringLiteral("hide %1").arg(tile);
}

void FakeViews::placeTile(int tile, int keyIndex) {
    log << QStringLiteral("place %1 on %2").arg(tile).arg(keyLetter(keyIndex));
}

void FakeViews::frameTile(int tile) {
    log << QStringLiteral("frame tile %1").arg(tile);
}

void FakeViews::frameKey(int keyIndex) {
    log << "frame key " + keyLetter(keyIndex);
}

void FakeViews::hideFrame() {
    log << QStringLiteral("no frame");
}

void FakeViews::endGame() {
    ++ends;
    log << QStringLiteral("end");
}

void FakeViews::showWord(const QString& w, const QString& e) {
    word = w;
    ending = e;
    log << "word " + w + " " + e;
}

void FakeViews::showCount(int wordsToFind) {
    log << QStringLiteral("count %1").arg(wordsToFind);
}

void FakeViews::showKeyPicture(const QString& letter) {
    log << "picture " + letter;
}

void FakeViews::hideKeyPicture() {
    log << QStringLiteral("no picture");
}

void FakeViews::showCard(const QString& w) {
    card = w;
    log << "card " + w;
}

void FakeViews::showQuestion(const QString& type, const QString& s) {
    wordType = type;
    sentence = s;
    log << "ask " + type + ": " + s;
}
