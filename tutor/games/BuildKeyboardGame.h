#pragma once

#include "games/GameRule.h"

#include <QString>
#include <array>

// Build the keyboard: every tile goes on its own key, dragged there in every game
// with tiles, or typed (the letter on the first tile) in the typed build games.
// The first deal fills the game's first tiles with letters of keys 1..35 ("A" never
// comes first); a placed tile takes the next undealt letter of all 36, or goes once
// all 36 are dealt; the 36th placement completes the keyboard and ends the game.
class BuildKeyboardGame : public GameRule {
public:
    // Deals the first tiles. `typedPlaces`: a typed letter places the first tile.
    BuildKeyboardGame(KeyboardView& keyboard, bool typedPlaces);

    void typedKey(const QString& character) override;
    void tileDropped(int tile, int keyIndex) override;

    // The red frame that follows the pointer.
    void tileHovered(int tile) override;
    void dragEnteredKey(int keyIndex) override;
    void dragLeftKey(int keyIndex) override;

    // Deals tile k a letter not yet dealt, drawn from key indexes 1..n; returns that
    // key index, or 0 (nothing dealt) when no letter of 1..n is left.
    int DealTile(int k, int n);

    struct Progress {
        std::array<QString, 37> Letters{}; // the letter of each key index not dealt yet
        int KeysDealt = 0;                 // letters dealt to tiles; 36 = none left
        int KeysPlaced = 0;                // keys placed; 36 completes the keyboard
        std::array<int, 10> TileKeys{};    // the key whose letter each tile shows; 0: none out
    };
    const Progress& progress() const { return p_; }

private:
    // Counts a placed tile; returns true when this placement completed the keyboard.
    bool countPlacement(int tile);

    KeyboardView& keyboard_;
    bool typedPlaces_;
    Progress p_;
};
