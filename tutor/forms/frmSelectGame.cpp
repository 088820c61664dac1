#include "forms/frmSelectGame.h"

#include "core/SharedState.h"
#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/GameWindows.h"
#include "forms/TutorApplication.h"
#include "forms/frmDeletePupils.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmNewPupil.h"
#include "forms/frmTimer.h"
#include "platform/TextFit.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"
#include "widgets/SortedComboBox.h"
#include "widgets/TitlePicture.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <utility>

using WindowStyle::twips;

namespace {
const QColor PanelBlue{0x3A, 0x6F, 0xA5};
constexpr double NamePoints = 15.75;
} // namespace

frmSelectGame::frmSelectGame() : Form("frmSelectGame", 11445, 10200) {
    // Built back to front: the combo box lies in front of everything.
    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twips(885, 4290, 9735, 3135));
    Shape1->setAutoFillBackground(true);
    QPalette panel = Shape1->palette();
    panel.setColor(QPalette::Window, PanelBlue);
    Shape1->setPalette(panel);

    Label11 = new QLabel(tr("Please select your name"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setGeometry(twips(1365, 4605, 8790, 810));
    Label11->setFont(WindowStyle::tutorFont(26.25));
    Label11->setAlignment(Qt::AlignCenter);
    Label11->setStyleSheet(QStringLiteral("color: #FFFFFF; background: #3A6FA5;"));

    Image1 = new TitlePicture(QStringLiteral("Image1"), this, twips(2040, 660, 7680, 3480));

    NewPlay_De = new ImageButton(QStringLiteral("NewPlay_De"), tr("New Player"), ImageButton::Blue,
                                 this, twips(6405, 5775, 2775, 630));
    connect(NewPlay_De, &ImageButton::clicked, this, asStep(this, &frmSelectGame::newPlayer));

    Exitde = new ImageButton(QStringLiteral("Exitde"), tr("Exit"), ImageButton::RedExit, this,
                             twips(6390, 6480, 2745, 660));
    connect(Exitde, &ImageButton::clicked, this, asStep(this, &frmSelectGame::exitTutor));

    cmbPupils = new SortedComboBox(this);
    cmbPupils->setObjectName(QStringLiteral("cmbPupils"));
    cmbPupils->setFont(WindowStyle::tutorFont(NamePoints));
    cmbPupils->setStyleSheet(QStringLiteral("QComboBox, QLineEdit, QAbstractItemView"
                                            " { color: #FF0000; background: #FFFFFF; }"));
    cmbPupils->move(twips(2595), twips(5775));
    cmbPupils->resize(twips(3765), cmbPupils->sizeHint().height());
    connect(cmbPupils, &QComboBox::activated, this, asStep(this, &frmSelectGame::pickName));
    connect(cmbPupils->lineEdit(), &QLineEdit::textChanged, this, &frmSelectGame::fitShownName);

    // Alt+D is caught whichever control has the focus.
    setKeyPreview(true);
}

// Runs whenever the chooser becomes the active window, so names added or deleted
// elsewhere show the next time it comes back. The activation that follows a
// showing finds the list just filled.
void frmSelectGame::onActivate() {
    if (std::exchange(filledOnShow_, false)) return;
    fillList();
}

// Showing it fills the list too: a desktop without a window manager never makes
// it active.
void frmSelectGame::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    fillList();
    filledOnShow_ = true;
}

bool frmSelectGame::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide) filledOnShow_ = false;
    return Form::event(e);
}

void frmSelectGame::fillList() {
    const QStringList names = Pupils::sortedNames();
    // The box shows the view's first name, not necessarily the list's first entry.
    QString shown = names.value(0);
    cmbPupils->setNames(names);
    if (!names.isEmpty() && state().PupilID != 0) {
        bool found = false;
        const QString current = Pupils::nameOf(state().PupilID, &found);
        if (found) shown = current;
    }
    cmbPupils->setCurrentIndex(cmbPupils->findText(shown));
    cmbPupils->setEditText(shown);
    fitShownName();
    widenListToLongestName(names);
}

// The list opens as wide as its longest name, so every name shows whole in it, as
// far as the screen allows.
void frmSelectGame::widenListToLongestName(const QStringList& names) {
    QAbstractItemView* list = cmbPupils->view();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const QString& name : names)
        widest = qMax(widest, metrics.horizontalAdvance(name));
    QStyle* style = list->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, list) +
                        style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The list's own frame goes round it.
    const int room = screen() ? screen()->availableGeometry().width() - 2 * margins : widest;
    list->setMinimumWidth(qMin(widest + margins, room));
}

// The name in the box is set smaller to fit; a name longer still shows its start.
void frmSelectGame::fitShownName() {
    QLineEdit* shown = cmbPupils->lineEdit();
    shown->setFont(TextFit::lineFont(shown->text(), WindowStyle::tutorFont(NamePoints),
                                     TextFit::textWidth(shown)));
    shown->setCursorPosition(0);
}

bool frmSelectGame::RunGame() {
    const QString name = cmbPupils->currentText();
    if (name.isEmpty()) {
        ShowMessage(tr("Please choose your name from the list above"));
        return false;
    }
    // The name goes to the database as a bound value: apostrophes and all.
    state().PupilID = Pupils::idOf(name);
    if (state().PupilID != 0) return true;
    ShowMessage(
        tr("There is no pupil with that name, if you have not played before click new player"));
    return false;
}

void frmSelectGame::pickName() {
    if (!RunGame()) return;
    forms().show<frmGames>();
    hide();
}

void frmSelectGame::newPlayer() {
    forms().show<frmNewPupil>();
    hide();
}

bool frmSelectGame::onKeyPreview(QKeyEvent* e) {
    // Shift and Ctrl may be held too; Alt must be.
    if (e->key() != Qt::Key_D || !(e->modifiers() & Qt::AltModifier)) return false;
    forms().show<frmDeletePupils>();
    forms().unload<frmSelectGame>();
    return true;
}

void frmSelectGame::exitTutor() {
    forms().unload<frmSelectGame>();
    unloadGameWindows(GameWindowOrder::Leftovers);
}
