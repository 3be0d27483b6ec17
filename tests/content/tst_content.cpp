// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The content folder as the build makes it: every file the windows name is there
// and opens the way the program opens it, and the recordings are fit to be heard.
#include "data/combinedletters.h"
#include "shell/content.h"
#include "support/contentnames.h"
#include "support/sounddistance.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The course's files by what they are; the shortest and longest a sound of each
// kind may sensibly last, in seconds.
struct Group
{
    const char *name;
    QStringList files;
    double shortest;
    double longest;
};

QStringList wavs(const char *stems)
{
    QStringList files;
    for (const QString &stem : QString::fromLatin1(stems).split(QLatin1Char(' ')))
        files << stem + QStringLiteral(".wav");
    return files;
}

QStringList combinedLetterFiles()
{
    QStringList files;
    for (const CombinedLetters::Letter &letter : CombinedLetters::all())
        files << letter.file;
    return files;
}

const QList<Group> &soundGroups()
{
    static const QList<Group> groups = {
        {"vowel", wavs("a aa i ii u uu e ee ai o oo au"), 0.12, 1.0},
        {"consonant",
         wavs("ka nga ca nja t8a n3a tha nda pa ma ya ra la va zha l9a r6a n2a sa sha ja ha"), 0.12,
         1.0},
        {"chart", wavs("vowels consonan"), 4.0, 30.0},
        {"word", wavs("tamizh naan viittule nallaa vanteen patippen viittuku irukkeen"), 0.3, 2.5},
        {"feedback", wavs("cabash mcitest"), 0.3, 3.0},
        {"story", wavs("sent1 sent2 sent3 sent4 sent5 sent6 sent7 sent8 sent9"), 1.0, 12.0},
        {"dialogue", wavs("c1 c2a c2b c2c c3 d1 d2a d2b d2c d3 e1 e2a e2b e2c e3"), 0.8, 12.0},
        {"sound", wavs("happy2 ding bark"), 0.2, 3.0},
        {"combined letter", combinedLetterFiles(), 0.12, 1.2},
    };
    return groups;
}

// Each picture at the size of the picture box that shows it.
const QList<std::pair<QString, QSize>> &pictures()
{
    static const QList<std::pair<QString, QSize>> sizes = {
        {QStringLiteral("thamizh.bmp"), {249, 161}}, {QStringLiteral("konjcam.bmp"), {113, 33}},
        {QStringLiteral("konjam2.bmp"), {145, 33}},  {QStringLiteral("niraiya.bmp"), {105, 33}},
        {QStringLiteral("romba.bmp"), {89, 33}},     {QStringLiteral("dog1.bmp"), {329, 353}},
        {QStringLiteral("dog2.bmp"), {329, 353}},    {QStringLiteral("dog3.bmp"), {329, 353}},
        {QStringLiteral("dog4.bmp"), {329, 353}},
    };
    return sizes;
}

const QString icon = QStringLiteral("tamil.ico");

QString contentFile(const QString &name)
{
    return QStringLiteral(MIRADOLE_CONTENT_DIR "/") + name;
}

