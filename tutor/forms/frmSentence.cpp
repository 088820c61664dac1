#include "forms/frmSentence.h"

#include "forms/AnswerDispatch.h"
#include "platform/TextFit.h"
#include "platform/WindowStyle.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using WindowStyle::twips;

namespace {

void yellowWithRedText(QWidget* w) {
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base})
        p.setColor(role, WindowStyle::Yellow);
    for (auto role : {QPalette::WindowText, QPalette::Text})
        p.setColor(role, WindowStyle::Red);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->setFont(WindowStyle::tutorFont(14.25));
}

QLineEdit* textBox(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFrame(false);
    yellowWithRedText(box);
    return box;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    yellowWithRedText(l);
    return l;
}

} // namespace

frmSentence::frmSentence() : Form("frmSentence", 5580, 855) {
    Label1 =
        label(this, QStringLiteral("Label1"), QStringLiteral("Choose a"), twips(75, 0, 1095, 375));
    wordtype = textBox(this, QStringLiteral("wordtype"), QStringLiteral("Text1"),
                       twips(1230, 0, 1275, 390));
    QFont underlined = wordtype->font();
    underlined.setUnderline(true);
    wordtype->setFont(underlined);
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("from this sentence"),
                   twips(2655, 0, 2730, 345));
    // Set a little smaller where the letters are wider than the question's places.
    for (QLabel* part : {Label1, Label2})
        TextFit::fitLabel(part, part->text(), part->font());
    Sentence = textBox(this, QStringLiteral("Sentence"), QStringLiteral("Text2"),
                       twips(75, 450, 5370, 375));
    setKeyPreview(true);
}

// At the top right corner of the screen.
void frmSentence::onLoad() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - width(), 0);
}

void frmSentence::showQuestion(const QString& wordType, const QString& sentence) {
    wordtype->setText(wordType);
    Sentence->setText(sentence);
}

QString frmSentence::wordTypeText() const {
    return wordtype->text();
}

QString frmSentence::sentenceText() const {
    return Sentence->text();
}

bool frmSentence::onKeyPreview(QKeyEvent* e) {
    // Judged as on the keyboard window. Consumed, as there: nothing here takes keys,
    // and a key left to a control would come back to the preview on its way up.
    CheckTypedText(e->text());
    return true;
}
