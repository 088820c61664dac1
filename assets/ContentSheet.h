#pragma once

#include <QImage>
#include <QString>

// One picture of the generated content as it lies in a program folder: every
// picture card, a few keys of each key and tile style, the picture keys, the
// letter pictures and the typing test's keys, so a person can judge them at once.
QImage contentSheet(const QString& programDir);