// File names in "c:\\tamildir\\..." literals of the program's sources, lower-cased,
// as the content folder matches them.
QSet<QString> namesInSources()
{
    static const QRegularExpression literal(QStringLiteral(R"(c:\\\\tamildir\\\\([\w.]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;
    QDirIterator it(QStringLiteral(MIRADOLE_SOURCE_DIR),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile source(it.next());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (const QRegularExpressionMatch &match : literal.globalMatch(text))
            names.insert(match.captured(1).toLower());
    }
    return names;
}

// A WAV file read chunk by chunk, trusting nothing that the chunks do not agree on.
struct Wave
{
    QString problem; // what is wrong with the file, if anything
    int rate = 0;
    std::vector<qint16> samples;

    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

Wave broken(const QString &why)
{
    Wave wave;
    wave.problem = why;
    return wave;
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 |
           quint32(uchar(b[at + 2])) << 16 | quint32(uchar(b[at + 3])) << 24;
}

quint16 le16(const QByteArray &b, qsizetype at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

Wave readWave(const QString &path)
{
    Wave wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return broken(QStringLiteral("cannot open"));
    const QByteArray b = file.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return broken(QStringLiteral("not a RIFF WAVE file"));
    if (le32(b, 4) != quint32(b.size() - 8))
        return broken(
            QStringLiteral("RIFF size %1 for a file of %2 bytes").arg(le32(b, 4)).arg(b.size()));
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = le32(b, at + 4);
        if (at + 8 + qsizetype(size) > b.size())
            return broken(
                QStringLiteral("chunk \"%1\" runs past the end").arg(QString::fromLatin1(id)));
        if (id == "fmt ") {
            if (size < 16)
                return broken(QStringLiteral("short fmt chunk"));
            const quint16 format = le16(b, at + 8), channels = le16(b, at + 10);
            const quint32 rate = le32(b, at + 12), byteRate = le32(b, at + 16);
            const quint16 blockAlign = le16(b, at + 20), bits = le16(b, at + 22);
            if (format != 1 || bits != 16 || channels != 1)
                return broken(QStringLiteral("format %1, %2 bits, %3 channels: not 16-bit mono PCM")
                                  .arg(format)
                                  .arg(bits)
                                  .arg(channels));
            if (rate < 8000 || rate > 48000 || blockAlign != 2 || byteRate != rate * 2)
                return broken(QStringLiteral("rate %1, byte rate %2, block %3 disagree")
                                  .arg(rate)
                                  .arg(byteRate)
                                  .arg(blockAlign));
            wave.rate = int(rate);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return broken(QStringLiteral("data before fmt"));
            if (size % 2)
                return broken(QStringLiteral("data is not whole samples"));
            wave.samples.resize(size / 2);
            for (size_t i = 0; i < wave.samples.size(); ++i)
                wave.samples[i] = qint16(le16(b, at + 8 + qsizetype(2 * i)));
        }
        at += 8 + qsizetype(size) + (size % 2);
    }
    if (wave.samples.empty())
        return broken(QStringLiteral("no sound data"));
    return wave;
}

double decibels(double amplitude)
{
    return 20 * std::log10(std::max(amplitude, 1e-9) / 32768.0);
}

const Group &group(const char *name)
{
    for (const Group &group : soundGroups())
        if (qstrcmp(group.name, name) == 0)
            return group;
    qFatal("no group %s", name);
}

// Every letter recording's frames, read once.
const QHash<QString, SoundDistance::Frames> &letterFrames()
{
    static const QHash<QString, SoundDistance::Frames> frames = [] {
        QHash<QString, SoundDistance::Frames> all;
        for (const char *name : {"vowel", "consonant", "combined letter"})
            for (const QString &file : group(name).files) {
                QString error;
                all.insert(file, SoundDistance::framesOf(contentFile(file), &error));
            }
        return all;
    }();
    return frames;
}

// How far apart two letters a learner is asked to tell apart must sound, at the
// least, as a share of how far apart two consonants typically do.
constexpr double apartEnough = 0.55;

// The middle of the distances of all pairs of consonants: how far apart two letters
// of the course typically sound.
double consonantMedian()
{
    const QStringList &files = group("consonant").files;
    std::vector<double> distances;
    for (qsizetype i = 0; i < files.size(); ++i)
        for (qsizetype j = i + 1; j < files.size(); ++j)
            distances.push_back(
                SoundDistance::distance(letterFrames()[files[i]], letterFrames()[files[j]]));
    std::sort(distances.begin(), distances.end());
    const size_t middle = distances.size() / 2;
    return distances.size() % 2 ? distances[middle]
                                : (distances[middle - 1] + distances[middle]) / 2;
}

// How long a recording sounds: from its first to its last sample above -40 dB.
double soundingSeconds(const Wave &wave)
{
    const auto loud = [](qint16 x) { return std::abs(int(x)) >= 328; };
    const auto first = std::find_if(wave.samples.begin(), wave.samples.end(), loud);
    const auto last = std::find_if(wave.samples.rbegin(), wave.samples.rend(), loud).base();
    return first < last ? double(last - first) / wave.rate : 0;
}

} // namespace

class ContentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void manifestMakesEveryFileOfTheCourse();
    void everyFileTheProgramNamesIsThere_data();
    void everyFileTheProgramNamesIsThere();
    void recordingsAreWellFormed_data();
    void recordingsAreWellFormed();
    void recordingsAreClearAndReady_data();
    void recordingsAreClearAndReady();
    void everyLetterSoundsDifferent();
    void lettersSoundApart_data();
    void lettersSoundApart();
    void longVowelsLastLonger_data();
    void longVowelsLastLonger();
    void theGeneratorRefusesTheEnglishR_data();
    void theGeneratorRefusesTheEnglishR();
    void theGeneratorLeavesTheHomeAlone();
    void combinedLettersAreConsonantAndSign();
    void combinedLetterTablesThatAreRefused_data();
    void combinedLetterTablesThatAreRefused();
    void combinedLettersSoundApart_data();
    void combinedLettersSoundApart();
    void picturesFitTheirBoxes_data();
    void picturesFitTheirBoxes();
    void iconHasEachSize();

private:
    QSet<QString> course; // every file of the course, lower-cased
    QSet<QString> named;  // the files the program's sources name
};

void ContentTest::initTestCase()
{
    Content::setRootForTesting(QStringLiteral(MIRADOLE_CONTENT_DIR));
    for (const Group &group : soundGroups())
        for (const QString &file : group.files)
            course.insert(file);
    for (const auto &[file, size] : pictures())
        course.insert(file);
    course.insert(icon);
    QCOMPARE(course.size(), 83 + 286);

    named = namesInSources();
    // Every window takes the course icon, so a scan that finds nothing is broken.
    QVERIFY2(named.contains(icon), "no content file names found in the program's sources");
}

void ContentTest::manifestMakesEveryFileOfTheCourse()
{
    QStringList listed = contentFileNames() + combinedLetterFiles();
    for (QString &name : listed)
        name = name.toLower();
    const QSet<QString> manifest(listed.begin(), listed.end());
    QCOMPARE(listed.size(), manifest.size()); // no file made twice
    QStringList missing = (course - manifest).values(), extra = (manifest - course).values();
    missing.sort();
    extra.sort();
    QCOMPARE(missing, QStringList());
    QCOMPARE(extra, QStringList());
}

void ContentTest::everyFileTheProgramNamesIsThere_data()
{
    QTest::addColumn<QString>("file");
    QStringList files = named.values();
    files.sort();
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void ContentTest::everyFileTheProgramNamesIsThere()
{
    QFETCH(QString, file);
    QVERIFY2(course.contains(file), "the program names a file the course does not make");
    const Content::Resolved resolved = Content::resolve(QStringLiteral("c:\\tamildir\\") + file);
    QVERIFY2(resolved.ok(), qPrintable(resolved.error));
}

void ContentTest::recordingsAreWellFormed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("shortest");
    QTest::addColumn<double>("longest");
    for (const Group &group : soundGroups())
        for (const QString &file : group.files)
            QTest::newRow(qPrintable(file)) << file << group.shortest << group.longest;
}

void ContentTest::recordingsAreWellFormed()
{
    QFETCH(QString, file);
    QFETCH(double, shortest);
    QFETCH(double, longest);
    const Wave wave = readWave(contentFile(file));
    QVERIFY2(wave.problem.isEmpty(), qPrintable(wave.problem));
    QVERIFY2(wave.seconds() >= shortest && wave.seconds() <= longest,
             qPrintable(QStringLiteral("lasts %1 s").arg(wave.seconds())));
}

void ContentTest::recordingsAreClearAndReady_data()
{
    recordingsAreWellFormed_data();
}

// Heard at once when clicked, loud enough, never clipped, and about as loud as the rest.
void ContentTest::recordingsAreClearAndReady()
{
    QFETCH(QString, file);
    const Wave wave = readWave(contentFile(file));
    QVERIFY2(wave.problem.isEmpty(), qPrintable(wave.problem));

    const auto loud = [](qint16 x) { return std::abs(int(x)) >= 328; }; // -40 dB
    const auto first = std::find_if(wave.samples.begin(), wave.samples.end(), loud);
    const double leadMs = 1000.0 * double(first - wave.samples.begin()) / wave.rate;
    QVERIFY2(leadMs <= 20, qPrintable(QStringLiteral("%1 ms of silence first").arg(leadMs)));

    int peak = 0;
    double power = 0;
    for (qint16 x : wave.samples) {
        peak = std::max(peak, std::abs(int(x)));
        power += double(x) * x;
    }
    const double level = decibels(std::sqrt(power / double(wave.samples.size())));
    QVERIFY2(decibels(peak) <= -0.5, qPrintable(QStringLiteral("peak %1 dB").arg(decibels(peak))));
    QVERIFY2(level >= -27 && level <= -13, qPrintable(QStringLiteral("level %1 dB").arg(level)));
}

void ContentTest::everyLetterSoundsDifferent()
{
    QStringList letters;
    QList<std::vector<qint16>> sounds;
    for (const Group &group : soundGroups()) {
        if (qstrcmp(group.name, "vowel") != 0 && qstrcmp(group.name, "consonant") != 0)
            continue;
        for (const QString &file : group.files) {
            const Wave wave = readWave(contentFile(file));
            QVERIFY2(wave.problem.isEmpty(),
                     qPrintable(file + QStringLiteral(": ") + wave.problem));
            letters << file;
            sounds << wave.samples;
        }
    }
    QCOMPARE(letters.size(), 34);
    for (qsizetype i = 0; i < sounds.size(); ++i)
        for (qsizetype j = i + 1; j < sounds.size(); ++j)
            QVERIFY2(sounds[i] != sounds[j],
                     qPrintable(letters[i] + QStringLiteral(" and ") + letters[j] +
                                QStringLiteral(" are the same recording")));
}

void ContentTest::lettersSoundApart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // A learner may click any letter of a test, so every two letters of one test count.
    for (const char *name : {"vowel", "consonant"}) {
        const QStringList &files = group(name).files;
        for (qsizetype i = 0; i < files.size(); ++i)
            for (qsizetype j = i + 1; j < files.size(); ++j)
                QTest::addRow("%s/%s", qPrintable(files[i].chopped(4)),
                              qPrintable(files[j].chopped(4)))
                    << files[i] << files[j];
    }
}

