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
#include <QTextBoundaryFinder>
#include <QValidator>

using WindowStyle::twips;

namespace {
// The longest name the register keeps; the box stops taking characters there.
constexpr int LongestName = 50;

// Counts characters as a person does: an emoji, or a letter with its accent, is one
// character however many code units it takes, and a name is never cut inside one
// (a lone half of an emoji would be stored and come back as "?").
class NameLength : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& pos) const override {
        const QList<qsizetype> ends = boundaries(text);
        const qsizetype count = ends.size() - 1;
        if (count <= LongestName) return Acceptable;
        // What was just typed or pasted ends at the cursor: the characters that do not
        // fit are dropped from its end, as a full box refuses a key.
        qsizetype k = 0;
        while (k + 1 < ends.size() && ends[k + 1] <= pos)
            ++k;
        const qsizetype from = qMax<qsizetype>(0, k - (count - LongestName));
        text.remove(ends[from], ends[k] - ends[from]);
        pos = int(ends[from]);
        if (const QList<qsizetype> left = boundaries(text); left.size() - 1 > LongestName) {
            text.truncate(left[LongestName]); // the cursor stood too near the start
            pos = qMin(pos, int(text.size()));
        }
        return Acceptable;
    }

private:
    // Where each character begins, and the end of the text.
    static QList<qsizetype> boundaries(const QString& text) {
        QList<qsizetype> ends;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
            ends << at;
        return ends;
    }
};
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
    txtpupilname->setValidator(new NameLength(txtpupilname));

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
