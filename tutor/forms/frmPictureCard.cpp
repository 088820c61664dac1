#include "forms/frmPictureCard.h"

#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "platform/Pictures.h"
#include "platform/WindowStyle.h"

#include <QLabel>

using WindowStyle::twips;

namespace {

constexpr int WidthTwips = 1785, HeightTwips = 1890;
constexpr int InsetTwips = 130; // from the keyboard window's right edge

int toTwips(int pixels) {
    return pixels * WindowStyle::TwipsPerPixel;
}

} // namespace

frmPictureCard::frmPictureCard() : Form("frmPictureCard", WidthTwips, HeightTwips) {
    // The card shows at its own size from the top-left corner, never stretched.
    pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setGeometry(twips(0, 0, 1785, 1695));
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmPictureCard::onLoad() {
    // On the keyboard window's top edge, its right edge 130 twips inside the
    // keyboard's. Nothing brings a keyboard back that has gone.
    if (const QWidget* keyboard = forms().ifLoaded<frmSimpleKeyBoard>()) {
        const int left =
            toTwips(keyboard->x()) + toTwips(keyboard->width()) - (WidthTwips + InsetTwips);
        move(twips(left), keyboard->y() - height());
    }
}

void frmPictureCard::showCard(const QString& word) {
    pic->setPixmap(Pictures::load(QStringLiteral("KeyPictures\\Simple\\Back\\Pictures\\Flash\\") +
                                  word + QStringLiteral(".bmp")));
}
