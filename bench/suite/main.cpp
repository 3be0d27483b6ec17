// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmark suite: runs the course and the plain Qt program side by side, in
// turns, on the display and audio server it is given ($DISPLAY, $PULSE_SERVER),
// and prints one table of medians and ratios. The machines it runs on are shared
// and noisy, so every figure is compared with its baseline measured in the same
// run, and ratios are taken pair by pair before the median.
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

namespace {

// How many turns each comparison gets.
constexpr int startupPairs = 21;
// These turns come on top of startupPairs: 2 + 21 makes 23 turns, of which the first two are run
// and thrown away.
constexpr int startupWarmUps = 2;
// Each menu command starts two runs, so each window is first twice: one opening
// of a window takes a few milliseconds, and the machines are shared.
constexpr int windowRuns = 16;
// One pair is a fresh course process and a fresh reference process, so each of the two places
// measured costs ten probe runs.
constexpr int memoryPairs = 5;
// One run is enough for a before and an after figure, because both are printed by the same
// process.
constexpr int growthRuns = 3;

using Figures = QMap<QString, QList<double>>; // "<measure>\t<item>" -> values

// The probes and the programs under test are looked for beside the suite's own executable,
// whatever the working directory is. Qt knows that directory once the QCoreApplication exists, so
// nothing may call this before main() has made it.
QString binary(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Expects the installed layout, with share/ next to the directory that holds the executables. The
// ".." stays in the returned path.
QString contentFile(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../share/miradole/content/") + name);
}

// Takes its list by value because sorting reorders it, and the callers' lists must keep their
// order for pairing. An empty list gives -1, the mark for "no figure" that ms(), times() and
// megabytes() print as a dash and that the tests for ratio >= 0 turn down. For 10, 1, 3, 2 the
// sorted middle is 2 and 3, so the result is 2.5.
double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The -1 for an empty list lies below any upper limit, so a row that tests "largest < limit" also
// needs a test that there were figures at all.
double largest(const QList<double> &values)
{
    return values.isEmpty() ? -1 : *std::max_element(values.begin(), values.end());
}

// Pairs the lists by index, so both must have been filled turn by turn in the same order. What the
// longer list has left over is ignored, and a pair with a negative figure or nothing to divide by
// is left out: 120, -1, 90 over 100, 100, 0 gives the single ratio 1.2.
QList<double> ratios(const QList<double> &over, const QList<double> &under)
{
    QList<double> result;
    for (qsizetype i = 0; i < qMin(over.size(), under.size()); ++i) {
        if (over[i] >= 0 && under[i] > 0)
            result.append(over[i] / under[i]);
    }
    return result;
}

// Runs one probe to its end and collects what it printed.
Figures probe(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The probe's messages go straight to the suite's own standard error, so they can't get in
    // among the figures read from its standard output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(binary(program), arguments);
    // Waits three minutes at most. QProcess goes on reading the probe's output into its buffer
    // meanwhile, so a probe that prints much doesn't block on a full pipe.
    process.waitForFinished(180000);
    Figures figures;
    // A figure is a line of exactly three fields with tabs between them; lines of another shape
    // are passed over. "window", "Form3" and "12.5" become the value 12.5 under the key
    // "window\tForm3", and a repeated key collects its values in the order printed.
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3)
            figures[QString::fromUtf8(fields[0] + '\t' + fields[1])].append(fields[2].toDouble());
    }
    // A failed probe doesn't end the suite: the figures it printed before are still returned, and
    // those it lacks come out as empty lists further on.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        std::fprintf(stderr, "bench: %s %s did not finish cleanly\n", qPrintable(program),
                     qPrintable(arguments.join(QLatin1Char(' '))));
    return figures;
}

// The key is put together just as probe() stores it. A measure or item that was not printed gives
// an empty list, which median() turns into -1.
QList<double> values(const Figures &figures, const char *measure, const QString &item)
{
    return figures.value(QLatin1String(measure) + QLatin1Char('\t') + item);
}

// The table, in Markdown so that it can be pasted as it is.
struct Row
{
    // The cells hold finished text. Whether a target is met is decided from the numbers where the
    // row is built, since the text is already rounded.
    QString what;
    QString course;
    QString plain;
    QString ratio;
    // Shown in the table but not evaluated: the limit is written a second time in the expression
    // for met, and the two have to be changed together.
    QString target;
    bool met;
};
// Shared by the whole suite: the measuring functions append their rows in the order they run, then
// printTable() prints them and main() takes the exit status from them.
QList<Row> table;

