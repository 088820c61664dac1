// What comes with the tutor: the games, words and sentences of data.mdb, and the
// pictures and sounds that the build generates. Every file that a game can ask
// for must be there, and the word lists must never refuse a right answer.
#include "TestSupport.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Statement.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <sndfile.h>

namespace {

// The keyboard window's key table: index 1..25 = B..Z, 26..34 = 1..9, 35 = 0, 36 = A.
QString keyCharacter(int i) {
    if (i <= 25) return QString(QChar('A' + i));
    if (i <= 34) return QString::number(i - 25);
    return i == 35 ? QStringLiteral("0") : QStringLiteral("A");
}

bool isRightHand(int i) {
    static const QSet<int> right{24, 20, 8, 14, 15, 7, 9, 10, 11, 1, 13, 12, 32, 33, 34, 35};
    return right.contains(i);
}

const QSet<int> wordGames{1, 13, 14, 25, 26, 29};
const QSet<int> typingTests{27, 28};

const QStringList cardWords{"apple",  "ball",  "cat",    "dog",    "egg",  "fish",  "gate",
                            "horse",  "igloo", "jigsaw", "key",    "lion", "mouse", "nail",
                            "orange", "pig",   "queen",  "rabbit", "sun",  "tree",  "umbrella",
                            "violin", "watch", "xray",   "yoyo",   "zebra"};

QStringList allKeyCharacters() {
    QStringList keys;
    for (int i = 1; i <= 36; ++i)
        keys << keyCharacter(i);
    return keys;
}

// Empty when the picture is there with the size its control has, else what is wrong.
QString checkPicture(const QString& relative, QSize size) {
    const QString file = ProgramFolder::resolve(relative);
    if (file.isEmpty()) return relative + " is missing";
    const QImage image(file);
    if (image.isNull()) return relative + " does not load";
    if (image.size() != size)
        return QString("%1 is %2x%3").arg(relative).arg(image.width()).arg(image.height());
    return {};
}

struct Decoded {
    int majorFormat = 0;
    double seconds = 0;
    float peak = 0;
    double loudest = 0; // RMS of the loudest 0.4 s, in dB below full scale
    double mean = 0;
    // Peak of the last 5 and 20 ms before the file's trailing silence, in dB against
    // the peak: a sound cut off while it still sounds clicks.
    double last5ms = 0, last20ms = 0;
    double heldSeconds = 0; // from the first to the last 10 ms within 20 dB of the loudest
};

Decoded decode(const QString& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.toLocal8Bit().constData(), SFM_READ, &info);
    if (!in) return {};
    std::vector<float> samples(size_t(info.frames * info.channels));
    sf_read_float(in, samples.data(), sf_count_t(samples.size()));
    sf_close(in);
    Decoded d{info.format & SF_FORMAT_TYPEMASK, double(info.frames) / info.samplerate, 0, -200};
    for (float v : samples)
        d.peak = std::max(d.peak, std::abs(v));
    // How loud a short sound seems: its loudest stretch, not its average with the
    // fading end.
    const size_t window = std::min(samples.size(), size_t(info.samplerate * 2 / 5));
    for (size_t from = 0; window > 0 && from + window <= samples.size(); from += window / 8) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i)
            sum += double(samples[i]) * samples[i];
        d.loudest = std::max(d.loudest, 10 * std::log10(sum / double(window) + 1e-20));
    }
    for (float v : samples)
        d.mean += v;
    d.mean /= double(std::max<size_t>(1, samples.size()));
    size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) <= 2.0f / 32768)
        --end;
    const auto lastPeak = [&](double seconds) {
        float top = 0;
        for (size_t i = end - std::min(end, size_t(seconds * info.samplerate)); i < end; ++i)
            top = std::max(top, std::abs(samples[i]));
        return 20 * std::log10(std::max(top, 1e-10f) / std::max(d.peak, 1e-10f));
    };
    d.last5ms = lastPeak(0.005);
    d.last20ms = lastPeak(0.02);
    const size_t ten = size_t(info.samplerate / 100);
    std::vector<double> levels;
    for (size_t from = 0; from + ten <= samples.size(); from += ten / 2) {
        double sum = 0;
        for (size_t i = from; i < from + ten; ++i)
            sum += double(samples[i]) * samples[i];
        levels.push_back(10 * std::log10(sum / double(ten) + 1e-20));
    }
    if (!levels.empty()) {
        const double top = *std::max_element(levels.begin(), levels.end());
        size_t first = levels.size(), last = 0;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] >= top - 20) first = std::min(first, i), last = i;
        d.heldSeconds = double((last - first) * (ten / 2) + ten) / info.samplerate;
    }
    return d;
}

