#pragma once

#include <QCollator>
#include <QComboBox>

// A name box whose list keeps itself in alphabetical order, ignoring letter case
// (accented letters too), whatever order the names come in. Its edit part shows
// the text the window sets; nobody can type into it, so a name can only be chosen
// from the list. A press anywhere in the box opens the list, which stays open when
// the button comes up.
class SortedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SortedComboBox(QWidget* parent);

    // Replaces the list with `names`, in alphabetical order. Names that come
    // already in that order (as the sorted view gives them) cost one pass, and
    // the same names as last time cost nothing more.
    void setNames(QStringList names);

    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QCollator collator_;
    QStringList given_; // the names last set, in the order given
    bool openedByPress_ = false; // the release of that press must not close the list
};
