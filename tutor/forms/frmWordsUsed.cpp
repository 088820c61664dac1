#include "forms/frmWordsUsed.h"

#include "forms/AnswerDispatch.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "platform/WindowStyle.h"

#include <QKeyEvent>
#include <QLabel>

using WindowStyle::twips;

frmWordsUsed::frmWordsUsed() : Form("frmWordsUsed", 11940, 705) {
    Wordsfound = new QLabel(this);
    Wordsfound->setObjectName(QStringLiteral("Wordsfound"));
    Wordsfound->setGeometry(twips(105, 30, 10455, 630));
    Wordsfound->setFont(WindowStyle::tutorFont(21.75));
    Wordsfound->setStyleSheet(QStringLiteral("color: #FF0000; background: #FFFF00;"));
    // The rhymes are set apart by runs of spaces, which must show as typed.
    Wordsfound->setTextFormat(Qt::PlainText);
    Wordsfound->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    setKeyPreview(true);
}

// As wide as the keyboard window, flush with its left end, just under its bottom
// edge: laid over that edge, the strip would cut off the keyboard's Close button.
void frmWordsUsed::onLoad() {
    const QWidget* keyboard = forms().get<frmSimpleKeyBoard>();
    setFixedWidth(keyboard->width());
    move(keyboard->x(), keyboard->y() + keyboard->height());
}

bool frmWordsUsed::onKeyPreview(QKeyEvent* e) {
    // Judged as on the keyboard window. Consumed, as there: nothing here takes keys,
    // and a key left to a control would come back to the preview on its way up.
    CheckTypedText(e->text());
    return true;
}

void frmWordsUsed::append(const QString& t) {
    Wordsfound->setText(Wordsfound->text() + t);
}

void frmWordsUsed::replace(const QString& t) {
    Wordsfound->setText(t);
}

void frmWordsUsed::clear() {
    Wordsfound->clear();
}

void frmWordsUsed::refresh() {
    repaint();
}

QString frmWordsUsed::text() const {
    return Wordsfound->text();
}
