/*
 * Shows the pupil's result and saves it. As it loads, the window reads the current pupil, the
 * elapsed seconds and the time limit from the shared state, so these must be set before it opens.
 * The greeting is fitted to its label, and the time and points are written into two read-only
 * boxes. The Hall of Fame button builds a result row from the shared state and from those boxes'
 * text and saves it. A save that throws leaves the window open for another try. A save that
 * succeeds opens the hall of fame and unloads this window, and the saved_ flag makes any later
 * click do nothing.
 */
#include "forms/frmScore.h"

#include "core/Scoring.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Pupils.h"
#include "data/Results.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmErrmsg.h"
#include "forms/frmHalloffame.h"
#include "platform/TextFit.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

#include <QLabel>
#include <QLineEdit>

using WindowStyle::twips;

namespace {

constexpr double GreetingPoints = 27.75;

// Word wrap lets a long caption break onto further lines inside its place rather than run past its
// sides.
QLabel* redLabel(QWidget* parent, const char* name, const QString& text, double points,
                 const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setFont(WindowStyle::tutorFont(points));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

// Colours are set through the palette: red text on a white base. Being read-only, the box shows
// its figures but takes no typing.
QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(WindowStyle::tutorFont(9.75));
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, WindowStyle::Red);
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
    return box;
}

} // namespace

frmScore::frmScore() : Form("frmScore", 6720, 5835) {
    Label4 = redLabel(this, "Label4", tr("Your Time:"), GreetingPoints, twips(90, 105, 6480, 900));
    Label1 = redLabel(this, "Label1", tr("Time Taken:"), 20.25, twips(225, 1485, 6285, 510));
    txtTime = readOnlyBox(this, "txtTime", twips(2130, 2085, 2490, 390));
    Label2 = redLabel(this, "Label2", tr("Points:"), 20.25, twips(210, 2820, 6360, 510));
    txtpoints = readOnlyBox(this, "txtpoints", twips(2130, 3420, 2490, 390));
    HallDe = new ImageButton(QStringLiteral("HallDe"), tr("Hall of Fame"), ImageButton::Blue, this,
                             twips(1995, 4470, 2730, 675), true);
    connect(HallDe, &ImageButton::clicked, this, asStep(this, &frmScore::saveAndShowHallOfFame));
}

// All three values are read here, at load, so the window shows the state as it was when it opened.
void frmScore::onLoad() {
    const SharedState& s = state();
    // A long name is set smaller, on two lines if need be, so the greeting shows whole.
    TextFit::fitLabel(Label4, Pupils::nameOf(s.PupilID) + QStringLiteral(" your time was:"),
                      WindowStyle::tutorFont(GreetingPoints));
    txtTime->setText(Scoring::timeText(s.ElapsedSecs));
    // The points are worked out from the seconds taken and the team's time limit; this text is
    // read back with toInt when the row is saved.
    txtpoints->setText(QString::number(Scoring::points(s.ElapsedSecs, s.TimeLimit)));
}

void frmScore::saveAndShowHallOfFame() {
    if (saved_) return; // a second click queued behind the first saves nothing more
    const SharedState& s = state();
    // The row holds what the pupil was shown.
    const Results::Result result{
        s.PupilID,   txtTime->text(),           QDateTime::currentDateTime(),
        s.TimeLimit, txtpoints->text().toInt(), s.TemplateID};
    // A failed write is reported by a thrown DbError, which the handler below catches.
    try {
        Results::save(result);
    } catch (const DbError& e) {
        // Nothing was written: the window stays so the pupil can try again.
        qWarning("The result could not be saved: %s", e.what());
        // Another program holding the class's data lets it go in a moment.
        ShowMessage(e.busy() ? tr("Sorry, your result could not be saved: the class's data is "
                                  "busy (another program is using it). Press Hall of Fame to "
                                  "try again in a moment.")
                             : tr("Sorry, your result could not be saved. Press Hall of Fame "
                                  "to try again."));
        return;
    }
    // Set only after a save succeeds, so a failed attempt leaves the button able to try again.
    saved_ = true;
    forms().show<frmHalloffame>();
    // The hall of fame is shown before this window is unloaded.
    forms().unload<frmScore>();
}
