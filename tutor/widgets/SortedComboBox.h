#pragma once

#include <QCollator>
#include <QComboBox>

// A name box whose list keeps itself in alphabetical order, ignoring letter case
// (accented letters too): each name added goes to its sorted place, whatever order
// the names come in. Its edit part shows the text the window sets; nobody can
// type into it, so a name can only be chosen from the list.
class SortedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SortedComboBox(QWidget* parent);

    void addSorted(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QCollator collator_;
};
