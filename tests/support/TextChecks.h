#pragma once

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;

// Whether a text shows whole where it stands: measured by its font against the
// place it has, and counted in the pixels its window shows.
namespace TextChecks {

// Empty when the text of `label` fits the part of the label that lies inside its
// window, measured by the label's font as the label lays it out; else what sticks out.
QString cutOff(const QLabel* label);

// Pixels of `label`'s text (anything far from its background colour) as its window
// shows them, and as the same text draws on a sheet with room to spare. Equal when
// nothing of the text is cut off.
int inkShown(const QLabel* label);
int inkWhole(const QLabel* label);

// Empty when the text of `label` shows whole: measured by its font (cutOff), and
// in pixels, nearly all of it drawn (inkShown against inkWhole, allowing for how a
// line's edge is smoothed); else what is wrong.
QString notWhole(const QLabel* label);

// Empty when `text` fits the text room of the one-line `box` in the box's font;
// else by how much it is too wide.
QString cutOff(const QLineEdit* box, const QString& text);

// Names as a class gives them, up to the 50 characters (as a person counts them)
// that the register takes: ordinary ones, and the widest that can be typed.
struct Name {
    const char* row;
    QString name;
};
QList<Name> longNames();

// The characters a text spells once its line breaks and spaces are taken out:
// the same for a text and the lines it was broken into.
QString letters(QString text);

} // namespace TextChecks
