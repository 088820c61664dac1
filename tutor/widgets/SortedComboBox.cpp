#include "widgets/SortedComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

// Alphabetical order of the machine's language; the bare C locale would order by
// code point and put every accented name after Z, so English stands in for it.
QLocale sortingLocale() {
    const QLocale here;
    return here.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedKingdom) : here;
}

} // namespace

SortedComboBox::SortedComboBox(QWidget* parent) : QComboBox(parent), collator_(sortingLocale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    // An edit part that shows what the window sets and takes no typing; an
    // uneditable box would search its list on every key and pick a name.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // A child clicks where the name is, not on the little arrow: open the list there
    // too. While the list is open the mouse goes to its frame and the list itself.
    lineEdit()->installEventFilter(this);
    view()->parentWidget()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
}

bool SortedComboBox::eventFilter(QObject* watched, QEvent* e) {
    const bool press =
        e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (watched == lineEdit()) {
        if (press) {
            if (!view()->isVisible()) {
                showPopup();
                openedByPress_ = view()->isVisible();
            }
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) return true;
    } else if (openedByPress_) {
        // The first release after the press that opened the list is that press's
        // own: swallow it. Any later press or release works the list as usual.
        if (e->type() == QEvent::MouseButtonRelease) {
            openedByPress_ = false;
            return true;
        }
        if (press) openedByPress_ = false;
    }
    return QComboBox::eventFilter(watched, e);
}

void SortedComboBox::hidePopup() {
    openedByPress_ = false;
    QComboBox::hidePopup();
}

void SortedComboBox::setNames(QStringList names) {
    if (names == given_ && count() == names.size()) return; // the list is right already
    given_ = names;
    const auto before = [this](const QString& a, const QString& b) {
        return collator_.compare(a, b) < 0;
    };
    if (!std::is_sorted(names.cbegin(), names.cend(), before))
        std::stable_sort(names.begin(), names.end(), before);
    const QString text = currentText();
    clear();
    addItems(names);
    setEditText(text);
}