// A negative value stands for a missing figure here. Differences that can truly fall below zero go
// through signedMs() instead.
QString ms(double value)
{
    return value < 0 ? QStringLiteral("—") : QString::number(value, 'f', 1) + QStringLiteral(" ms");
}

// A silence measured on a recording, which can come out a fraction of a millisecond
// below nothing when one sound follows another sample for sample.
QString signedMs(double value)
{
    // There is no dash for -1 here, as -1 ms can be a real result; the rows that show a signed
    // median test for an empty list first.
    return QString::number(value, 'f', 1) + QStringLiteral(" ms");
}

// Rounds for display alone. A ratio of 1.154 is shown as 1.15 and still misses a target of 1.15,
// because the test uses the unrounded value.
QString times(double value)
{
    return value < 0 ? QStringLiteral("—") : QString::number(value, 'f', 2);
}

// Progress goes to standard error, which leaves standard output to the table.
void say(const char *what)
{
    std::fprintf(stderr, "bench: %s\n", what);
}

void measureStartup()
{
    say("start-up");
    DisplayWatch display;
    if (!display.isOpen()) {
        std::fprintf(stderr, "bench: no X display\n");
        return;
    }
    // The plain program is given the sound file on its command line, while the course is started
    // without arguments.
    const QStringList course = {binary(QStringLiteral("miradole"))};
    const QStringList plain = {binary(QStringLiteral("plainqt")), contentFile("happy2.wav")};
    QList<double> courseMs, plainMs;
    // Both programs are started within each turn, so a busy spell of the machine tends to strike
    // both halves of a pair. The two figures are appended together, which keeps the lists aligned
    // for ratios().
    for (int turn = 0; turn < startupWarmUps + startupPairs; ++turn) {
        const double a = display.timeToFirstWindow(course);
        const double b = display.timeToFirstWindow(plain);
        if (turn >= startupWarmUps) {
            courseMs.append(a);
            plainMs.append(b);
        }
    }
    // The median of the ratios is not the ratio of the medians shown beside it. With 100, 200, 330
    // against 100, 100, 300 the ratios are 1, 2 and 1.1, so this gives 1.1, where dividing the
    // medians would give 2.
    const double ratio = median(ratios(courseMs, plainMs));
    table.append({QStringLiteral("Start-up: start to the first window on screen"),
                  ms(median(courseMs)), ms(median(plainMs)), times(ratio), QStringLiteral("≤ 1.15"),
                  ratio >= 0 && ratio <= 1.15});
}

// These are the item names both probes must print under "window". A name that one of them doesn't
// print gets a row without a ratio, which counts as not met.
const QStringList windowNames = {
    QStringLiteral("Form3"),    QStringLiteral("Form5"), QStringLiteral("Form4"),
    QStringLiteral("Form6"),    QStringLiteral("mks"),   QStringLiteral("fillin"),
    QStringLiteral("storyfrm"), QStringLiteral("Form1"), QStringLiteral("discrs")};

// Each window's first showing in the course against the same window's in the
// reference, each in its own process, a run of each in turn.
void measureWindows()
{
    say("windows");
    QMap<QString, QList<double>> courseMs, referenceMs, windowRatios;
    for (int run = 0; run < windowRuns; ++run) {
        // Both probes of a turn get the same number, so the course and the reference are asked for
        // the same run and their figures can be paired.
        const QString first = QString::number(run);
        const Figures course =
            probe(QStringLiteral("courseprobe"), {QStringLiteral("windows"), first});
        const Figures reference =
            probe(QStringLiteral("plainprobe"),
                  {contentFile("happy2.wav"), QStringLiteral("windows"), first});
        for (const QString &name : windowNames) {
            const QList<double> shown = values(course, "window", name);
            const QList<double> plain = values(reference, "window", name);
            // The ratios are formed here, run by run, and not from the collected lists at the end.
            // If a window's figure is missing from one run, that run's pair drops out and the
            // later pairs are not shifted against each other.
            courseMs[name].append(shown);
            referenceMs[name].append(plain);
            windowRatios[name].append(ratios(shown, plain));
        }
    }
    for (const QString &name : windowNames) {
        const double ratio = median(windowRatios[name]);
        table.append({QStringLiteral("Window %1: command to window on screen, the first time "
                                     "(against the reference's window)")
                          .arg(name),
                      ms(median(courseMs[name])), ms(median(referenceMs[name])), times(ratio),
                      QStringLiteral("≤ 1.25"), ratio >= 0 && ratio <= 1.25});
    }
}

