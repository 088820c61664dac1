/*
 * Builds the hall of fame screen: a team title, a game title, five column heads, and ten numbered
 * rows of read-only boxes. On each load it fills the rows from Results::best for the shared
 * TemplateID and TimeLimit. Rows without a result keep the light blue empty-row text, and filled
 * rows turn black. The game title comes from fixedTableTitle when that gives text, and otherwise
 * from the Templates table. Play Again, Another Game and Exit run as database steps; each shows or
 * unloads other windows and unloads this one.
 */
#include "forms/frmHalloffame.h"

#include "core/SharedState.h"
#include "data/Lookup.h"
#include "data/Pupils.h"
#include "data/Results.h"
#include "forms/Forms.h"
#include "forms/GameWindows.h"
#include "forms/TutorApplication.h"
#include "forms/frmGames.h"
#include "forms/frmSelectGame.h"
#include "forms/frmSettings.h"
#include "forms/frmTimer.h"
#include "forms/frmTypingTest.h"
#include "games/GameTypes.h"
#include "platform/TextFit.h"
#include "platform/WindowStyle.h"
#include "widgets/ImageButton.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

using WindowStyle::twips;

namespace {

const QColor EmptyRowText{0x40, 0xC8, 0xFF}; // light blue on yellow: an empty row barely shows
constexpr double TitlePoints = 20.25, NamePoints = 15.75;
const QColor Black{0, 0, 0};

void setTextColour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, double points,
              const QRect& place, const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setFont(WindowStyle::tutorFont(points));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(l, QPalette::WindowText, colour);
    return l;
}

// Names each box in the form "Pname(3)". Rows step down 605 twips from 1620, so row 3's top is
// 1620 + 2 × 605 = 2830. Read-only with no focus, so nothing can be typed into a box.
QLineEdit* rowBox(QWidget* parent, const char* array, int row, int left, int width, double points) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row));
    box->setGeometry(twips(left, 1620 + (row - 1) * 605, width, 510));
    box->setFont(WindowStyle::tutorFont(points));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, WindowStyle::Yellow);
    // Every box starts in the empty-row colour; fillRows turns the text black only in rows that
    // receive a result.
    p.setColor(QPalette::Text, EmptyRowText);
    box->setPalette(p);
    return box;
}

// Only the four team limits 60, 120, 180 and 240 have a word. Any other limit, including the 0
// used for typing tests, gives an empty word, so the title reads " Team Hall Of Fame".
QString teamWord(int timeLimit) {
    switch (timeLimit) {
    case 60:
        return QStringLiteral("Red");
    case 120:
        return QStringLiteral("Yellow");
    case 180:
        return QStringLiteral("Green");
    case 240:
        return QStringLiteral("Blue");
    default:
        return {};
    }
}

// A null value leaves the box empty. An ISO date is shown in the locale's short form, and text
// that does not parse as an ISO date is shown as stored.
QString shortDate(const QVariant& stored) {
    if (stored.isNull()) return {};
    const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : stored.toString();
}

} // namespace

