#pragma once

#include <QString>

// The entry for every answer given on the keyboard: a typed character (from the
// windows that pass keys on) or a click on an on-screen key. Chooses the rule of
// the current game type (state().TemplateID). A tile dropped on a key does not
// come here: every game with tiles judges drops by the build rules.
void CheckKey(const QString& typed);
// A key press of a window that passes keys on: each character it typed, in turn.
void CheckTypedText(const QString& text);
void ClickKey(int keyIndex);