// Every item's figure of one measure, by the item's number.
QMap<int, double> byItem(const Figures &figures, const char *measure)
{
    // Numeric keys put item 2 before item 10, which the text keys of Figures would not. When an
    // item has several values, the first one is taken.
    QMap<int, double> items;
    // The tab belongs to the prefix, so a measure doesn't also match a longer name that begins the
    // same way.
    const QString prefix = QLatin1String(measure) + QLatin1Char('\t');
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        if (it.key().startsWith(prefix) && !it.value().isEmpty())
            items[it.key().mid(prefix.size()).toInt()] = it.value().first();
    }
    return items;
}

// One measure's figures of every item.
QList<double> valuesOf(const Figures &figures, const char *measure)
{
    // Unlike byItem(), this keeps repeated values and needs no numeric item, but the values follow
    // the text order of the keys, with "10" before "2".
    QList<double> all;
    const QString prefix = QLatin1String(measure) + QLatin1Char('\t');
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        if (it.key().startsWith(prefix))
            all.append(it.value());
    }
    return all;
}

// The start value 0.0 makes std::accumulate add in double; a plain 0 would cut every step down to
// an int. An empty list sums to 0, so a target of "0 in all" needs a separate test that something
// was measured.
double sum(const QList<double> &values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The stalls of the session, as the course's probe numbers them.
enum Stall { None, Busy, Message, Replaced, Replacing };

// What was heard of the course's session, against fresh paplay runs and the plain program.
void reportSession(const Figures &session, const QList<double> &plainCpu)
{
    // These maps share the sound's number in the session as their key, which is how a sound's
    // gaps, latency and stall are brought together below. A sound without a stall entry reads as
    // 0, which is None.
    const QMap<int, double> stalls = byItem(session, "heard-stall");
    const QMap<int, double> gaps = byItem(session, "heard-gaps");
    const QMap<int, double> jumps = byItem(session, "heard-jumps");
    const QMap<int, double> latency = byItem(session, "heard-latency-ms");
    const QList<double> stretch = byItem(session, "heard-stretch-ms").values();
    const QList<double> paplay = byItem(session, "paplay-latency-ms").values();
    // Counts the sounds that have such a line, whatever its value, for the course and for paplay
    // together.
    const int unheard = int(byItem(session, "heard-missing-sound").size() +
                            byItem(session, "paplay-missing-sound").size());
    // One paplay figure serves all the latency rows that follow.
    const double reference = median(paplay);

    // Indexed by the stall number the course's probe prints, so the enum and the probe have to
    // keep the same numbers, and Replacing has to stay last because it sets the size.
    double during[Replacing + 1] = {};
    double worst = 0;
    // Gaps and jumps are added up per sound: one with 2 gaps and 1 jump adds 3 to its stall's
    // entry and counts as 3 when the worst sound is sought.
    for (auto it = gaps.begin(); it != gaps.end(); ++it) {
        const double count = it.value() + jumps.value(it.key());
        during[int(stalls.value(it.key()))] += count;
        worst = qMax(worst, count);
    }
    // A sound that was not found has no faults to add here, so the row asks for both this total
    // and the number of unheard sounds to be 0.
    const double places = sum(gaps.values()) + sum(jumps.values());
    // Each arg() call fills the lowest-numbered placeholders still open, and a call with two
    // strings fills two. The calls must therefore stay in the order of %1 to %11.
    table.append(
        {QStringLiteral("Sound heard: gaps inside sounds, %1 sounds with pauses of 500–800 ms "
                        "(silences of 1 ms or more: %2, %3 in all; lost or repeated samples: "
                        "%4 places, %5 lost, %6 repeated; worst sound %7; in sounds with a 200 ms "
                        "stall %8, a message %9, replaced or replacing %10; sounds not found %11)")
             .arg(stalls.size())
             .arg(sum(gaps.values()))
             .arg(ms(sum(byItem(session, "heard-gap-ms").values())))
             .arg(sum(jumps.values()))
             .arg(ms(sum(byItem(session, "heard-lost-ms").values())),
                  ms(sum(byItem(session, "heard-repeated-ms").values())))
             .arg(worst)
             .arg(during[Busy])
             .arg(during[Message])
             .arg(during[Replaced] + during[Replacing])
             .arg(unheard),
         QString::number(places), QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("0"),
         places == 0 && unheard == 0});

    // The limit applies to the size of the stretch, the median shown keeps its sign. With -25 and
    // 5 the cell shows -10.0 ms, but the largest is 25 and the row misses its ±20 ms.
    QList<double> sizes;
    for (double value : stretch)
        sizes.append(qAbs(value));
    const double longest = largest(sizes);
    table.append({QStringLiteral("Sound heard: stretch, heard length less the file's (median; "
                                 "largest %1 of %2 sounds)")
                      .arg(signedMs(longest))
                      .arg(stretch.size()),
                  stretch.isEmpty() ? QStringLiteral("—") : signedMs(median(stretch)),
                  QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("0 (±20 ms)"),
                  !stretch.isEmpty() && longest <= 20});

    // Divides one course figure by paplay's median, as there are no pairs to match here: 40 ms
    // against 100 ms gives 0.40 and meets the target. A missing figure on either side leaves -1,
    // which is not met.
    const auto latencyRow = [&](const QString &what, double course) {
        const double ratio = course >= 0 && reference > 0 ? course / reference : -1;
        table.append({what, ms(course), ms(reference) + QStringLiteral(" (paplay)"), times(ratio),
                      QStringLiteral("≤ 0.5"), ratio >= 0 && ratio <= 0.5});
    };
    // The first click is item 1. The default of -1 matters: without it a missing item would read
    // as 0 ms and pass as a perfect latency.
    latencyRow(QStringLiteral("Sound heard: click to the first audible sample at the server's "
                              "output, first click (paplay: its start to the same, median of "
                              "%1; samples placed to within %2)")
                   .arg(paplay.size())
                   .arg(ms(median(byItem(session, "heard-placing-spread-ms").values()))),
               latency.value(1, -1));
    // Takes the sounds from number 31 on. Those that replace another are kept out because they
    // have a row of their own below.
    QList<double> late;
    for (auto it = latency.begin(); it != latency.end(); ++it) {
        if (it.key() > 30 && int(stalls.value(it.key())) != Replacing)
            late.append(it.value());
    }
    latencyRow(QStringLiteral("Sound heard: the same after 30 sounds"), median(late));
    // Looks the map up backwards, from the stall to the first sound that has it. If there is none,
    // the -1 is no sound's number either, so both lookups that use it fall back to -1 and their
    // rows are not met.
    const int replacing = stalls.key(double(Replacing), -1);
    latencyRow(QStringLiteral("Sound heard: the same for a sound replacing one still playing"),
               latency.value(replacing, -1));
    // This figure is filed under the number of the new sound, not of the one that was cut off.
    const double old = byItem(session, "replaced-heard-after-ms").value(replacing, -1);
    table.append({QStringLiteral("Sound heard: the replaced sound, heard after the click"), ms(old),
                  QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("≤ 20 ms"),
                  old >= 0 && old <= 20});

    const double courseCpu = median(byItem(session, "heard-cpu-ms-per-s").values());
    const double plain = median(plainCpu);
    // The plain figures come from two runs and the course's from one session, so they don't pair
    // up, and the medians are divided instead.
    const double cpuRatio = courseCpu >= 0 && plain > 0 ? courseCpu / plain : -1;
    table.append({QStringLiteral("Sound: processor time per second of sound, all threads, from "
                                 "the click to 200 ms after the sound's length"),
                  ms(courseCpu), ms(plain), times(cpuRatio), QStringLiteral("≤ 2"),
                  cpuRatio >= 0 && cpuRatio <= 2});
}

void measureSound()
{
    say("sound");
    // A recording of the sink runs meanwhile: it keeps the null sink rendering in
    // short blocks, as a sound card plays, rather than in the two-second blocks of
    // a sink that nobody listens to.
    QProcess listener;
    // The recording is of no use in itself; throwing it away keeps parec from filling a pipe that
    // nobody reads.
    listener.setStandardOutputFile(QProcess::nullDevice());
    listener.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"),
                    QStringLiteral("--raw"), QStringLiteral("--latency-msec=10")});
    listener.waitForStarted();

    // The comparison itself first, on a test sound with known faults.
    const QList<double> checks = valuesOf(probe(QStringLiteral("heardcheck"), {}), "heardcheck");
    // A case adds 1 when it passes, so the sum equals the count when all of them do. The test for
    // an empty list keeps a heardcheck that printed nothing from passing as 0 of 0.
    table.append({QStringLiteral("Sound heard: the comparison itself finds a test sound's known "
                                 "faults, and no others"),
                  QStringLiteral("%1 of %2 cases").arg(sum(checks)).arg(checks.size()),
                  QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("all"),
                  !checks.isEmpty() && sum(checks) == checks.size()});

    // The plain program's turns come before and after the course's one long session.
    QList<double> plainCpu;
    // Holds plainCpu by reference, so the turns before and after the session collect into one
    // list.
    const auto plainTurn = [&plainCpu] {
        plainCpu.append(byItem(probe(QStringLiteral("plainprobe"),
                                     {contentFile("happy2.wav"), QStringLiteral("sound")}),
                               "cpu-ms-per-s")
                            .values());
    };
    plainTurn();
    const Figures session = probe(QStringLiteral("courseprobe"), {QStringLiteral("sound")});
    plainTurn();
    reportSession(session, plainCpu);

    say("every recording");
    const Figures files = probe(QStringLiteral("courseprobe"), {QStringLiteral("files")});
    QList<double> firsts, repeats, penalties;
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("file-first\t")))
            continue;
        // Everything after the first tab is the item: "file-first\thappy2.wav" gives "happy2.wav",
        // which then finds the repeat of the same file.
        const QString file = it.key().section(QLatin1Char('\t'), 1);
        const QList<double> again = values(files, "file-repeat", file);
        // A file that lacks either figure is left out of all three lists, which keeps firsts and
        // repeats aligned for ratios().
        if (it.value().isEmpty() || again.isEmpty())
            continue;
        firsts.append(it.value().first());
        repeats.append(again.first());
        // In milliseconds, and negative when the repeat was the slower one: 12.5 ms first and 4.0
        // ms again is a penalty of 8.5 ms.
        penalties.append(it.value().first() - again.first());
    }
    const double firstPlay = median(ratios(firsts, repeats));
    // The median hides a single slow recording, so the worst one is held to its own limit of 10
    // ms. The "≈ 1" in the target is tested as at most 1.2.
    const double worst = largest(penalties);
    table.append({QStringLiteral("Sound: first play of each of the %1 recordings against its "
                                 "repeat (median; worst first play %2 slower)")
                      .arg(firsts.size())
                      .arg(ms(worst)),
                  ms(median(firsts)), ms(median(repeats)) + QStringLiteral(" (repeat)"),
                  times(firstPlay), QStringLiteral("≈ 1, worst < 10 ms"),
                  firstPlay >= 0 && firstPlay <= 1.2 && worst < 10});

    // The listener has to last through the recordings above as well as the session, so it is
    // stopped last. Waiting lets it end by itself before the QProcess goes out of scope, which
    // would kill it.
    listener.terminate();
    listener.waitForFinished();
}