frmHalloffame::frmHalloffame() : Form("frmHalloffame", 9990, 8400) {
    // Created red with no text; onLoad sets the team title and switches the colour to black.
    Label1 = label(this, QStringLiteral("Label1"), {}, 20.25, twips(45, -90, 7425, 600),
                   WindowStyle::Red);
    // The label starts above the window's top edge: its text sits low in it so no
    // letter is cut off.
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Label17 =
        label(this, QStringLiteral("Label17"), {}, TitlePoints, twips(45, 600, 9690, 600), Black);

    const struct {
        const char* name;
        const char* text;
        int left;
        int width;
    } heads[] = {{"Label12", "Rank", 135, 735},
                 {"Label13", "Name", 885, 2340},
                 {"Label14", "Time", 3405, 2025},
                 {"Label15", "Points", 5595, 2025},
                 {"Label16", "Date", 7710, 2025}};
    for (const auto& h : heads)
        label(this, QLatin1String(h.name), tr(h.text), 14.25, twips(h.left, 1230, h.width, 360),
              Black);

    // The rank label tops are listed rather than computed and do not all follow the boxes'
    // 605-twip step (5850 to 6480 is 630). Moving the rows means editing both.
    const int rankTops[Rows] = {1665, 2250, 2850, 3450, 4050, 4650, 5250, 5850, 6480, 7035};
    for (int row = 1; row <= Rows; ++row) {
        // The rank labels take the names Label2 to Label11. They sit between Label1, the column
        // heads Label12 to Label16, and the game title Label17.
        label(this, QStringLiteral("Label%1").arg(row + 1), QStringLiteral("%1.").arg(row), 20.25,
              twips(300, rankTops[row - 1], 570, 510), WindowStyle::Red);
        // Rows are filled from 1 to Rows, so index 0 of each array stays null.
        Pname[row] = rowBox(this, "Pname", row, 870, 2340, NamePoints);
        Ptime[row] = rowBox(this, "Ptime", row, 3405, 2025, 15.75);
        Points[row] = rowBox(this, "Points", row, 5595, 2025, 15.75);
        TheDate[row] = rowBox(this, "TheDate", row, 7770, 2025, 12);
    }

    PlayAgainDe = new ImageButton(QStringLiteral("PlayAgainDe"), tr("Play Again"),
                                  ImageButton::Blue, this, twips(240, 7635, 2745, 705));
    Exitde = new ImageButton(QStringLiteral("Exitde"), tr("Exit"), ImageButton::RedExit, this,
                             twips(3765, 7635, 2715, 660));
    AnotherDe = new ImageButton(QStringLiteral("AnotherDe"), tr("Another Game"), ImageButton::Blue,
                                this, twips(7170, 7635, 2730, 660));
    connect(PlayAgainDe, &ImageButton::clicked, this, asStep(this, &frmHalloffame::playAgain));
    connect(Exitde, &ImageButton::clicked, this, asStep(this, &frmHalloffame::exitTutor));
    connect(AnotherDe, &ImageButton::clicked, this, asStep(this, &frmHalloffame::anotherGame));
}

void frmHalloffame::onLoad() {
    const SharedState& s = state();
    // An empty fixed title means the name is looked up by TemplateID in the Templates table.
    const QString fixedTitle = fixedTableTitle(s.TemplateID);
    // A long game name is set smaller, on two lines if need be.
    TextFit::fitLabel(Label17,
                      !fixedTitle.isEmpty()
                          ? fixedTitle
                          : LookupValue(QStringLiteral("Templates"), QStringLiteral("GameName"),
                                        QStringLiteral("Template_ID"), s.TemplateID)
                                .toString(),
                      WindowStyle::tutorFont(TitlePoints));
    // The team word depends only on TimeLimit; for a limit with no word, the title starts with its
    // space.
    Label1->setText(teamWord(s.TimeLimit) + QStringLiteral(" Team Hall Of Fame"));
    setTextColour(Label1, QPalette::WindowText, Black);
    fillRows();
}

void frmHalloffame::fillRows() {
    // At most Rows results come back. With fewer, the loop stops early and the later rows keep
    // their empty-row look.
    const auto rows = Results::best(state().TemplateID, state().TimeLimit, Rows);
    for (int i = 0; i < int(rows.size()); ++i) {
        const Results::Ranked& r = rows[i];
        // The screen numbers rows from 1, so result 0 goes into row 1.
        const int row = i + 1;
        // A pupil deleted since shows no name; the result itself stays ranked.
        // Set smaller to fit; a name longer still shows its start.
        TextFit::fitLine(Pname[row], Pupils::nameOf(r.pupilId), WindowStyle::tutorFont(NamePoints));
        Ptime[row]->setText(r.timeTaken.toString());
        Points[row]->setText(r.points.toString());
        TheDate[row]->setText(shortDate(r.theDate));
        // All four boxes of a filled row turn black together, so a row is either wholly light blue
        // or wholly black.
        for (QLineEdit* box : {Pname[row], Ptime[row], Points[row], TheDate[row]})
            setTextColour(box, QPalette::Text, Black);
    }
}

void frmHalloffame::hidePlayAgain() {
    PlayAgainDe->hide();
}

void frmHalloffame::playAgain() {
    // The typing tests start directly; every other game asks for a team colour first.
    if (gameType(state().TemplateID).typingTest())
        forms().show<frmTypingTest>();
    else
        forms().show<frmSettings>();
    // Unloaded after the next screen is shown, so a window stays loaded between the two.
    forms().unload<frmHalloffame>();
}

void frmHalloffame::anotherGame() {
    forms().show<frmGames>();
    // Same order as playAgain: the game list is shown before this screen goes.
    forms().unload<frmHalloffame>();
}

void frmHalloffame::exitTutor() {
    // The tutor ends once the last of its windows is gone.
    unloadGameWindows(GameWindowOrder::Leftovers);
    // The game windows go first through Leftovers, keyboard last, and then this screen, the game
    // list and the chooser are unloaded.
    forms().unload<frmHalloffame, frmGames, frmSelectGame>();
}
