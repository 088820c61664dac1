#pragma once

#include <QString>

class frmSimpleKeyBoard;

// Build the keyboard: every tile goes on its own key, dragged there in every game
// with tiles, or typed (the letter on the first tile) in the typed build games.
// A placed tile takes the next undealt letter, or goes once all 36 are dealt; the
// 36th placement completes the keyboard and opens the score window.
//
// Each answer is judged whole, and the first rule to complete the game unloads the
// keyboard window: every later answer finds no keyboard and does nothing, so the
// game ends once.
class BuildKeyboardGame {
public:
    static void typedKey(const QString& character); // from CheckKey
    static void tileDropped(int tile, int keyIndex);

    // The red frame that follows the pointer.
    static void tileHovered(int tile);
    static void dragEnteredKey(int keyIndex);
    static void dragLeftKey(int keyIndex);

private:
    static bool countPlacement(frmSimpleKeyBoard* kb, int tile);
    static void complete(frmSimpleKeyBoard* kb, int tile);
};
