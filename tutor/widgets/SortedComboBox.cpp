#include "widgets/SortedComboBox.h"

#include <QEvent>
#include <QLineEdit>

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
    // A child clicks where the name is, not on the little arrow: open the list there too.
    lineEdit()->installEventFilter(this);
}

bool SortedComboBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonPress) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(watched, e);
}

void SortedComboBox::addSorted(const QString& name) {
    int at = count();
    for (int i = 0; i < count(); ++i)
        if (collator_.compare(name, itemText(i)) < 0) {
            at = i;
            break;
        }
    insertItem(at, name);
}