// WCAG contrast ratio of two colours.
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Result {
    int pupil, game, limit, points;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Result>)

class TestContent : public QObject {
    Q_OBJECT

private slots:
    void everyGameIsInTheGameList() {
        TestSupport::Env env(true);
        QSet<int> ids, numbers;
        int previous = 0;
        auto games = RecordSet::open("SELECT * FROM sortedgames");
        for (; !games->eof(); games->moveNext()) {
            const int number = games->field("GameNumber").toInt();
            QVERIFY2(number >= 1 && number <= 99, "a game number has one or two digits");
            QVERIFY2(number > previous, "game numbers are unique and listed in order");
            previous = number;
            numbers << number;
            ids << games->field("Template_id").toInt();
            QVERIFY(!games->field("gamename").toString().trimmed().isEmpty());
        }
        QSet<int> expected;
        for (int id = 1; id <= 30; ++id)
            expected << id;
        QCOMPARE(ids, expected);
        QCOMPARE(RecordSet::open("SELECT * FROM templates")->recordCount(), 30);
    }

    // The build games together show every way a key can look, and deal from one
    // to ten tiles.
    void buildGamesUseEveryKeyRuleAndTileCount() {
        TestSupport::Env env(true);
        QSet<QString> rules;
        QSet<int> panels;
        auto games = RecordSet::open("SELECT * FROM templates");
        for (; !games->eof(); games->moveNext()) {
            const int id = games->field("Template_id").toInt();
            const int count = games->field("Panels").toInt();
            QVERIFY2(count >= 0 && count <= 9, qPrintable(QString("template %1").arg(id)));
            if (wordGames.contains(id) || typingTests.contains(id)) continue;
            panels << count;
            if (!games->field("backgroundletters").toBool())
                rules << "blank";
            else if (games->field("Split").toBool())
                rules << "split";
            else if (games->field("background").toBool())
                rules << "pictures";
            else
                rules << "letters";
        }
        QCOMPARE(rules, (QSet<QString>{"blank", "split", "pictures", "letters"}));
        QCOMPARE(panels.size(), 10);
    }

