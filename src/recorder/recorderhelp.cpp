// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorderhelp.h"

#include "shell/content.h"
#include "take.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QSize>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace RecorderHelp {

namespace {

// Builds the two information windows of the recorder as HTML shown in a text browser. showHelp()
// and showAbout() each hand a fixed object name, a title, a freshly built text and a size to
// show(), which finds an open window by that name or makes a new one. Folder names go into the
// help text at run time, so they are escaped for HTML first, and the one inside the terminal
// command is quoted for the shell as well.
QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// Quoted for a shell, whatever the folder's name holds.
QString shellQuoted(const QString &path)
{
    // Within single quotes a shell takes every character literally except the quote itself. Each
    // one therefore closes the quoting, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The three folder names are filled in by a single call of arg(), which replaces all the places in
// one pass. With chained calls, a folder whose name holds something like %2 would have part of its
// own name replaced.
QString helpText()
{
    const QString folder = Content::teacherRoot();
    const QString aside = Take::asideFolder();
    // The removal command names the folder above the teacher's own, so it covers the aside folder
    // only as long as that lies under the same parent, and it takes along whatever else is there.
    const QString parent = QFileInfo(folder).path();
    return QStringLiteral(
               "<h3>Recording</h3>"
               "<ol>"
               "<li>Choose a recording in the list. What it says is shown large below the "
               "list, to be read aloud from there. <b>Play the recording</b> plays the one the "
               "course uses now.</li>"
               "<li>Press <b>Record</b> (Alt+R), say the words close to the microphone, and "
               "press <b>Stop</b>. The level meter should rise well above the middle while you "
               "speak, but never reach 0 dB.</li>"
               "<li>The silence before and after the words is trimmed, and the take is brought "
               "to the loudness of the course's own recordings. A take that is silent, clipped "
               "(too loud) or only a click is refused: record it again.</li>"
               "<li>Press <b>Hear the take</b>, and when it is good, <b>Save as my "
               "recording</b>.</li>"
               "</ol>"
               "<p>A recording you already have can be used instead: <b>Use a sound "
               "file</b> takes a file in any form the course plays (WAV, FLAC, Ogg, MP3 and "
               "others), of at most a minute, and checks and finishes it in the same way as a "
               "take; hear it, then save it.</p>"
               "<h3>Where your recordings are kept</h3>"
               "<p>In your own folder, <code>%1</code>, which needs no administrator. The "
               "course looks there first: for every recording you have saved, it plays yours "
               "instead of its own, and an upgrade of the course keeps them. <b>Open the "
               "folder</b> shows it.</p>"
               "<p><b>Use the course's recording</b> moves your recording out of that folder "
               "into <code>%2</code>, where the course does not look, and <b>Put back my "
               "recording</b> brings it back.</p>"
               "<h3>Removing them</h3>"
               "<p>Removing the course's Debian package leaves these folders, and your "
               "recordings, in place. To remove them by hand, type in a terminal:</p>"
               "<pre>rm -r %3</pre>")
        .arg(html(folder), html(aside), html(shellQuoted(parent)));
}

QString aboutText()
{
    // QStringLiteral joins its pieces at compile time, so MIRADOLE_VERSION has to be a string
    // literal, not a variable.
    return QStringLiteral(
        "<h3>Miradole Recorder " MIRADOLE_VERSION "</h3>"
        "<p>Records a teacher's own voice for the Miradole course, in which English-speaking "
        "learners learn Tamil: every recording of the course, said again by the teacher, "
        "trimmed and set to the level of the course's own.</p>"
        "<p>Copyright 2026 The Miradole developers.</p>"
        "<p>Miradole is free software: you can redistribute it and/or modify it under the "
        "terms of the GNU General Public License, version 3 or (at your option) any later "
        "version (GPL-3.0-or-later). It comes with no warranty.</p>");
}

// One window of each kind: asked again, the open one comes to the front.
void show(QWidget *recorder, const QString &name, const QString &title, const QString &text,
          QSize ems)
{
    // The object name is the key, so each kind of window needs a different one. A window found
    // open keeps the text it was made with; the new text is not used.
    if (auto *open = recorder->findChild<QDialog *>(name)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto *dialog = new QDialog(recorder);
    dialog->setObjectName(name);
    // Closing deletes the dialog, so findChild() no longer finds it and the next request builds it
    // anew with current folder names.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto *browser = new QTextBrowser(dialog);
    browser->setObjectName(QStringLiteral("text"));
    browser->setHtml(text);
    // The browser must not follow a link itself, as that would replace the text in the window.
    browser->setOpenLinks(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    // In the desktop's font, within a screen of 1024 by 768.
    const int em = dialog->fontMetrics().averageCharWidth();
    // Both sides are counted in average character widths, height included. With a width of 8
    // pixels, help asks for 880 by 800 and gets 880 by 700, while about gets 640 by 288.
    dialog->resize(qMin(em * ems.width(), 900), qMin(em * ems.height(), 700));
    // show() returns at once, unlike exec(), which would hold the recorder until the window was
    // closed.
    dialog->show();
}

} // namespace

void showHelp(QWidget *recorder)
{
    show(recorder, QStringLiteral("help"), QStringLiteral("Miradole Recorder Help"), helpText(),
         {110, 100});
}

void showAbout(QWidget *recorder)
{
    show(recorder, QStringLiteral("about"), QStringLiteral("About Miradole Recorder"), aboutText(),
         {80, 36});
}

} // namespace RecorderHelp
