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
        for (QTimer* timer : w->findChildren<QTimer*>()) timer->stop();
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