void measureReadAloud()
{
    say("read aloud");
    const Figures figures = probe(QStringLiteral("courseprobe"), {QStringLiteral("readaloud")});
    QList<double> gaps, quiet;
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        if (it.key().startsWith(QLatin1String("readaloud-gap\t")))
            gaps.append(it.value());
        if (it.key().startsWith(QLatin1String("readaloud-quiet\t")))
            quiet.append(it.value());
    }
    const QStringList keys = figures.keys();
    // One such line is enough to fail both rows below, whatever its value: silences between words
    // say little when a word was not heard.
    const bool missing = std::any_of(keys.begin(), keys.end(), [](const QString &key) {
        return key.startsWith(QLatin1String("readaloud-missing\t"));
    });
    const double worst = largest(gaps);
    const QList<double> wordGaps = valuesOf(figures, "readaloud-word-gaps");
    const QList<double> wordMissing = valuesOf(figures, "readaloud-word-missing-ms");
    QList<double> wordStretch;
    // A word played too short counts like one played too long, so the sign is dropped before the
    // largest is taken.
    for (double value : valuesOf(figures, "readaloud-word-stretch-ms"))
        wordStretch.append(qAbs(value));
    table.append(
        {QStringLiteral(
             "Read aloud: each word whole (%1 words; not heard of them: "
             "largest %2, of which a new stream's first milliseconds may be lost to the monitor; "
             "stretch: largest %3)")
             .arg(wordGaps.size())
             .arg(ms(largest(wordMissing)), ms(largest(wordStretch))),
         QStringLiteral("%1 gaps").arg(sum(wordGaps)), QStringLiteral("—"), QStringLiteral("—"),
         QStringLiteral("0 gaps"),
         !missing && !wordGaps.isEmpty() && sum(wordGaps) == 0 && largest(wordMissing) < 5 &&
             largest(wordStretch) <= 20});
    // The cell shows the median, but the largest silence decides: a median of 2 ms with one
    // silence of 45 ms is not met.
    table.append({QStringLiteral("Read aloud: silence between one word's recording and the next "
                                 "(median of %1; largest %2; heard as quiet, with the recordings' "
                                 "own faded tails: %3)")
                      .arg(gaps.size())
                      .arg(signedMs(worst), signedMs(median(quiet))),
                  gaps.isEmpty() ? QStringLiteral("—") : signedMs(median(gaps)),
                  QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("< 30 ms"),
                  !missing && !gaps.isEmpty() && worst < 30});
}

