#include "forms/frmTypingTest.h"

#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmGames.h"
#include "forms/frmScore.h"
#include "games/GameTypes.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"
#include "widgets/KeyBox.h"
#include "widgets/OutlineBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

using WindowStyle::twips;

namespace {

// Keys(0) to Keys(35): A to Z, 1 to 9 and 0, laid out as the rows of a keyboard
// (left edge and top in twips).
struct KeyPlace {
    char tag;
    int left, top;
};
constexpr int DigitRow = 2265, UpperRow = 3015, MiddleRow = 3720, LowerRow = 4440;
constexpr KeyPlace KeyTable[36] = {
    {'A', 1050, MiddleRow}, {'B', 4905, LowerRow},  {'C', 3300, LowerRow},  {'D', 2685, MiddleRow},
    {'E', 2460, UpperRow},  {'F', 3510, MiddleRow}, {'G', 4335, MiddleRow}, {'H', 5160, MiddleRow},
    {'I', 6510, UpperRow},  {'J', 5970, MiddleRow}, {'K', 6795, MiddleRow}, {'L', 7620, MiddleRow},
    {'M', 6495, LowerRow},  {'N', 5700, LowerRow},  {'O', 7320, UpperRow},  {'P', 8130, UpperRow},
    {'Q', 840, UpperRow},   {'R', 3270, UpperRow},  {'S', 1875, MiddleRow}, {'T', 4080, UpperRow},
    {'U', 5700, UpperRow},  {'V', 4095, LowerRow},  {'W', 1650, UpperRow},  {'X', 2505, LowerRow},
    {'Y', 4890, UpperRow},  {'Z', 1725, LowerRow},  {'1', 495, DigitRow},   {'2', 1305, DigitRow},
    {'3', 2115, DigitRow},  {'4', 2910, DigitRow},  {'5', 3720, DigitRow},  {'6', 4530, DigitRow},
    {'7', 5340, DigitRow},  {'8', 6150, DigitRow},  {'9', 6945, DigitRow},  {'0', 7755, DigitRow},
};
constexpr int KeyWidth = 720, KeyHeight = 660;
constexpr int BorderWidth = 795, BorderHeight = 750, BorderOffset = 25;

QLabel* redLabel(QWidget* parent, const char* name, const QString& text, double points,
                 Qt::Alignment alignment, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setFont(WindowStyle::tutorFont(points));
    l->setAlignment(alignment | Qt::AlignTop);
    return l;
}

// A key cap in the look of the key pictures, for the two keys that are only
// decoration: the space bar (no marking) and the full-stop key ('>' over '.').
QPixmap keyCap(QSize size, const QString& upper, const QString& lower) {
    QPixmap pixmap(size);
    pixmap.fill(WindowStyle::Yellow);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rim(0x90, 0x97, 0xA3);
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    const QRectF face(3, 2, size.width() - 6, size.height() - 9);
    QLinearGradient light(face.topLeft(), face.bottomLeft());
    light.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    light.setColorAt(1, QColor(0xF4, 0xF4, 0xF4));
    p.setBrush(light);
    p.setPen(QPen(rim.darker(112), 1));
    p.drawRoundedRect(face, 5, 5);
    if (!upper.isEmpty()) {
        QFont f = WindowStyle::tutorFont(1, true);
        f.setPixelSize(int(face.height() * 0.55));
        p.setFont(f);
        p.setPen(QColor(0x1D, 0x25, 0x33));
        p.drawText(face.adjusted(0, 0, 0, -face.height() / 2), Qt::AlignCenter, upper);
        p.drawText(face.adjusted(0, face.height() / 2 - 8, 0, 0), Qt::AlignCenter, lower);
    }
    return pixmap;
}

QLabel* decoration(QWidget* parent, const char* name, const QRect& place, const QString& upper,
                   const QString& lower) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setPixmap(keyCap(place.size(), upper, lower));
    return l;
}

} // namespace

