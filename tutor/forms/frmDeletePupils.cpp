#include "forms/frmDeletePupils.h"

#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmErrmsg.h"
#include "forms/frmSelectGame.h"
#include "platform/TextFit.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>

using WindowStyle::twips;

namespace {
const QString Separator = QStringLiteral(" - ");

// The entry begins with the id's digits, whatever the name holds ("Mary-Jo",
// "Jo - Ann", "7 - 7 Up") and wherever a long entry goes on to its next line.
int idOfEntry(const QString& entry) {
    qsizetype digits = 0;
    while (digits < entry.size() && entry.at(digits).isDigit())
        ++digits;
    return entry.left(digits).toInt();
}
} // namespace

frmDeletePupils::frmDeletePupils() : Form("frmDeletePupils", 6690, 7635) {
    Label1 = new QLabel(tr("Highlight a name from the list below then press delete."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(75, 45, 6555, 450));
    Label1->setFont(WindowStyle::tutorFont(12));

    lbkids = new QListWidget(this);
    lbkids->setObjectName(QStringLiteral("lbkids"));
    lbkids->setGeometry(twips(180, 600, 6330, 5880));
    lbkids->setFont(WindowStyle::tutorFont(14.25));
    lbkids->setStyleSheet(QStringLiteral("QListWidget { color: #000000; background: #FFFF00; }"));
    lbkids->setSelectionMode(QAbstractItemView::SingleSelection);
    lbkids->setSortingEnabled(false);

    DeleteDe = new ImageButton(QStringLiteral("DeleteDe"), tr("Delete"), ImageButton::RedExit, this,
                               twips(195, 6705, 2685, 735));
    CloseDe = new ImageButton(QStringLiteral("CloseDe"), tr("Close"), ImageButton::Blue, this,
                              twips(3825, 6690, 2685, 750));
    connect(DeleteDe, &ImageButton::clicked, this, asStep(this, &frmDeletePupils::Delete));
    connect(CloseDe, &ImageButton::clicked, this, asStep(this, &frmDeletePupils::Close));
}

void frmDeletePupils::onLoad() {
    fillList();
}

void frmDeletePupils::fillList() {
    lbkids->clear();
    // A long name goes on over more lines, so the teacher sees it whole: the room
    // left beside a scroll bar, less the margins of an entry.
    const int itemMargins = 2 * (lbkids->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int scrollBar = lbkids->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lbkids);
    const int room = lbkids->width() - 2 * lbkids->frameWidth() - scrollBar - itemMargins;
    for (const Pupils::Pupil& p : Pupils::all()) {
        const QString entry = QString::number(p.id) + Separator + p.name;
        lbkids->addItem(TextFit::lines(entry, lbkids->font(), room).join(QLatin1Char('\n')));
    }
}

void frmDeletePupils::Delete() {
    const QList<QListWidgetItem*> highlighted = lbkids->selectedItems();
    if (highlighted.isEmpty()) {
        ShowMessage(tr("Please highlight a name from the list before trying to delete."));
        return;
    }
    // Only the row the entry names goes; if it has gone already, the refill shows it.
    const int id = idOfEntry(highlighted.first()->text());
    if (!databaseStep([id] { Pupils::remove(id); })) return;
    lbkids->clearSelection();
    fillList();
}

void frmDeletePupils::Close() {
    forms().show<frmSelectGame>();
    forms().unload<frmDeletePupils>();
}