// Takes kilobytes of 1024 bytes, so 51200 is shown as 50.0 MB; a negative value is a missing
// figure.
QString megabytes(double kilobytes)
{
    return kilobytes < 0 ? QStringLiteral("—")
                         : QString::number(kilobytes / 1024, 'f', 1) + QStringLiteral(" MB");
}

// What the course holds at a later point of a session against an earlier one.
void measureGrowth(const QString &mode, const char *earlier, const char *later, const QString &what,
                   const QString &earlierLabel, double target)
{
    QList<double> before, after;
    for (int run = 0; run < growthRuns; ++run) {
        const Figures figures =
            probe(QStringLiteral("courseprobe"), {QStringLiteral("memory"), mode});
        // Both names are items that the same process prints under "memory", so the two lists pair
        // up run by run.
        before.append(values(figures, "memory", QLatin1String(earlier)));
        after.append(values(figures, "memory", QLatin1String(later)));
    }
    // Later over earlier, so 1 means no growth: from 50000 kB to 51000 kB is 1.02, which passes a
    // target of 1.05 and misses one of 1.01.
    const double growth = median(ratios(after, before));
    // The target parameter supplies both the text of the cell and the test, so these two can't
    // drift apart.
    table.append({what, megabytes(median(after)), megabytes(median(before)) + earlierLabel,
                  times(growth), QStringLiteral("≤ %1").arg(target, 0, 'f', 2),
                  growth >= 0 && growth <= target});
}

