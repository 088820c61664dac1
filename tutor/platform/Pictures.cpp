/*
 * Loads bitmaps under the program folder by a case-blind name. Each result, found or not, stays in
 * one cache for the whole program until clearCache empties it.
 */
#include "platform/Pictures.h"

#include "platform/ProgramFolder.h"

#include <QHash>
#include <QImageReader>
#include <QtDebug>

namespace {
QHash<QString, QPixmap>& cache() {
    static QHash<QString, QPixmap> c;
    return c;
}
} // namespace

namespace Pictures {

QPixmap load(const QString& relative) {
    // Separators and case are folded for the key, so "Keys\A.bmp" and "keys/a.BMP" share one
    // entry.
    const QString key = QString(relative).replace('\\', '/').toCaseFolded();
    auto it = cache().constFind(key);
    if (it != cache().constEnd()) return *it;

    QPixmap pixmap;
    const QString file = ProgramFolder::resolve(relative);
    if (file.isEmpty()) {
        qWarning().noquote() << "Picture not found:" << relative;
    } else {
        QImageReader reader(file);
        // The file's bytes, not its suffix, choose the decoder.
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (image.isNull())
            qWarning().noquote() << "Picture unreadable:" << file << "-" << reader.errorString();
        else
            pixmap = QPixmap::fromImage(image);
    }
    cache().insert(key, pixmap); // a miss is cached too: one warning per picture
    return pixmap;
}

void clearCache() { cache().clear(); }

} // namespace Pictures
