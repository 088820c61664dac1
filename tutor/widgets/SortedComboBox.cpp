#include "widgets/SortedComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Alphabetical order of the machine's language; the bare C locale would order by
// code point and put every accented name after Z, so English stands in for it.
QLocale sortingLocale() {
    const QLocale here;
    return here.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedKingdom) : here;
}

bool isTypedCharacter(const QKeyEvent* k) {
    return !k->text().isEmpty() && k->text()[0].isPrint();
}

} // namespace

SortedComboBox::SortedComboBox(QWidget* parent) : QComboBox(parent), collator_(sortingLocale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Typed characters would otherwise search the list and choose a name.
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
    installEventFilter(this);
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

bool SortedComboBox::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isTypedCharacter(static_cast<QKeyEvent*>(e))) return true;
    return QComboBox::eventFilter(watched, e);
}
