#pragma once

#include <QImage>

// Tastora's icon, drawn by our code: a red key cap with a yellow "T" on it.
// Used for the desktop entry and for the installer's window.
namespace Icon {
QImage draw(int size);
}
