#pragma once

#include <QString>

// The entry for every answer given on the keyboard: a typed character (from the
// windows that pass keys on), a click on an on-screen key, or a tile dropped on a
// key. Every answer goes to the rule of the game under way, which its keyboard window
// owns; once the keyboard has gone no answer counts. A database failure inside a rule
// stops that answer and is reported.
void CheckKey(const QString& typed);
// A key press of a window that passes keys on: each character it typed, in turn.
void CheckTypedText(const QString& text);
void ClickKey(int keyIndex);
void DropTile(int tile, int keyIndex);