// Two letters of a recognition test sound at least apartEnough as far apart as two
// consonants typically do. The distance is SoundDistance's: mel-frequency cepstral
// coefficients c1..c12 of 25 ms frames every 10 ms, the frames of the two
// recordings lined up by dynamic time warping, and the mean Euclidean distance of
// the frames paired. "Typically" is the median over all 231 pairs of consonants.
void ContentTest::lettersSoundApart()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const SoundDistance::Frames &a = letterFrames()[first];
    const SoundDistance::Frames &b = letterFrames()[second];
    QVERIFY2(!a.empty() && !b.empty(), "a recording could not be read");
    static const double median = consonantMedian();
    const double apart = SoundDistance::distance(a, b);

    // A short and a long vowel of the same quality differ in length alone, which
    // the time warping takes away by design; their lengths are checked below. With
    // this voice they come to 0.24 (o/oo), 0.28 (u/uu) and 0.34 (e/ee) of the median.
    static const QStringList sameQualityApartInLength = {"o/oo", "u/uu", "e/ee"};
    if (sameQualityApartInLength.contains(QString::fromLatin1(QTest::currentDataTag())))
        QEXPECT_FAIL("", "heard apart by their length", Continue);
    QVERIFY2(apart >= apartEnough * median,
             qPrintable(QStringLiteral("%1 apart, %2 of the median %3")
                            .arg(apart, 0, 'f', 2)
                            .arg(apart / median, 0, 'f', 2)
                            .arg(median, 0, 'f', 2)));
}

