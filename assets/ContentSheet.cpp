/*
 * Lays out one proof sheet of generated pictures. rows() lists each row's title, its files
 * relative to KeyPictures/Simple and an enlargement factor. contentSheet goes over that list
 * twice: first it loads every file to size the sheet, then it loads them again and draws them with
 * red titles on yellow.
 */
#include "ContentSheet.h"

#include "Catalogue.h"

#include <QPainter>

namespace {

// An empty title continues the row above it, with no title band.
struct Row {
    QString title;
    QStringList files; // relative to KeyPictures/Simple
    int scale;         // small pictures are shown enlarged, pixel for pixel
};

// For example, ("Back/Pictures/Flash", {"apple"}) gives "Back/Pictures/Flash/apple.bmp".
QStringList inFolder(const QString& folder, const QStringList& names) {
    QStringList files;
    for (const QString& name : names)
        files << folder + '/' + name + ".bmp";
    return files;
}

// The keys in keyboard order, row by row from the top, so the picture keys appear as they lie on
// the keyboard.
QStringList keysOfTheKeyboard() {
    QStringList keys;
    for (QChar c : QString("1234567890QWERTYUIOPASDFGHJKLZXCVBNM"))
        keys << QString(c);
    return keys;
}

std::vector<Row> rows() {
    std::vector<Row> rows;
    QStringList words;
    for (const auto& card : Catalogue::cards())
        words << card.word;
    // The 26 cards are split 13 and 13 over two lines.
    rows.push_back({"Picture cards", inFolder("Back/Pictures/Flash", words.mid(0, 13)), 1});
    rows.push_back({"", inFolder("Back/Pictures/Flash", words.mid(13)), 1});

    const QStringList sample{"A", "G", "Q", "Y", "K", "7"};
    QStringList keys, tiles;
    // Each style adds A, G and Q from its left-hand folder and Y, K and 7 from its right-hand
    // folder. Five styles of 6 files give 30, shown as 18 and then 12.
    for (const auto& style : Catalogue::keyStyles()) {
        keys << inFolder("Back/" + style.name, sample.mid(0, 3));
        keys << inFolder("RightHand/" + style.name, sample.mid(3));
    }
    rows.push_back({"Key styles: Keys, Plain, Blue, Small, Hands (left, then right hand)",
                    keys.mid(0, 18), 2});
    rows.push_back({"", keys.mid(18), 2});
    // Tiles name their folders the other way round from keys: the left hand at the top level and
    // the right hand under Back/RightHand.
    for (const auto& style : Catalogue::tileStyles()) {
        tiles << inFolder(style.name, sample.mid(0, 3));
        tiles << inFolder("Back/RightHand/" + style.name, sample.mid(3));
    }
    rows.push_back({"Tile styles: Tiles, Small, Colour, Hands, SmallHands (left, then right hand)",
                    tiles.mid(0, 18), 2});
    rows.push_back({"", tiles.mid(18), 2});

    QStringList pictures;
    // Picture names are collected in keyboard order rather than catalogue order.
    for (const QString& key : keysOfTheKeyboard())
        for (const auto& picture : Catalogue::pictureKeys())
            if (picture.key == key[0]) pictures << picture.name;
    rows.push_back({"Picture keys", inFolder("Back/Pictures", pictures.mid(0, 18)), 2});
    rows.push_back({"", inFolder("Back/Pictures", pictures.mid(18)), 2});

    const QStringList all = Catalogue::keyCharacters();
    // keyCharacters runs A to Z and then 0 to 9, so each folder's first line ends at R and its
    // second line holds S to Z and the digits.
    for (const char* folder : {"Upper", "Lower", "Back/upper", "Back/lower"}) {
        rows.push_back({QString("Letters: ") + folder, inFolder(folder, all.mid(0, 18)), 2});
        rows.push_back({"", inFolder(folder, all.mid(18)), 2});
    }
    return rows;
}

} // namespace

QImage contentSheet(const QString& programDir) {
    const QString root = programDir + "/KeyPictures/Simple/";
    const int margin = 16, gap = 6, titleHeight = 30;
    const auto layout = rows();

    // Sizing pass: each row is as wide as its scaled pictures plus a gap after each one. Its
    // height is its tallest picture plus the title band, if it has one.
    int width = 0, height = margin;
    for (const Row& row : layout) {
        int x = margin, tallest = 0;
        for (const QString& file : row.files) {
            const QImage picture(root + file);
            x += picture.width() * row.scale + gap;
            tallest = std::max(tallest, picture.height() * row.scale);
        }
        width = std::max(width, x + margin);
        height += (row.title.isEmpty() ? 0 : titleHeight) + tallest + gap;
    }

    // The sheet is at least 400 pixels wide and has a margin below the last row.
    QImage sheet(std::max(width, 400), height + margin, QImage::Format_RGB32);
    sheet.fill(QColor("#ffff00"));
    QPainter p(&sheet);
    QFont font("Comic Neue");
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    int y = margin;
    for (const Row& row : layout) {
        if (!row.title.isEmpty()) {
            p.setPen(QColor("#ff0000"));
            p.drawText(QRect(margin, y, sheet.width(), titleHeight), Qt::AlignVCenter, row.title);
            y += titleHeight;
        }
        int x = margin, tallest = 0;
        for (const QString& file : row.files) {
            QImage picture(root + file);
            if (picture.isNull()) { // a missing file shows as a red cross
                picture = QImage(44, 40, QImage::Format_RGB32);
                picture.fill(Qt::white);
                QPainter cross(&picture);
                cross.setPen(QPen(Qt::red, 3));
                cross.drawLine(0, 0, 44, 40);
                cross.drawLine(44, 0, 0, 40);
            }
            // scaled() uses fast transformation by default, so a scale of 2 doubles each pixel
            // without smoothing.
            const QImage shown = picture.scaled(picture.size() * row.scale);
            p.drawImage(x, y, shown);
            x += shown.width() + gap;
            tallest = std::max(tallest, shown.height());
        }
        // The drawing pass steps down by the same amounts as the sizing pass, so the rows fill the
        // height computed there.
        y += tallest + gap;
    }
    return sheet;
}
