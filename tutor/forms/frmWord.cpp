#include "forms/frmWord.h"

#include "forms/AnswerDispatch.h"
#include "platform/Pictures.h"
#include "platform/WindowStyle.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

using WindowStyle::twips;

namespace {

constexpr double WordPoints = 20.25;
constexpr int MinWordPixels = 14;

QLabel* label(QWidget* parent, const char* name, const QRect& place, double points,
              const char* colour) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->setFont(WindowStyle::tutorFont(points));
    l->setStyleSheet(QStringLiteral("color: %1; background: #FFFF00;").arg(QLatin1String(colour)));
    l->setTextFormat(Qt::PlainText); // words from the table show as stored
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

frmWord::frmWord() : Form("frmWord", 8400, 705) {
    Label1 = label(this, "Label1", twips(45, 45, 4470, 540), 15.75, "#FF0000");
    theword = label(this, "theword", twips(4605, 15, 1035, 615), WordPoints, "#FF0000");
    // Sized by its picture, as an image that does not stretch.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(5745, 15, 615, 540));
    end_ = label(this, "end", twips(6495, -15, 1725, 600), 20.25, "#40C8FF");

    setKeyPreview(true);
}

void frmWord::onLoad() {
    // Top right corner of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() - width(), area.y());
    }
}

void frmWord::showWord(const QString& word, const QString& ending) {
    // A word wider than its place (five letters with an M or W) is set smaller, so it
    // shows whole instead of cut off before the key picture.
    QFont font = WindowStyle::tutorFont(WordPoints);
    while (font.pixelSize() > MinWordPixels &&
           QFontMetrics(font).horizontalAdvance(word) > theword->width())
        font.setPixelSize(font.pixelSize() - 1);
    theword->setFont(font);
    theword->setText(word);
    end_->setText(ending);
}

QString frmWord::word() const {
    return theword->text();
}

QString frmWord::ending() const {
    return end_->text();
}

void frmWord::showCount(int wordsToFind) {
    // The plural stays, also for one word.
    Label1->setText(QStringLiteral("Find %1 words that rhyme with").arg(wordsToFind));
}

QString frmWord::countLine() const {
    return Label1->text();
}

void frmWord::showKeyPicture(const QString& letter) {
    const QPixmap picture = Pictures::load(QStringLiteral("KeyPictures\\Simple\\Upper\\") + letter +
                                           QStringLiteral(".bmp"));
    Image1->setPixmap(picture);
    if (!picture.isNull()) Image1->resize(picture.deviceIndependentSize().toSize());
    Image1->show();
}

void frmWord::hideKeyPicture() {
    Image1->hide();
}

bool frmWord::keyPictureShown() const {
    return !Image1->isHidden();
}

QPixmap frmWord::keyPicture() const {
    return Image1->pixmap();
}

bool frmWord::onKeyPreview(QKeyEvent* e) {
    // Judged as on the keyboard window. Consumed, as there: nothing here takes keys,
    // and a key left to a control would come back to the preview on its way up.
    CheckTypedText(e->text());
    return true;
}
