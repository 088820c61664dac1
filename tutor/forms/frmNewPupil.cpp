#include "forms/frmNewPupil.h"

#include "core/SharedState.h"
#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmSelectGame.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

#include <QLabel>
#include <QLineEdit>

using WindowStyle::twips;

namespace {
// The longest name the register keeps; the box stops taking characters there.
constexpr int LongestName = 50;
} // namespace

frmNewPupil::frmNewPupil() : Form("frmNewPupil", 6585, 3855) {
    Label2 = new QLabel(tr("Please enter your name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(360, 105, 5640, 810));
    Label2->setFont(WindowStyle::tutorFont(26.25));

    txtpupilname = new QLineEdit(this);
    txtpupilname->setObjectName(QStringLiteral("txtpupilname"));
    txtpupilname->setGeometry(twips(135, 1020, 6105, 510));
    txtpupilname->setFont(WindowStyle::tutorFont(15.75));
    txtpupilname->setStyleSheet(QStringLiteral("color: #FF0000; background: #FFFFFF;"));
    txtpupilname->setMaxLength(LongestName);

    BackDe = new ImageButton(QStringLiteral("BackDe"), tr("Back to start"), ImageButton::Blue, this,
                             twips(60, 2460, 2745, 660), false, ImageButton::Arrow::Left);
    NextDe = new ImageButton(QStringLiteral("NextDe"), tr("Next"), ImageButton::Blue, this,
                             twips(3555, 2460, 2745, 690), false, ImageButton::Arrow::Right);
    connect(BackDe, &ImageButton::clicked, this, asStep(this, &frmNewPupil::Back));
    connect(NextDe, &ImageButton::clicked, this, asStep(this, &frmNewPupil::Next));
}

void frmNewPupil::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // The pupil can type at once.
    activateWindow();
    txtpupilname->setFocus();
}

void frmNewPupil::Back() {
    forms().show<frmSelectGame>();
    forms().unload<frmNewPupil>();
}

void frmNewPupil::Next() {
    // Exactly as typed: spaces and letter case are the pupil's own.
    const QString name = txtpupilname->text();
    if (name.isEmpty()) {
        ShowMessage(tr("Please type in your name"));
        return;
    }
    int id = 0;
    if (!databaseStep([&] { id = Pupils::add(name); })) return; // the name stays in the box
    if (id == 0) {
        ShowMessage(tr("This pupil has already been entered"));
        return;
    }
    state().PupilID = id;
    // The chooser stays hidden; the game list's Back brings it back.
    forms().show<frmGames>();
    forms().unload<frmNewPupil>();
}