frmTypingTest::frmTypingTest() : Form("frmTypingTest", 9570, 6765, false) {
    Label2 = redLabel(this, "Label2", tr("Please use your keyboard to type the sentence below."),
                      18, Qt::AlignLeft, twips(30, 15, 9405, 720));
    Label1 = redLabel(this, "Label1", tr("The quick brown fox jumps over the lazy dog."), 14.25,
                      Qt::AlignHCenter, twips(15, 810, 9405, 720));
    BuildTest =
        redLabel(this, "BuildTest", QString(), 14.25, Qt::AlignHCenter, twips(60, 1500, 9405, 720));

    // First, so that the keys lie over it: only its edges round the key show.
    PanBorder = new OutlineBox(QStringLiteral("PanBorder"), QColor(0xC0, 0x00, 0x00), 2,
                               Qt::SolidLine, this);
    PanBorder->resize(twips(BorderWidth), twips(BorderHeight));

    for (int i = 0; i < 36; ++i) {
        const KeyPlace& k = KeyTable[i];
        Keys[i] = new KeyBox(QStringLiteral("Keys(%1)").arg(i), QString(QLatin1Char(k.tag)), this,
                             twips(k.left, k.top, KeyWidth, KeyHeight));
        Keys[i]->setAttribute(Qt::WA_TransparentForMouseEvents); // a picture, nothing more
    }
    Image1 = decoration(this, "Image1", twips(2670, 5190, 4020, 600), QString(), QString());
    Image2 = decoration(this, "Image2", twips(7320, 4470, 660, 600), QStringLiteral(">"),
                        QStringLiteral("."));

    // Holds the keyboard focus, so that every key typed here comes to the test.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(315), twips(4260), 0, 0);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->installEventFilter(this);

    skip_de = new ImageButton(QStringLiteral("skip_de"), tr("Skip"), ImageButton::Blue, this,
                              twips(6840, 5250, 1095, 540));
    connect(skip_de, &ImageButton::clicked, this, &frmTypingTest::skip);

    TestTimer = new QTimer(this);
    TestTimer->setObjectName(QStringLiteral("TestTimer"));
    TestTimer->setInterval(1000);
    connect(TestTimer, &QTimer::timeout, this, &frmTypingTest::Tick);

    setKeyPreview(true);
}

void frmTypingTest::onLoad() {
    state().ElapsedSecs = 0;
    // The database is opened afresh; if that fails the pupil is told and the tutor
    // keeps the connection it had.
    databaseStep([] { OpenDataFile(ProgramFolder::path() + QStringLiteral("/data.mdb")); });
    SetTest();
    const QString style = keyPictureStyle(state().TemplateID);
    for (KeyBox* key : Keys)
        key->setPicture(Pictures::load(QStringLiteral("KeyPictures\\Simple\\Back\\") + style +
                                       '\\' + key->tag() + QStringLiteral(".BMP")));
}

void frmTypingTest::SetTest() {
    test_.SetTest();
}

void frmTypingTest::Tick() {
    test_.tick();
}

bool frmTypingTest::isCurrent() const {
    return forms().ifLoaded<frmTypingTest>() == this;
}

bool frmTypingTest::onKeyPreview(QKeyEvent* e) {
    if (isCurrent())
        for (QChar c : e->text())
            typed(c);
    return true; // nothing here takes keys for itself
}

bool frmTypingTest::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Picture1 && e->type() == QEvent::FocusOut) {
        Picture1->setFocus();
    } else if (e->type() == QEvent::KeyRelease && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == this) {
        // Any key let go: the outline goes. The releases a held key repeats do not count.
        if (!static_cast<QKeyEvent*>(e)->isAutoRepeat()) PanBorder->hide();
    }
    return Form::eventFilter(watched, e);
}

void frmTypingTest::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // The pupil types at once, whichever window opened the test.
    activateWindow();
    Picture1->setFocus();
}

void frmTypingTest::typed(QChar c) {
    if (test_.finished()) return; // the test is over: no key counts any more
    outlineKey(test_.expected());
    const TypingTest::Answer answer = test_.type(c);
    // The clock runs from the first key, right or wrong, at its own steady rhythm.
    if (test_.clockRunning() && !TestTimer->isActive()) TestTimer->start();
    if (answer == TypingTest::Answer::Wrong) return; // the test waits for the right one
    BuildTest->setText(test_.accepted());
    BuildTest->repaint();
    Picture1->setFocus();
    if (answer == TypingTest::Answer::Finished) finish();
}

void frmTypingTest::outlineKey(QChar wanted) {
    for (const KeyBox* key : Keys)
        if (key->tag().compare(QString(wanted), Qt::CaseInsensitive) == 0) {
            const QRect g = key->geometry();
            PanBorder->move(g.left() - twips(BorderOffset), g.top() - twips(BorderOffset));
            PanBorder->show();
            return;
        }
    PanBorder->hide(); // a space is wanted: no key to show
}

void frmTypingTest::finish() {
    TestTimer->stop();
    state().ElapsedSecs = test_.seconds();
    // The test unloads only once the score window stands; should that fail, the pupil
    // has been told and Skip still leads back to the game list.
    if (databaseStep([] { forms().show<frmScore>(); })) forms().unload<frmTypingTest>();
}

void frmTypingTest::skip() {
    if (!isCurrent()) return; // a click queued behind the test's end
    if (databaseStep([] { forms().show<frmGames>(); })) forms().unload<frmTypingTest>();
}