void ContentTest::longVowelsLastLonger_data()
{
    QTest::addColumn<QString>("shortVowel");
    QTest::addColumn<QString>("longVowel");
    for (const char *stem : {"a", "i", "u", "e", "o"}) {
        const QString file = QString::fromLatin1(stem);
        QTest::newRow(stem) << file + QStringLiteral(".wav")
                            << file + file + QStringLiteral(".wav");
    }
}

// Tamil tells a short vowel from its long one by length: the long one sounds
// clearly longer, at least one and a half times.
void ContentTest::longVowelsLastLonger()
{
    QFETCH(QString, shortVowel);
    QFETCH(QString, longVowel);
    const Wave shortWave = readWave(contentFile(shortVowel));
    const Wave longWave = readWave(contentFile(longVowel));
    QVERIFY2(shortWave.problem.isEmpty() && longWave.problem.isEmpty(), "a recording is broken");
    const double ratio = soundingSeconds(longWave) / soundingSeconds(shortWave);
    QVERIFY2(ratio >= 1.5, qPrintable(QStringLiteral("only %1 times as long").arg(ratio)));
}

void ContentTest::theGeneratorRefusesTheEnglishR_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("made");
    // The voice's own rules say the approximant for ர in text, so the text row
    // is made only because the generator mends it.
    QTest::newRow("text") << u"oru.wav\tspeech\tஒரு பேராசை\tspeed=130\tone greed"_s << true;
    QTest::newRow("phonemes") << u"ra.wav\tletter\tர\t[['ara]]\tra"_s << false;
}

