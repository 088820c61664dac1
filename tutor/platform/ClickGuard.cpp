#include "platform/ClickGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void ClickGuard::install() {
    if (!qApp || qApp->findChild<ClickGuard*>(QString(), Qt::FindDirectChildrenOnly)) return;
    qApp->installEventFilter(new ClickGuard(qApp));
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    if (!watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    const quint64 time = static_cast<QMouseEvent*>(e)->timestamp();

    // A press or release that the control under the pointer did not want travels on
    // to its parents with the same time stamp: it is still the same click.
    const auto handedOn = [&](quint64 sameAs) {
        return pressed_ && time == sameAs && target->isAncestorOf(pressed_);
    };

    if (type == QEvent::MouseButtonPress) {
        if (!handedOn(pressTime_)) {
            pressed_ = target;
            pressTime_ = time;
        }
        return false;
    }
    // A double click stands for the second press: it must land where the first one did.
    if (pressed_ && (target == pressed_ || handedOn(passedTime_))) {
        passedTime_ = time;
        return false;
    }
    return true;
}
