#pragma once

// The picture keyboard's 36 game keys, in one table: the character of each key index
// and the left edge and top of its cap, in twips. The keyboard window lays its key
// boxes here and the drawn keyboard draws its digit and letter caps here, so the boxes
// cover the caps whatever moves.
namespace KeyboardLayout {

constexpr int KeyWidth = 660, KeyHeight = 600; // one key: a cap, and the box over it
constexpr int DigitRow = 1335, UpperRow = 1920, MiddleRow = 2520, LowerRow = 3120;

struct Key {
    const char* character; // one capital letter or digit; empty for index 0
    int left, top;
};

// By key index: 1 to 25 are "B" to "Z", 26 to 34 are "1" to "9", 35 is "0", 36 is "A".
inline constexpr Key Keys[37] = {
    {"", 0, 0},
    {"B", 5265, LowerRow},
    {"C", 3945, LowerRow},
    {"D", 3630, MiddleRow},
    {"E", 3405, UpperRow},
    {"F", 4290, MiddleRow},
    {"G", 4950, MiddleRow},
    {"H", 5610, MiddleRow},
    {"I", 6705, UpperRow},
    {"J", 6270, MiddleRow},
    {"K", 6930, MiddleRow},
    {"L", 7590, MiddleRow},
    {"M", 6585, LowerRow},
    {"N", 5925, LowerRow},
    {"O", 7365, UpperRow},
    {"P", 8025, UpperRow},
    {"Q", 2085, UpperRow},
    {"R", 4065, UpperRow},
    {"S", 2970, MiddleRow},
    {"T", 4725, UpperRow},
    {"U", 6045, UpperRow},
    {"V", 4605, LowerRow},
    {"W", 2745, UpperRow},
    {"X", 3270, LowerRow},
    {"Y", 5385, UpperRow},
    {"Z", 2595, LowerRow},
    {"1", 1725, DigitRow},
    {"2", 2385, DigitRow},
    {"3", 3045, DigitRow},
    {"4", 3705, DigitRow},
    {"5", 4365, DigitRow},
    {"6", 5025, DigitRow},
    {"7", 5685, DigitRow},
    {"8", 6345, DigitRow},
    {"9", 7005, DigitRow},
    {"0", 7665, DigitRow},
    {"A", 2310, MiddleRow},
};

// The key of a character of the table.
constexpr const Key& keyOf(char c) {
    for (const Key& k : Keys)
        if (k.character[0] == c) return k;
    return Keys[0];
}

} // namespace KeyboardLayout