namespace {

// Runs the generator on a manifest of one row; its exit code, or -1 if it did not end.
int generate(const QString &row, const QProcessEnvironment &environment, QString *said)
{
    QTemporaryDir source;
    QFile manifest(source.filePath(QStringLiteral("manifest.tsv")));
    if (!manifest.open(QIODevice::WriteOnly))
        return -1;
    manifest.write(row.toUtf8() + '\n');
    manifest.close();
    if (!QFile::copy(QStringLiteral(MIRADOLE_CONTENT_SOURCE_DIR "/letters.tsv"),
                     source.filePath(QStringLiteral("letters.tsv"))))
        return -1;
    QTemporaryDir output;
    QProcess generator;
    generator.setProcessEnvironment(environment);
    generator.start(QStringLiteral(MIRADOLE_GENERATOR), {source.path(), output.path()});
    if (!generator.waitForFinished(60000))
        return -1;
    *said = QString::fromUtf8(generator.readAllStandardError());
    return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

} // namespace

void ContentTest::theGeneratorRefusesTheEnglishR()
{
    QFETCH(QString, row);
    QFETCH(bool, made);
    QString said;
    QCOMPARE(generate(row, QProcessEnvironment::systemEnvironment(), &said) == 0, made);
    if (!made)
        QVERIFY2(said.contains(u"the voice says the English r (ɹ) in [['ara]]"_s),
                 qPrintable(said));
}

// The voice's audio library looks for a sound server although the voice only
// writes; with no runtime folder set, as for root, it wrote into the home.
void ContentTest::theGeneratorLeavesTheHomeAlone()
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    QString said;
    QCOMPARE(generate(u"oru.wav\tspeech\tஒரு\tspeed=130\tone"_s, environment, &said), 0);
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// Each letter is written as Unicode writes it: the consonant, then the one code of
// its sign, composed. ஔ's sign is U+0BCC, never ஒ's sign followed by ள, which
// looks the same in many fonts but is two letters.
void ContentTest::combinedLettersAreConsonantAndSign()
{
    const QList<CombinedLetters::Letter> &letters = CombinedLetters::all();
    QCOMPARE(letters.size(), 22 * 13);
    const QStringList consonants =
        QStringLiteral("க ங ச ஞ ட ண த ந ப ம ய ர ல வ ழ ள ற ன ஸ ஷ ஜ ஹ").split(QLatin1Char(' '));
    const QStringList signs = {u"\u0BCD"_s, {},          u"\u0BBE"_s, u"\u0BBF"_s, u"\u0BC0"_s,
                               u"\u0BC1"_s, u"\u0BC2"_s, u"\u0BC6"_s, u"\u0BC7"_s, u"\u0BC8"_s,
                               u"\u0BCA"_s, u"\u0BCB"_s, u"\u0BCC"_s};
    QSet<QString> readings;
    for (const CombinedLetters::Letter &letter : letters) {
        const QString wanted = consonants[letter.consonant] + signs[letter.series];
        QCOMPARE(letter.text, wanted);
        QCOMPARE(letter.text.normalized(QString::NormalizationForm_C), letter.text);
        QVERIFY2(!letter.text.contains(u'\u0BB3') || letter.consonant == 15,
                 qPrintable(letter.text));
        readings.insert(letter.reading);
    }
    QCOMPARE(CombinedLetters::series().last().vowel, u"\u0B94"_s);
    QCOMPARE(CombinedLetters::at(21, 12).text, u"\u0BB9\u0BCC"_s);
    // A screen reader tells every letter apart by its reading.
    QCOMPARE(readings.size(), letters.size());
}

void ContentTest::combinedLetterTablesThatAreRefused_data()
{
    QTest::addColumn<QString>("change"); // a row put in place of the one for கொ
    QTest::addColumn<QString>("why");
    QTest::newRow("sign in two parts")
        << u"க\u0BC6\u0BBE\tletter-ko.wav\tko\t[['ako]]"_s << "is not a consonant and a sign";
    QTest::newRow("au as o and la")
        << u"கொள\tletter-ko.wav\tko\t[['ako]]"_s << "is not a consonant and a sign";
    QTest::newRow("a letter twice") << u"கோ\tletter-ko.wav\tkoo\t[['ako:]]"_s << "listed twice";
    QTest::newRow("a file twice") << u"கொ\tletter-KOO.wav\tko\t[['ako]]"_s << "named twice";
    QTest::newRow("a column short") << u"கொ\tletter-ko.wav\tko"_s << "3 columns, not 4";
    QTest::newRow("a letter missing") << QString() << "285 letters, not 286";
}

void ContentTest::combinedLetterTablesThatAreRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, why);
    QFile source(QStringLiteral(MIRADOLE_CONTENT_SOURCE_DIR "/letters.tsv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(source.readAll());
    const qsizetype row = text.indexOf(u"\nகொ\t"_s);
    QVERIFY(row > 0);
    text.replace(row + 1, text.indexOf(u'\n', row + 1) - row - 1, change);
    QTemporaryDir scratch;
    QFile changed(scratch.filePath(QStringLiteral("letters.tsv")));
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write(text.toUtf8());
    changed.close();

    const CombinedLetters::Table table = CombinedLetters::readTable(changed.fileName());
    QVERIFY2(table.error.contains(why), qPrintable(table.error));
    QVERIFY(table.letters.isEmpty());
}

void ContentTest::combinedLettersSoundApart_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("oneQuality"); // the letters of one consonant, vowels short and long
    // A drill asks for a letter among its series; the chart sets each consonant's
    // letters side by side.
    for (int column = 0; column < CombinedLetters::seriesCount; ++column) {
        QStringList files;
        for (int row = 0; row < CombinedLetters::consonantCount; ++row)
            files << CombinedLetters::at(row, column).file;
        QTest::addRow("series %s", qPrintable(CombinedLetters::series()[column].reading))
            << files << false;
    }
    for (int row = 0; row < CombinedLetters::consonantCount; ++row) {
        QStringList files;
        for (int column = 0; column < CombinedLetters::seriesCount; ++column)
            files << CombinedLetters::at(row, column).file;
        QTest::addRow("consonant %s", qPrintable(CombinedLetters::at(row, 0).reading))
            << files << true;
    }
}

