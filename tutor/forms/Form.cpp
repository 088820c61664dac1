#include "forms/Form.h"

#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmErrmsg.h"
#include "platform/WindowStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

Form::Form(const char* formName, int widthTwips, int heightTwips, bool topMost) {
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(QString::fromLatin1(formName));
    WindowStyle::makeToolWindow(this, topMost);
    WindowStyle::paintYellow(this);
    setFont(WindowStyle::tutorFont(12));
    setFixedSize(WindowStyle::twips(widthTwips), WindowStyle::twips(heightTwips));
    WindowStyle::centreOnScreen(this);
}

void Form::setKeyPreview(bool on) {
    if (on == keyPreview_) return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (keyPreview_ && e->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        bool consumed = true; // a key whose step failed goes no further
        databaseStep([&] { consumed = onKeyPreview(static_cast<QKeyEvent*>(e)); });
        return consumed;
    }
    return QWidget::eventFilter(watched, e);
}

void Form::closeEvent(QCloseEvent* e) {
    e->ignore();
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::ShowToParent && isWindow()) {
        // A window shown while a message is open goes below it. Sent once this window
        // is on screen, so the raise comes after it, whether or not it becomes active.
        if (auto* msg = forms().ifLoaded<frmErrmsg>(); msg && msg != this && msg->isVisible())
            msg->takeFocusBack();
    }
    if (e->type() == QEvent::WindowActivate) {
        // While a message is open it keeps the focus: any other tutor window that
        // becomes active hands it straight back.
        if (auto* msg = forms().ifLoaded<frmErrmsg>(); msg && msg != this) {
            msg->takeFocusBack();
            return QWidget::event(e);
        }
        databaseStep([this] { onActivate(); });
    }
    return QWidget::event(e);
}
