#include "forms/Forms.h"

#include <QCoreApplication>
#include <QTimer>

void Forms::unloadOne(std::type_index t) {
    auto it = loaded_.find(t);
    if (it == loaded_.end()) return;
    QPointer<Form> w = it->second;
    loaded_.erase(it);
    if (w) {
        w->onUnload();
        // A window that is gone must not tick again before it is deleted.
        for (QTimer* timer : w->findChildren<QTimer*>())
            timer->stop();
        w->hide();
        w->deleteLater();
    }
    if (loaded_.empty()) {
        if (onLast_)
            onLast_();
        else
            QCoreApplication::quit();
    }
}

// Never counted as an unload: the tutor goes on with the windows it had.
void Forms::discardFailedLoad(std::type_index t, Form* w) {
    if (auto it = loaded_.find(t); it != loaded_.end() && it->second == w) loaded_.erase(it);
    for (QTimer* timer : w->findChildren<QTimer*>())
        timer->stop();
    w->hide();
    w->deleteLater();
}

void Forms::reset() {
    auto all = std::move(loaded_);
    loaded_.clear();
    for (auto& [type, w] : all)
        if (w) {
            w->onUnload();
            w->hide();
            delete w.data();
        }
}

Forms& forms() {
    static Forms f;
    return f;
}