// Every two letters of a series, and every two of one consonant, sound at least
// apartEnough as far apart as two consonants typically do, by the distance above.
// A consonant's short and long vowel of one quality (ka and kaa) differ in length
// alone, which the time warping takes away by design; the long one must sound
// longer instead, by at least 60 ms: the consonant before the vowel is the same
// length in both, so the whole letter is no measure of the vowel's share.
void ContentTest::combinedLettersSoundApart()
{
    QFETCH(QStringList, files);
    QFETCH(bool, oneQuality);
    static const double median = consonantMedian();
    // Columns of a, i, u, e and o, each followed by its long vowel.
    static const QList<int> shortVowels = {1, 3, 5, 7, 10};
    QStringList tooClose;
    for (qsizetype i = 0; i < files.size(); ++i) {
        for (qsizetype j = i + 1; j < files.size(); ++j) {
            if (oneQuality && j == i + 1 && shortVowels.contains(int(i))) {
                const double shorter = soundingSeconds(readWave(contentFile(files[i])));
                const double longer = soundingSeconds(readWave(contentFile(files[j])));
                if (longer - shorter < 0.06)
                    tooClose << QStringLiteral("%1/%2 only %3 ms longer")
                                    .arg(files[i], files[j])
                                    .arg(1000 * (longer - shorter), 0, 'f', 0);
                continue;
            }
            const SoundDistance::Frames &a = letterFrames()[files[i]];
            const SoundDistance::Frames &b = letterFrames()[files[j]];
            QVERIFY2(!a.empty() && !b.empty(), "a recording could not be read");
            const double share = SoundDistance::distance(a, b) / median;
            if (share < apartEnough)
                tooClose
                    << QStringLiteral("%1/%2 %3").arg(files[i], files[j]).arg(share, 0, 'f', 3);
        }
    }
    QVERIFY2(tooClose.isEmpty(), qPrintable(tooClose.join(QStringLiteral(", "))));
}

void ContentTest::picturesFitTheirBoxes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    for (const auto &[file, size] : pictures())
        QTest::newRow(qPrintable(file)) << file << size;
}

void ContentTest::picturesFitTheirBoxes()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QImageReader reader(contentFile(file));
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);

    // A drawing that failed to render leaves a plain ground.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 16, "the picture is nearly blank");
}

void ContentTest::iconHasEachSize()
{
    QImageReader reader(contentFile(icon));
    QCOMPARE(reader.imageCount(), 3);
    QList<int> sizes;
    do {
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        QVERIFY(image.hasAlphaChannel());
        sizes << image.width();
    } while (reader.jumpToNextImage());
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 32, 48}));
}

QTEST_MAIN(ContentTest)
#include "tst_content.moc"
