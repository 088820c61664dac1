#include "forms/frmDeletePupils.h"

#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmErrmsg.h"
#include "forms/frmSelectGame.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

#include <QLabel>
#include <QListWidget>

using WindowStyle::twips;

namespace {
const QString Separator = QStringLiteral(" - ");

// The entry begins with the id, so its first separator is always the one after
// the id, whatever the name holds ("Mary-Jo", "Jo - Ann").
int idOfEntry(const QString& entry) {
    return entry.left(entry.indexOf(Separator)).toInt();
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
    for (const Pupils::Pupil& p : Pupils::all())
        lbkids->addItem(QString::number(p.id) + Separator + p.name);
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