    void everyKeyAndTilePictureOfATemplateExists_data() {
        QTest::addColumn<int>("id");
        for (int id = 1; id <= 30; ++id)
            QTest::addRow("template %d", id) << id;
    }
    void everyKeyAndTilePictureOfATemplateExists() {
        QFETCH(int, id);
        TestSupport::Env env(true);
        env.useBuiltAssets();
        auto row = RecordSet::open("SELECT * FROM templates WHERE Template_id = ?", {id});
        QCOMPARE(row->recordCount(), 1);
        const QString drop = row->field("droptype").toString(),
                      drag = row->field("dragtype").toString();
        const bool letters = row->field("backgroundletters").toBool(),
                   split = row->field("Split").toBool(),
                   pictures = row->field("background").toBool();
        QStringList faults;
        for (int i = 1; i <= 36; ++i) {
            const QString c = keyCharacter(i);
            if (letters) {
                QString key;
                if (split && isRightHand(i))
                    key = "KeyPictures\\Simple\\RightHand\\" + drop + "\\" + c + ".BMP";
                else if (split || !pictures)
                    key = "KeyPictures\\Simple\\Back\\" + drop + "\\" + c + ".BMP";
                else
                    key = "KeyPictures\\Simple\\Back\\Pictures\\" +
                          row->field(QString("pic%1").arg(i)).toString() + ".BMP";
                faults << checkPicture(key, {44, 40});
            }
            if (!wordGames.contains(id)) {
                const QString tile = split && isRightHand(i)
                                         ? "KeyPictures\\Simple\\Back\\RightHand\\" + drag
                                         : "KeyPictures\\Simple\\" + drag;
                faults << checkPicture(tile + "\\" + c + ".bmp", {44, 40});
            }
        }
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void letterPictures_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QSize>("size");
        QTest::newRow("rhyme key pressed") << "Upper" << QSize(44, 40);
        QTest::newRow("key found") << "Lower" << QSize(44, 40);
        QTest::newRow("typing test, small letters") << "Back\\lower" << QSize(48, 44);
        QTest::newRow("typing test, capitals") << "Back\\upper" << QSize(48, 44);
    }
    void letterPictures() {
        QFETCH(QString, folder);
        QFETCH(QSize, size);
        TestSupport::Env env;
        env.useBuiltAssets();
        QStringList faults;
        // Asked for by key tag (a capital) or by the key as typed (small).
        for (const QString& c : allKeyCharacters())
            for (const QString& name : {c, c.toLower()})
                faults << checkPicture("KeyPictures\\Simple\\" + folder + "\\" + name + ".BMP",
                                       size);
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void pictureCards() {
        TestSupport::Env env;
        env.useBuiltAssets();
        QStringList faults;
        for (const QString& word : cardWords)
            faults << checkPicture("KeyPictures\\Simple\\Back\\Pictures\\Flash\\" + word + ".bmp",
                                   {119, 113});
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // A data.mdb made by an older release names some picture keys by their former
    // words; until its content is upgraded those must still load.
    void picturesOfAnOlderGameListStillLoad() {
        TestSupport::Env env;
        env.useBuiltAssets();
        QStringList faults;
        for (const char* former : {"Icecream", "Juice", "Owl", "Unicorn", "Fox", "Yacht"})
            faults << checkPicture(
                QString("KeyPictures\\Simple\\Back\\Pictures\\%1.BMP").arg(former), {44, 40});
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void effectSounds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        // Each name in every letter case a caller passes.
        for (const char* au :
             {"Donkey.au", "donkey.au", "magic.au", "Magic.au", "Cling.au", "Steely~1.au"})
            QTest::newRow(au) << au << int(SF_FORMAT_AU);
        for (const char* wav : {"ding.wav", "Ding.wav", "Applause.wav"})
            QTest::newRow(wav) << wav << int(SF_FORMAT_WAV);
    }
    void effectSounds() {
        QFETCH(QString, name);
        QFETCH(int, format);
        TestSupport::Env env;
        env.useBuiltAssets();
        const QString file = ProgramFolder::resolve("Sound\\" + name);
        QVERIFY2(!file.isEmpty(), qPrintable(name + " is missing"));
        const Decoded sound = decode(file);
        QCOMPARE(sound.majorFormat, format);
        QVERIFY2(sound.seconds > 0.1 && sound.seconds < 3, "short, but long enough to hear");
        QVERIFY2(sound.peak > 0.3f, "not silent");
        // Dies away rather than being cut while it still rings.
        QVERIFY2(
            sound.last20ms < -40,
            qPrintable(QString("last 20 ms at %1 dB of the peak").arg(sound.last20ms, 0, 'f', 1)));
        QVERIFY2(std::abs(sound.mean) < 0.005, qPrintable(QString("mean %1").arg(sound.mean)));
        if (format == SF_FORMAT_AU) {
            // ".snd", then where the samples start: the common 28 bytes, which every
            // player reads without a warning.
            QFile au(file);
            QVERIFY(au.open(QIODevice::ReadOnly));
            const QByteArray head = au.read(8);
            QCOMPARE(head.left(4), QByteArray(".snd"));
            QVERIFY2(qFromBigEndian<quint32>(head.constData() + 4) >= 28,
                     qPrintable(QString("header of %1 bytes")
                                    .arg(qFromBigEndian<quint32>(head.constData() + 4))));
        }
    }

    void letterSounds_data() {
        QTest::addColumn<QString>("key");
        for (const QString& c : allKeyCharacters()) {
            QTest::newRow(qPrintable(c)) << c;
            if (c[0].isLetter()) QTest::newRow(qPrintable(c.toLower())) << c.toLower();
        }
    }
    void letterSounds() {
        QFETCH(QString, key);
        TestSupport::Env env;
        env.useBuiltAssets();
        // As the rules pass it: the folder with a leading backslash after Sound.
        const QString file =
            ProgramFolder::resolve("Sound\\\\Phonics\\Lower_Case\\" + key + ".wav");
        QVERIFY2(!file.isEmpty(), qPrintable(key + ".wav is missing"));
        const Decoded sound = decode(file);
        QCOMPARE(sound.majorFormat, int(SF_FORMAT_WAV));
        QVERIFY(sound.seconds > 0.08 && sound.seconds < 1.5);
        QVERIFY2(sound.peak > 0.1f, "not silent");
        QVERIFY2(
            sound.last5ms < -40,
            qPrintable(
                QString("stops at %1 dB of its peak, with a click").arg(sound.last5ms, 0, 'f', 1)));
        QVERIFY2(std::abs(sound.mean) < 0.005, qPrintable(QString("mean %1").arg(sound.mean)));
        // fff, lll, mmm: held as a class holds them, longer than a short vowel.
        if (QString("flmnrsvz").contains(key, Qt::CaseInsensitive))
            QVERIFY2(sound.heldSeconds >= 0.45 && sound.heldSeconds <= 0.7,
                     qPrintable(QString("held %1 s").arg(sound.heldSeconds, 0, 'f', 3)));
    }

    // A child hears praise at least as loud as a mistake.
    void praiseIsNeverQuieterThanAMistake() {
        TestSupport::Env env;
        env.useBuiltAssets();
        const auto loudest = [](const QString& name) {
            const QString file = ProgramFolder::resolve("Sound\\" + name);
            return file.isEmpty() ? 0.0 : decode(file).loudest;
        };
        for (const char* mistake : {"Donkey.au", "Steely~1.au"})
            for (const char* praise : {"magic.au", "ding.wav", "Applause.wav", "Cling.au"})
                QVERIFY2(loudest(praise) >= loudest(mistake),
                         qPrintable(QString("%1 (%2 dB) is quieter than %3 (%4 dB)")
                                        .arg(praise)
                                        .arg(loudest(praise), 0, 'f', 1)
                                        .arg(mistake)
                                        .arg(loudest(mistake), 0, 'f', 1)));
    }

    // The letter of every key and tile picture reads against its face at 3:1,
    // faint styles included: measured on the pictures themselves.
    void keyLettersStandOutFromTheirFace_data() {
        QTest::addColumn<QString>("folder");
        TestSupport::Env env(true);
        QSet<QString> folders;
        auto games = RecordSet::open("SELECT * FROM templates");
        for (; !games->eof(); games->moveNext()) {
            const QString drop = games->field("droptype").toString(),
                          drag = games->field("dragtype").toString();
            folders << "Back\\" + drop << "RightHand\\" + drop << drag
                    << "Back\\RightHand\\" + drag;
        }
        QStringList sorted(folders.begin(), folders.end());
        sorted.sort();
        for (const QString& folder : sorted)
            QTest::newRow(qPrintable(folder)) << folder;
    }
    void keyLettersStandOutFromTheirFace() {
        QFETCH(QString, folder);
        TestSupport::Env env;
        env.useBuiltAssets();
        QStringList faults;
        for (const QString& c : allKeyCharacters()) {
            const QString relative = "KeyPictures\\Simple\\" + folder + "\\" + c + ".bmp";
            const QImage image(ProgramFolder::resolve(relative));
            QVERIFY2(!image.isNull(), qPrintable(relative));
            // The face beside the letter, at its top and its bottom (it is lit from above).
            const QColor faces[2] = {image.pixelColor(6, 9), image.pixelColor(6, 29)};
            double best = 1;
            for (int y = 9; y < 30; ++y)
                for (int x = 10; x < 34; ++x)
                    best = std::max(best, std::min(contrast(image.pixelColor(x, y), faces[0]),
                                                   contrast(image.pixelColor(x, y), faces[1])));
            if (best < 3.0) faults << QString("%1: %2:1").arg(relative).arg(best, 0, 'f', 2);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Where a game colours the keyboard by hand, a hand's tiles have the colour of
    // that hand's keys.
    void oneColourPerHand_data() {
        QTest::addColumn<int>("id");
        TestSupport::Env env(true);
        auto games = RecordSet::open("SELECT Template_id FROM templates WHERE Split");
        for (; !games->eof(); games->moveNext()) {
            const int id = games->field("Template_id").toInt();
            QTest::addRow("template %d", id) << id;
        }
    }
    void oneColourPerHand() {
        QFETCH(int, id);
        TestSupport::Env env(true);
        env.useBuiltAssets();
        auto row = RecordSet::open("SELECT * FROM templates WHERE Template_id = ?", {id});
        const QString drop = row->field("droptype").toString(),
                      drag = row->field("dragtype").toString();
        const auto rimHue = [](const QString& folder) {
            const QImage image(
                ProgramFolder::resolve("KeyPictures\\Simple\\" + folder + "\\F.bmp"));
            return image.isNull() ? -1 : image.pixelColor(2, 20).hslHue();
        };
        const auto near = [](int a, int b) {
            const int apart = std::abs(a - b) % 360;
            return a >= 0 && b >= 0 && std::min(apart, 360 - apart) <= 30;
        };
        QVERIFY2(near(rimHue("Back\\" + drop), rimHue(drag)), "left hand");
        QVERIFY2(near(rimHue("RightHand\\" + drop), rimHue("Back\\RightHand\\" + drag)),
                 "right hand");
        QVERIFY2(!near(rimHue("Back\\" + drop), rimHue("RightHand\\" + drop)), "the hands differ");
    }

    void rhymeGroups_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("key stage 1") << "Words_Keystage1";
        QTest::newRow("key stage 2") << "Words_Keystage2";
    }
    // A group is a word and the words that rhyme with it, each one key in front of
    // the shared ending, so the rhyme rule's key + ending finds them. Rounds draw
    // from a group's common words, so it has at least five of them. No two groups
    // share an ending, so a word of one group is never judged against another's.
    void rhymeGroups() {
        QFETCH(QString, table);
        TestSupport::Env env(true);
        static const QRegularExpression oneKey("^[A-Z0-9]$");
        QSet<QString> seen, endings;
        for (int group = 1; group <= 7; ++group) {
            auto rows = RecordSet::open("SELECT * FROM " + quoteIdentifier(table) + " WHERE id = ?",
                                        {group});
            const QString end = rows->field("end").toString();
            QVERIFY(!end.isEmpty());
            QVERIFY2(!endings.contains(end), qPrintable(end + " twice"));
            endings << end;
            int common = 0;
            for (; !rows->eof(); rows->moveNext()) {
                const QString word = rows->field("word").toString();
                QCOMPARE(rows->field("end").toString(), end);
                QVERIFY2(word.mid(1) == end && oneKey.match(word.left(1)).hasMatch(),
                         qPrintable(word + " is not one capital key and " + end));
                QVERIFY2(!seen.contains(word.toLower()), qPrintable(word + " twice"));
                seen << word.toLower();
                const int mark = rows->field("common").toInt();
                QVERIFY2(mark == 0 || mark == 1, qPrintable(word));
                common += mark;
            }
            QVERIFY2(common >= 5, qPrintable(QString("group %1").arg(group)));
        }
        Statement all(DB(), "SELECT count(*) FROM " + quoteIdentifier(table));
        QVERIFY(all.step());
        QCOMPARE(all.value(0).toInt(), seen.size()); // no row outside groups 1 to 7
    }

    // The first round refuses the shown word's last letter as already used: no word
    // that the first round can show may have a rhyme, common or not, that begins with
    // it. The pick shows one of the first n - 2 common rows, or row n - 1 when the
    // largest draw rounds up in single precision.
    void firstRoundRefusesNoRhyme() {
        QFETCH(QString, table);
        TestSupport::Env env(true);
        QStringList common, words;
        auto rows = RecordSet::open("SELECT * FROM " + quoteIdentifier(table) + " WHERE id = 1");
        for (; !rows->eof(); rows->moveNext()) {
            words << rows->field("word").toString();
            if (rows->field("common").toInt()) common << words.last();
        }
        QVERIFY(common.size() >= 3);
        for (const QString& shown : common.mid(0, common.size() - 1))
            for (const QString& rhyme : words)
                QVERIFY2(rhyme == shown || rhyme[0].toLower() != shown.back().toLower(),
                         qPrintable(shown + " refuses " + rhyme));
    }
    void firstRoundRefusesNoRhyme_data() { rhymeGroups_data(); }

    // A round shows and asks for common words only, so none may be one that not every
    // child of the stage knows: the words a review found are never common.
    void rhymeWordsAChildKnows_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("key stage 1")
            << "Words_Keystage1"
            << QStringList{"Tog", "Yen", "Fen", "Tat", "Lug", "Pun", "Nun", "Cog",
                           "Bog", "Vat", "Rig", "Gig", "Ban", "Tan", "Jot", "Tot"};
        QTest::newRow("key stage 2")
            << "Words_Keystage2"
            << QStringList{"Sine", "Tine", "Bight", "Bide", "Hake", "Sake", "Lame", "Bail"};
    }
    void rhymeWordsAChildKnows() {
        QFETCH(QString, table);
        QFETCH(QStringList, words);
        TestSupport::Env env(true);
        for (const QString& word : words) {
            Statement st(DB(),
                         "SELECT count(*) FROM " + quoteIdentifier(table) +
                             " WHERE word = ? AND common <> 0",
                         {word});
            QVERIFY(st.step());
            QVERIFY2(st.value(0).toInt() == 0, qPrintable(word + " is common in " + table));
        }
    }

    // A real rhyme that a child of the stage may type is in its group, so it is right,
    // though some are rarer words a round never asks for. Never right: a word spelled with a
    // group's ending that does not rhyme with it, and a word unfit to say in class.
    void rhymeWordsInTheTables_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("rows"); // each word's rows in the table
        QTest::newRow("key stage 1, rhymes a child may type")
            << "Words_Keystage1" << QStringList{"Bog", "Cog", "Rot", "Tot", "Tan", "Ban"} << 1;
        QTest::newRow("key stage 2, rhymes a child may type")
            << "Words_Keystage2" << QStringList{"Sake"} << 1;
        QTest::newRow("key stage 1, never right")
            << "Words_Keystage1" << QStringList{"Oat", "Eat", "Wog", "Bot", "Gat"} << 0;
        QTest::newRow("key stage 2, never right")
            << "Words_Keystage2" << QStringList{"Eight", "Aide", "Lame", "Wight", "Kine"} << 0;
    }
    void rhymeWordsInTheTables() {
        QFETCH(QString, table);
        QFETCH(QStringList, words);
        QFETCH(int, rows);
        TestSupport::Env env(true);
        for (const QString& word : words) {
            Statement st(DB(), "SELECT count(*) FROM " + quoteIdentifier(table) + " WHERE word = ?",
                         {word});
            QVERIFY(st.step());
            QVERIFY2(st.value(0).toInt() == rows,
                     qPrintable(word + (rows ? " is not in " : " is in ") + table));
        }
    }

    // A picture key shows a thing whose name starts with the key's letter, so a
    // child who matches first sounds puts it on its own key; a digit shows its number.
    void pictureKeysStartWithTheirLetter() {
        TestSupport::Env env(true);
        static const QStringList numbers{"Zero", "One", "Two",   "Three", "Four",
                                         "Five", "Six", "Seven", "Eight", "Nine"};
        auto games = RecordSet::open("SELECT * FROM templates WHERE background = 1");
        QVERIFY(!games->eof());
        for (; !games->eof(); games->moveNext())
            for (int i = 1; i <= 36; ++i) {
                const QString key = keyCharacter(i),
                              name = games->field(QString("pic%1").arg(i)).toString();
                const bool right = key[0].isDigit() ? name == numbers[key.toInt()]
                                                    : name.startsWith(key, Qt::CaseInsensitive);
                QVERIFY2(right, qPrintable(QString("key %1 shows %2").arg(key, name)));
            }
    }

    void sentences_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("key stage 1") << "Sentences_Keystage1";
        QTest::newRow("key stage 2") << "Sentences_Keystage2";
    }
    // The word asked for can be typed key by key and is a word of the sentence.
    void sentences() {
        QFETCH(QString, table);
        TestSupport::Env env(true);
        static const QRegularExpression lettersOnly("^[A-Za-z]+$");
        auto rows = RecordSet::open("SELECT * FROM " + quoteIdentifier(table));
        QVERIFY(rows->recordCount() >= 15);
        for (; !rows->eof(); rows->moveNext()) {
            const QString sentence = rows->field("Sen").toString();
            const QStringList words =
                sentence.toLower().split(QRegularExpression("[^a-z]+"), Qt::SkipEmptyParts);
            for (const char* kind : {"Verb", "noun", "adjective"}) {
                const QString word = rows->field(kind).toString();
                QVERIFY2(lettersOnly.match(word).hasMatch(),
                         qPrintable(sentence + ": " + kind + " '" + word + "'"));
                QVERIFY2(words.contains(word.toLower()),
                         qPrintable(sentence + ": no " + kind + " " + word));
            }
        }
    }

