#pragma once

// Qt's own messages (a platform that cannot give a window its mask, a display that
// cannot be reached) speak to developers, not to a technician at a terminal. They are
// left out while setup starts, and for good when it works in the terminal alone; a
// fatal one is still told before the program ends.
namespace QtMessages {

// From now on, Qt's messages but the fatal ones are left out.
void quiet();

// Qt's messages are told again as Qt tells them.
void restore();

} // namespace QtMessages