// The course at the main menu, nothing opened yet, and with every window open,
// against the reference at the same point. Both have played a sound, or opened their
// audio output, at their start.
void measureMemory()
{
    say("memory");
    // The first string is passed to both probes as the point at which to measure, the second is
    // the text of the row.
    const std::pair<const char *, const char *> places[] = {
        {"menu", "Memory: resident, at the main menu, nothing opened yet (reference: its main "
                 "menu, after a sound)"},
        {"all", "Memory: resident, every window open (reference: the same windows open, after "
                "a sound)"}};
    for (const auto &[place, what] : places) {
        QList<double> course, plain;
        for (int pair = 0; pair < memoryPairs; ++pair) {
            // A new process for each figure, course and reference in turn, so no memory is carried
            // over from an earlier measurement.
            course.append(values(probe(QStringLiteral("courseprobe"),
                                       {QStringLiteral("memory"), QLatin1String(place)}),
                                 "memory", QStringLiteral("course")));
            plain.append(values(probe(QStringLiteral("plainprobe"),
                                      {contentFile("happy2.wav"), QStringLiteral("reference"),
                                       QLatin1String(place)}),
                                "memory", QStringLiteral("reference")));
        }
        const double ratio = median(ratios(course, plain));
        table.append({QLatin1String(what), megabytes(median(course)), megabytes(median(plain)),
                      times(ratio), QStringLiteral("≤ 1.03"), ratio >= 0 && ratio <= 1.03});
    }
    // Over a session: what the course holds after the eighth round of opening and
    // closing every window, against after the fourth (caches fill up in the first
    // rounds; after that nothing may grow); and after every recording has been
    // played twice, against before.
    measureGrowth(QStringLiteral("rounds"), "round4", "round8",
                  QStringLiteral("Memory: resident after eight rounds of opening every window "
                                 "and closing them again (against after four rounds)"),
                  QStringLiteral(" (4 rounds)"), 1.01);
    measureGrowth(QStringLiteral("sounds"), "before", "after",
                  QStringLiteral("Memory: resident at the main menu after every recording has "
                                 "been played twice (against before)"),
                  QStringLiteral(" (before)"), 1.05);
}

