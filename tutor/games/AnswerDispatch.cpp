#include "games/AnswerDispatch.h"

// Placeholder: the rules are plugged in by the game issues.
void CheckKey(const QString&) {}
void ClickKey(int) {}
