// Makes the tutor's pictures and sounds in its program folder, and checks them:
//   tastora_assets <program folder>
// draws them all on one sheet to look at:
//   tastora_assets --sheet <program folder> <sheet.png>
// and measures the sounds of a program folder, printing what it found:
//   tastora_assets --check <program folder>
#include "Catalogue.h"
#include "Checks.h"
#include "ContentSheet.h"
#include "Drawing.h"
#include "Sounds.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {

class Writer {
public:
    explicit Writer(const QString& root) : root_(root) {}

    void save(const QString& folder, const QString& name, const QImage& image) {
        const QString dir = root_ + '/' + folder;
        QDir().mkpath(dir);
        const QString path = dir + '/' + name + ".bmp";
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "tastora_assets: cannot write %s\n", qPrintable(path));
            ok_ = false;
        }
    }
    bool ok() const { return ok_; }

private:
    QString root_;
    bool ok_ = true;
};

void drawPictures(Writer& out) {
    using namespace Catalogue;
    const QStringList keys = keyCharacters();
    // Keys: Back\<droptype>, right hand RightHand\<droptype>.
    for (const Style& style : keyStyles())
        for (const QString& key : keys) {
            out.save("Back/" + style.name, key, Drawing::keyCap(style, style.look, key[0]));
            out.save("RightHand/" + style.name, key,
                     Drawing::keyCap(style, style.rightHand, key[0]));
        }
    // Tiles: <dragtype>, right hand Back\RightHand\<dragtype>.
    for (const Style& style : tileStyles())
        for (const QString& key : keys) {
            out.save(style.name, key, Drawing::keyCap(style, style.look, key[0]));
            out.save("Back/RightHand/" + style.name, key,
                     Drawing::keyCap(style, style.rightHand, key[0]));
        }
    for (const QString& key : keys) {
        out.save("Upper", key, Drawing::letter(false, key[0]));
        out.save("Lower", key, Drawing::letter(true, key[0]));
        out.save("Back/upper", key, Drawing::testKey(false, key[0]));
        out.save("Back/lower", key, Drawing::testKey(true, key[0]));
    }
    for (const PictureKey& picture : pictureKeys()) {
        out.save("Back/Pictures", picture.name, Drawing::pictureKey(picture));
        if (!picture.former.isEmpty())
            out.save("Back/Pictures", picture.former, Drawing::pictureKey(picture));
    }
    for (const Card& card : cards())
        out.save("Back/Pictures/Flash", card.word, Drawing::card(card));
}

bool report(const QStringList& faults) {
    for (const QString& fault : faults)
        std::fprintf(stderr, "tastora_assets: %s\n", qPrintable(fault));
    return faults.isEmpty();
}

// The sounds as they were written: what a listener hears.
bool checkSounds(const QString& programDir, bool print) {
    QStringList figures;
    const QStringList faults =
        Checks::effectFaults(programDir + "/Sound", &figures) +
        Checks::letterSoundFaults(programDir + "/Sound/Phonics/Lower_Case", &figures);
    if (print)
        for (const QString& line : figures)
            std::printf("%s\n", qPrintable(line));
    return report(faults);
}

int generate(const QString& programDir) {
    // A faint letter that a child cannot read, or a picture over its key's rim,
    // fails the build.
    if (!report(Checks::letterContrastFaults() + Checks::pictureKeyFaults())) return 1;
    // Start from nothing, so no picture of an older style lingers.
    QDir(programDir + "/KeyPictures").removeRecursively();
    QDir(programDir + "/Sound").removeRecursively();

    Writer out(programDir + "/KeyPictures/Simple");
    drawPictures(out);
    QString error;
    if (!out.ok() || !Sounds::writeEffects(programDir + "/Sound", error) ||
        !Sounds::writeLetterSounds(ESPEAK_NG, programDir + "/Sound/Phonics/Lower_Case", error)) {
        if (!error.isEmpty()) std::fprintf(stderr, "tastora_assets: %s\n", qPrintable(error));
        return 1;
    }
    return checkSounds(programDir, false) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2) return generate(args[1]);
    if (args.size() == 3 && args[1] == "--check") return checkSounds(args[2], true) ? 0 : 1;
    if (args.size() == 4 && args[1] == "--sheet") {
        if (contentSheet(args[2]).save(args[3], "PNG")) {
            std::printf("wrote %s\n", qPrintable(args[3]));
            return 0;
        }
        std::fprintf(stderr, "tastora_assets: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    std::fprintf(stderr, "usage: tastora_assets <program folder>\n"
                         "       tastora_assets --sheet <program folder> <sheet.png>\n"
                         "       tastora_assets --check <program folder>\n");
    return 2;
}