void measureIdle()
{
    say("idle (15 s)");
    const Figures course = probe(QStringLiteral("courseprobe"), {QStringLiteral("idle")});
    const Figures plain =
        probe(QStringLiteral("plainprobe"), {contentFile("happy2.wav"), QStringLiteral("idle")});
    // A figure that was not printed becomes -1 through median(), and the lower bounds in the tests
    // below catch it.
    const double courseMs = median(values(course, "idle-cpu-ms", QStringLiteral("course")));
    const double plainMs = median(values(plain, "idle-cpu-ms", QStringLiteral("plain")));
    const double wakeUps = median(values(course, "idle-wakeups", QStringLiteral("course")));
    // Judged by absolute limits and not by a ratio, since a program at rest may use no measurable
    // time to divide by. Less than 1 ms counts as none, while the wake-ups must be exactly 0.
    table.append({QStringLiteral("Processor: main menu at rest, 10 s (event-loop wake-ups: %1)")
                      .arg(wakeUps),
                  ms(courseMs), ms(plainMs), QStringLiteral("—"),
                  QStringLiteral("no processor time, no timers"),
                  courseMs >= 0 && courseMs < 1 && wakeUps == 0});
    const double percent =
        median(values(course, "minimized-cpu-percent", QStringLiteral("course")));
    // A missing figure also counts as not animating. Both minimized rows then fail and say so,
    // because low figures mean nothing if the animation didn't run.
    const bool animating =
        median(values(course, "minimized-animating", QStringLiteral("course"))) == 1;
    const QString ran = animating ? QString() : QStringLiteral(" (the animation did not run)");
    table.append({QStringLiteral("Processor: main menu minimized, animating%1").arg(ran),
                  QString::number(percent, 'f', 2) + QStringLiteral(" % of a core"),
                  QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("< 2 %"),
                  animating && percent >= 0 && percent < 2});
    // A dot every tenth of a second wakes the program three times: its timer, and the
    // toolkit's event reader and the event loop for the new icon the window system
    // reports back. Any other thread that wakes up besides counts too.
    const double loop = median(values(course, "minimized-wakeups", QStringLiteral("course")));
    // The row is judged by all threads together; the event loop's own share is shown for
    // information. Ten dots a second at three wake-ups each make 30, so the limit of 32 leaves
    // room for two more.
    const double threads =
        median(values(course, "minimized-thread-wakeups", QStringLiteral("course")));
    table.append({QStringLiteral("Wake-ups: main menu minimized, animating, a second (all "
                                 "threads; the event loop alone: %1)%2")
                      .arg(loop, 0, 'f', 1)
                      .arg(ran),
                  QString::number(threads, 'f', 1), QStringLiteral("—"), QStringLiteral("—"),
                  QStringLiteral("≤ 32"), animating && threads >= 0 && threads <= 32});
}

