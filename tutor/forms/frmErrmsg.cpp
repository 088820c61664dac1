#include "forms/frmErrmsg.h"

#include "forms/Forms.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

using WindowStyle::twips;

frmErrmsg::frmErrmsg() : Form("frmErrmsg", 10170, 4440) {
    ErrMsg = new QLabel(this);
    ErrMsg->setObjectName(QStringLiteral("ErrMsg"));
    ErrMsg->setGeometry(twips(135, 60, 9945, 3570));
    ErrMsg->setFont(WindowStyle::tutorFont(18, true));
    ErrMsg->setStyleSheet(QStringLiteral("color: #FF0000;"));
    ErrMsg->setWordWrap(true);
    ErrMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ContinueDe = new ImageButton(QStringLiteral("ContinueDe"), tr("Continue"), ImageButton::Blue,
                                 this, twips(3840, 3645, 2760, 660));
    connect(ContinueDe, &ImageButton::clicked, this, [] { forms().unload<frmErrmsg>(); });

    // Holds the keyboard focus: keys typed while the message is open land here.
    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(375, 3855, 30, 150));
    Text1->setFrame(false);
    Text1->setStyleSheet(QStringLiteral("background: #FFFF00; color: #FFFF00; border: none;"));
}

void frmErrmsg::onLoad() {
    activeBefore_ = QApplication::activeWindow();
    // Keys meant for any other window stop here while the message is open.
    qApp->installEventFilter(this);
    Text1->setFocus();
}

void frmErrmsg::onUnload() {
    qApp->removeEventFilter(this);
    // The window the pupil was using gets the focus back, as the window system
    // would do; asked for before this window hides, so the two do not race.
    if (activeBefore_ && activeBefore_ != this && activeBefore_->isVisible())
        activeBefore_->activateWindow();
}

void frmErrmsg::setMessage(const QString& text) {
    ErrMsg->setText(text);
}

QString frmErrmsg::message() const {
    return ErrMsg->text();
}

void frmErrmsg::takeFocusBack() {
    raise();
    activateWindow();
    Text1->setFocus();
    // A window loaded since puts its own key preview first; ours goes back in front.
    qApp->installEventFilter(this);
}

bool frmErrmsg::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() != this)
            return true;
        break;
    default:
        break;
    }
    return Form::eventFilter(watched, e);
}

void frmErrmsg::paintEvent(QPaintEvent* e) {
    Form::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor(0, 0, 255), 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(twips(60, 60, 10065, 4335)).adjusted(2.5, 2.5, -2.5, -2.5));
}

void ShowMessage(const QString& text) {
    auto* msg = forms().get<frmErrmsg>();
    msg->show();
    msg->takeFocusBack();
    msg->setMessage(text);
}
