#pragma once

#include "Catalogue.h"

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <utility>

// The pictures, drawn with QPainter. Every function gives the same image for
// the same input.
namespace Drawing {

constexpr QSize keySize{44, 40};     // a key or tile of the keyboard window
constexpr QSize testKeySize{48, 44}; // a key of the typing test
constexpr QSize cardSize{119, 113};  // a picture card

// The top and bottom of a cap's face, which is lit from above.
std::pair<QColor, QColor> faceShades(QColor face);
// The colour of the letter on a key or tile of a look.
QColor letterColour(const Catalogue::Look& look, QChar key);

// A key or a tile of a style, for one key character.
QImage keyCap(const Catalogue::Style& style, const Catalogue::Look& look, QChar key);
// A letter picture: "Upper" (the key just pressed in the rhyme game) or "Lower"
// (a key found in the spelling and first-letter games).
QImage letter(bool lowerCase, QChar key);
// A key of the typing test, small or capital letters.
QImage testKey(bool lowerCase, QChar key);
// A picture key: the picture of a thing beginning with the key's letter, or dots.
QImage pictureKey(const Catalogue::PictureKey& picture);
// The face of a picture key, and its picture alone on a clear key-sized image: the
// build checks that no picture draws outside the face.
QPainterPath pictureKeyFace();
QImage pictureKeyPicture(const Catalogue::PictureKey& picture);
QImage card(const Catalogue::Card& card);

} // namespace Drawing