    void bestTimesRanking_data() {
        QTest::addColumn<QVector<Result>>("results"); // saved in this order
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("pupils"); // the ranking

        QTest::newRow("timed: more points first")
            << QVector<Result>{{1, 5, 60, 40}, {2, 5, 60, 80}, {3, 5, 60, 10}} << 5 << 60
            << QList<int>{2, 1, 3};
        QTest::newRow("timed tie: earlier result first")
            << QVector<Result>{{1, 5, 60, 50}, {2, 5, 60, 70}, {3, 5, 60, 70}} << 5 << 60
            << QList<int>{2, 3, 1};
        QTest::newRow("typing test: fewer seconds first")
            << QVector<Result>{{1, 27, 0, 30}, {2, 27, 0, 12}, {3, 27, 0, 45}} << 27 << 0
            << QList<int>{2, 1, 3};
        QTest::newRow("typing test tie: earlier result first")
            << QVector<Result>{{1, 27, 0, 20}, {2, 27, 0, 20}, {3, 27, 0, 5}} << 27 << 0
            << QList<int>{3, 1, 2};
        QTest::newRow("other games and limits between") << QVector<Result>{{1, 5, 120, 99},
                                                                           {2, 5, 60, 20},
                                                                           {3, 6, 60, 100},
                                                                           {4, 5, 0, 1},
                                                                           {5, 5, 60, 30}}
                                                        << 5 << 60 << QList<int>{5, 2};
    }
    // The hall of fame walks besttimes in its order and keeps the rows of one game
    // and limit: that order is the ranking.
    void bestTimesRanking() {
        QFETCH(QVector<Result>, results);
        QFETCH(int, game);
        QFETCH(int, limit);
        QFETCH(QList<int>, pupils);
        TestSupport::Env env(true);
        for (const Result& r : results)
            DB().exec("INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, "
                      "GameID, timeplayed) VALUES (?, '0:30', '2024-05-01', ?, ?, ?, '10:00:00')",
                      {r.pupil, r.limit, r.points, r.game});
        QList<int> ranking;
        auto rows = RecordSet::open("SELECT * FROM besttimes");
        for (; !rows->eof(); rows->moveNext())
            if (rows->field("GameID").toInt() == game && rows->field("timelimit").toInt() == limit)
                ranking << rows->field("Pupil_id").toInt();
        QCOMPARE(ranking, pupils);
    }
};

QTEST_MAIN(TestContent)
#include "tst_content.moc"
