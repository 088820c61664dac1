#include "Checks.h"

#include "Catalogue.h"
#include "Drawing.h"

#include <algorithm>
#include <cmath>

namespace Checks {
namespace {

double luminance(QColor c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

void check(QStringList& faults, const QString& what, const Catalogue::Look& look) {
    for (const QString& key : Catalogue::keyCharacters()) {
        const QColor ink = Drawing::letterColour(look, key[0]);
        const auto [top, bottom] = Drawing::faceShades(look.face);
        const double least = std::min(contrast(ink, top), contrast(ink, bottom));
        if (least < leastLetterContrast)
            faults << QString("%1 %2: letter %3 on face %4 is %5:1")
                          .arg(what, key, ink.name(), look.face.name())
                          .arg(least, 0, 'f', 2);
    }
}

} // namespace

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList letterContrastFaults() {
    QStringList faults;
    for (const auto& style : Catalogue::keyStyles()) {
        check(faults, "key style " + style.name, style.look);
        check(faults, "key style " + style.name + ", right hand", style.rightHand);
    }
    for (const auto& style : Catalogue::tileStyles()) {
        check(faults, "tile style " + style.name, style.look);
        check(faults, "tile style " + style.name + ", right hand", style.rightHand);
    }
    return faults;
}

} // namespace Checks