// A teacher's folder holding what a colleague's USB stick or a download may: the
// course must answer every click at once, play the installed recording whole in
// its place, and hold no more than it does without.
void measureTeacherFiles()
{
    say("teacher's files");
    // The names must be those that TeacherFiles::prepare() knows, since it leaves the folder empty
    // for any other. "none" has to stay first: the rows after it are compared with its figures.
    const QList<std::pair<const char *, const char *>> kinds = {
        {"none", "nothing of its own (the baseline)"},
        {"fifo", "a named pipe for the picture's sound"},
        {"circle", "28 bytes of chunks that the wave library goes round in"},
        {"flac599", "a FLAC file of 8 channels at 384 kHz claiming 599 s"},
        {"flac150", "the same claiming 150 s"},
        {"sparsewave", "a sparse gigabyte with an 8-channel 384 kHz wave header"},
        {"sparseicon", "a sparse gigabyte for the course's icon"},
        {"manyfiles", "100,000 other files"}};
    // Stays -1 if the first kind gives no figure; the test for baseline > 0 then fails all the
    // rows.
    double baseline = -1;
    double baselineStart = -1;
    for (const auto &[kind, what] : kinds) {
        const Figures figures =
            probe(QStringLiteral("courseprobe"), {QStringLiteral("teacher"), QLatin1String(kind)});
        const QString item = QLatin1String(kind);
        const QList<double> answers = values(figures, "teacher-answer-ms", item);
        const QList<double> heard = values(figures, "teacher-heard-installed", item);
        const QList<double> after = values(figures, "teacher-heard-after-ms", item);
        const double resident = median(values(figures, "teacher-resident-kb", item));
        const double start = median(values(figures, "teacher-start-ms", item));
        if (item == QLatin1String("none")) {
            baseline = resident;
            baselineStart = start;
        }
        // The 5 is the number of clicks in teacherfiles.cpp and must change with it. Each click
        // reports 1 when the installed recording was heard whole and 0 otherwise, so both the
        // count and the sum have to be 5. Memory is in kilobytes: with a baseline of 60000 the
        // course must stay below 65120.
        const bool met = !answers.isEmpty() && largest(answers) < 100 && heard.size() == 5 &&
                         sum(heard) == 5 && largest(after) < 1000 && baseline > 0 &&
                         resident - baseline < 5 * 1024 && start - baselineStart < 200;
        table.append(
            {QStringLiteral("A teacher's folder with %1: the interface answers a click "
                            "(largest of 5); the installed recording heard whole; heard "
                            "after the click (median / largest); start-up; resident memory")
                 .arg(QLatin1String(what)),
             QStringLiteral("%1; %2 of %3; %4 / %5; %6; %7")
                 .arg(ms(largest(answers)))
                 .arg(sum(heard))
                 .arg(heard.size())
                 .arg(ms(median(after)), ms(largest(after)), ms(start), megabytes(resident)),
             QStringLiteral("—"), QStringLiteral("—"),
             QStringLiteral("< 100 ms; 5 of 5; < 1000 ms; baseline + 200 ms; baseline + 5 MB"),
             met});
    }
}

void printTable()
{
    // The cells are printed as they are, so a row's text must not contain a "|", which would split
    // its cell in two.
    std::printf("\n| Measure | Course | Plain Qt | Ratio | Target | Met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Row &row : table)
        std::printf("| %s | %s | %s | %s | %s | %s |\n", qUtf8Printable(row.what),
                    qUtf8Printable(row.course), qUtf8Printable(row.plain),
                    qUtf8Printable(row.ratio), qUtf8Printable(row.target),
                    row.met ? "yes" : "**no**");
}

} // namespace

int main(int argc, char *argv[])
{
    // Needed for the application's directory and arguments. The event loop is not run, as the
    // measuring functions wait for their processes themselves.
    QCoreApplication app(argc, argv);
    // Arguments name the parts to run; without any, all of them run.
    const QStringList only = app.arguments().mid(1);
    const QList<std::pair<QString, std::function<void()>>> parts = {
        {QStringLiteral("startup"), measureStartup},
        {QStringLiteral("windows"), measureWindows},
        {QStringLiteral("sound"), measureSound},
        {QStringLiteral("readaloud"), measureReadAloud},
        {QStringLiteral("memory"), measureMemory},
        {QStringLiteral("idle"), measureIdle},
        {QStringLiteral("teacher"), measureTeacherFiles}};
    // Goes by the order of the list, not of the arguments: "idle sound" still measures the sound
    // first.
    for (const auto &[name, measure] : parts) {
        if (only.isEmpty() || only.contains(name))
            measure();
    }
    printTable();
    // The exit status is 1 as soon as one row misses its target, so a script can use the result
    // without reading the table.
    return std::all_of(table.begin(), table.end(), [](const Row &row) { return row.met; }) ? 0 : 1;
}
