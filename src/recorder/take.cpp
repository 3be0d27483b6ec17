// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "take.h"

#include "shell/content.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Take {

namespace {

// Speech into a microphone peaks far above this; a take that never reaches it
// holds only the room's noise, which normalising would raise to speech loudness.
constexpr double quietestPeakDb = -30.0;
// A clipped wave sits flat at full scale; a few samples in a row there are the mark.
constexpr float clipLevel = 0.99f;
constexpr int clippedRun = 3;
// Shorter than any syllable: a click or a knock, not a recording.
constexpr int shortestMs = 80;

bool clipped(const std::vector<float> &samples)
{
    int run = 0;
    for (float sample : samples) {
        run = std::abs(sample) >= clipLevel ? run + 1 : 0;
        if (run >= clippedRun)
            return true;
    }
    return false;
}

QString contentPath(const QString &fileName)
{
    return QStringLiteral("c:\\tamildir\\") + fileName;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The reason at the end of the sound library's message, without the path of the
// part-file it names and without its closing full stop.
QString reasonOf(const QString &writeError, const QString &path)
{
    const QString prefix = QStringLiteral("cannot write %1: ").arg(path);
    QString reason = writeError.startsWith(prefix) ? writeError.mid(prefix.size()) : writeError;
    // libsndfile puts its own heading before the system's reason.
    reason = reason.remove(QStringLiteral("System error :")).trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

bool move(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The teacher's entries for fileName under any letter case, the one the course
// plays first.
QStringList entriesFor(const QString &fileName)
{
    // With no usable teacher's folder there is nothing of the teacher's; an empty
    // path would stand for the working folder.
    if (Content::teacherRoot().isEmpty())
        return {};
    const QDir folder(Content::teacherRoot());
    QStringList found;
    for (const QString &entry : folder.entryList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            found.append(entry);
    }
    if (found.removeOne(fileName))
        found.prepend(fileName);
    return found;
}

} // namespace

QString problem(const Clip &heard, Source source)
{
    const bool file = source == Source::File;
    const auto [low, high] = std::minmax_element(heard.samples.begin(), heard.samples.end());
    const double peak = heard.samples.empty() ? 0.0 : std::max(-double(*low), double(*high));
    if (peak < std::pow(10.0, quietestPeakDb / 20.0))
        return file ? QStringLiteral("The file is silent: it holds nothing louder than a quiet "
                                     "room. Choose a file in which the words are spoken aloud.")
                    : QStringLiteral("The take is silent: the microphone heard nothing louder "
                                     "than the room. Check that the microphone is switched on "
                                     "and not muted, speak close to it, and record again.");
    if (clipped(heard.samples))
        return file ? QStringLiteral("The file is clipped: it was recorded too loud and sounds "
                                     "distorted. Choose another file, or record the words again "
                                     "a little further from the microphone.")
                    : QStringLiteral("The take is clipped: it was too loud for the microphone "
                                     "and sounds distorted. Speak a little further from the "
                                     "microphone, or turn its level down, and record again.");
    Clip trimmed = heard;
    trimSilence(trimmed, 0, 0);
    if (trimmed.seconds() * 1000 < shortestMs)
        return file ? QStringLiteral("The file is too short: it holds only a click. Choose a "
                                     "file that holds the whole word.")
                    : QStringLiteral("The take is too short: only a click was heard. Record the "
                                     "whole word again.");
    return {};
}

Clip finished(Clip heard)
{
    finishRecording(heard);
    return heard;
}

bool isReplaced(const QString &fileName)
{
    return Content::resolveTeacher(contentPath(fileName)).fromTeacher;
}

bool save(const Clip &take, const QString &fileName, QString *error)
{
    const QString folder = Content::teacherRoot();
    if (folder.isEmpty()) {
        *error = QStringLiteral("the teacher's folder cannot be used, as the path of the user's "
                                "data folder is not valid UTF-8");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    const QString target = QDir(folder).filePath(fileName);
    // Written under a hidden name that the course never asks for, then renamed.
    const QString partial =
        QDir(folder).filePath(QStringLiteral(".") + fileName + QStringLiteral(".part"));
    QString writeError;
    if (!writeClip(partial, take, &writeError)) {
        QFile::remove(partial);
        *error = QStringLiteral("nothing can be written in the folder %1 (%2)")
                     .arg(folder, reasonOf(writeError, partial));
        return false;
    }
    if (!move(partial, target)) {
        *error = QStringLiteral("%1 cannot be replaced in the folder %2 (%3)")
                     .arg(fileName, folder, systemError());
        QFile::remove(partial);
        return false;
    }
    // The course would go on finding the name under another letter case first.
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::System)) {
        if (entry != fileName && entry.compare(fileName, Qt::CaseInsensitive) == 0)
            QFile::remove(QDir(folder).filePath(entry));
    }
    return true;
}

QString asideFolder()
{
    const QString teachers = Content::teacherRoot();
    return teachers.isEmpty() ? QString()
                              : QDir::cleanPath(teachers + QStringLiteral("/../replaced"));
}

bool putAside(const QString &fileName, QString *error)
{
    const QStringList entries = entriesFor(fileName);
    if (entries.isEmpty())
        return true;
    const QString aside = asideFolder();
    if (!QDir().mkpath(aside)) {
        *error = QStringLiteral("the folder %1 cannot be made").arg(aside);
        return false;
    }
    const QDir folder(Content::teacherRoot());
    // The one the course played is kept; others by its name under another letter
    // case were never heard, and would be played in its place.
    QFile::remove(QDir(aside).filePath(fileName));
    if (!move(folder.filePath(entries.first()), QDir(aside).filePath(fileName))) {
        *error = QStringLiteral("%1 cannot be moved from %2 to %3 (%4)")
                     .arg(entries.first(), folder.path(), aside, systemError());
        return false;
    }
    for (const QString &entry : entries.mid(1)) {
        if (!QFile::remove(folder.filePath(entry))) {
            *error = QStringLiteral("%1 cannot be removed from %2").arg(entry, folder.path());
            return false;
        }
    }
    return true;
}

bool canPutBack(const QString &fileName)
{
    const QString aside = asideFolder();
    return !aside.isEmpty() && QFileInfo(QDir(aside).filePath(fileName)).isFile() &&
           !isReplaced(fileName);
}

bool putBack(const QString &fileName, QString *error)
{
    const QString folder = Content::teacherRoot();
    if (!canPutBack(fileName)) {
        *error = QStringLiteral("there is no recording of %1 kept in %2, or %3 has one again")
                     .arg(fileName, asideFolder(), folder);
        return false;
    }
    const QString kept = QDir(asideFolder()).filePath(fileName);
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    if (!move(kept, QDir(folder).filePath(fileName))) {
        *error = QStringLiteral("%1 cannot be moved from %2 to %3 (%4)")
                     .arg(fileName, asideFolder(), folder, systemError());
        return false;
    }
    // Gone once it keeps nothing.
    QDir().rmdir(asideFolder());
    return true;
}

} // namespace Take
