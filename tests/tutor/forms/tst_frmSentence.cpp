// The sentence window: its place at the top right corner of the screen, and the
// question it asks, "Choose a" <word type, underlined> "from this sentence", whole.
#include "TestSupport.h"
#include "TextChecks.h"
#include "core/Random.h"
#include "core/SharedState.h"
#include "forms/Forms.h"
#include "forms/frmSentence.h"
#include "forms/frmSimpleKeyBoard.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

namespace {

const char* const Fixture =
    "INSERT INTO Pupils (PupilName) VALUES ('Sam');"
    "INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype, "
    "backgroundletters, background, Split) VALUES (25, 25, 'Word type', 0, 'Tiles', 'Keys', 0, 0, "
    "0);"
    "INSERT INTO Sentences_Keystage1 (Sen, Verb, noun, adjective) VALUES"
    " ('The big dog runs.', 'runs', 'dog', 'big');";

// The longest run of text-coloured pixels along one row of `image`.
int longestRedRun(const QImage& image) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            run = c.red() > 200 && c.green() < 90 && c.blue() < 90 ? run + 1 : 0;
            longest = qMax(longest, run);
        }
    }
    return longest;
}

} // namespace

class TestFrmSentence : public QObject {
    Q_OBJECT
private slots:
    void theQuestionAtTheTopRight_data() {
        QTest::addColumn<int>("draw"); // the word type drawn, 1 to 3
        QTest::addColumn<QString>("wordType");
        QTest::newRow("verb") << 1 << "Verb";
        QTest::newRow("noun") << 2 << "Noun";
        QTest::newRow("adjective") << 3 << "Adjective";
    }
    void theQuestionAtTheTopRight() {
        QFETCH(int, draw);
        QFETCH(QString, wordType);
        TestSupport::Env env(false, Fixture);
        Random::feed({0.5, (draw - 0.5) / 3});
        state().TemplateID = 25;
        forms().show<frmSimpleKeyBoard>(); // its first display opens the sentence window
        auto* w = forms().ifLoaded<frmSentence>();
        QVERIFY(w && w->isVisible());

        const QRect screen = w->screen()->geometry();
        QCOMPARE(w->frameGeometry().topRight(), screen.topRight());
        QCOMPARE(w->size(), QSize(372, 57)); // 5580 x 855 twips

        for (const auto& [name, text] :
             {std::pair{"Label1", "Choose a"}, std::pair{"Label2", "from this sentence"}}) {
            auto* label = w->findChild<QLabel*>(QLatin1String(name));
            QVERIFY(label && label->isVisible());
            QCOMPARE(label->text(), QString::fromLatin1(text));
            QCOMPARE(TextChecks::notWhole(label), QString());
        }

        auto* type = w->findChild<QLineEdit*>(QStringLiteral("wordtype"));
        QVERIFY(type && type->isVisible());
        QCOMPARE(type->text(), wordType);
        QCOMPARE(TextChecks::cutOff(type, wordType), QString());
        QVERIFY(type->font().underline());
        // The underline: one unbroken red line under most of the word.
        const int width = QFontMetrics(type->font()).horizontalAdvance(wordType);
        const QRect place(type->mapTo(w, QPoint(0, 0)), type->size());
        QVERIFY2(longestRedRun(w->grab(place).toImage()) >= width * 8 / 10,
                 qPrintable(QStringLiteral("longest red line %1 under a word %2 wide")
                                .arg(longestRedRun(w->grab(place).toImage()))
                                .arg(width)));
        QCOMPARE(w->sentenceText(), QString("The big dog runs."));
    }
};

QTEST_MAIN(TestFrmSentence)
#include "tst_frmSentence.moc"
