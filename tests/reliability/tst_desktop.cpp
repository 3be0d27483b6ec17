// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course on a real desktop: an X display with a window manager (ondesktop.sh),
// where the clipboard and the selection belong to whichever program owns them, or
// to none, and a window's frame is the window manager's. The offscreen platform
// answers all of these at once and in its own way; here they are the desktop's.
#include "advanced/discrs.h"
#include "advanced/story1.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "intermediate/mksent.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// The course's windows by name, and the menu command that opens each exercise.
const struct
{
    const char *name;
    QAction *miradole::*command;
} menuCommands[] = {
    {"Form3", &miradole::sayvowel},  {"Form5", &miradole::tes},
    {"Form4", &miradole::consonant}, {"Form6", &miradole::ctest},
    {"mks", &miradole::makes},       {"fillin", &miradole::Adjectives},
    {"storyfrm", &miradole::read},   {"discrs", &miradole::discourse},
};

// Opens a window as the learner does, from the title window on, and waits until
// it is on the screen and the active window.
QWidget *open(const QString &name)
{
    Form2 *title = Course::show<Form2>();
    if (name != QLatin1String("Form2"))
        CourseFixture::click(title->Command1);
    for (const auto &command : menuCommands) {
        if (name == QLatin1String(command.name))
            CourseFixture::choose(Windows::existing<miradole>()->*command.command);
    }
    QWidget *window = nullptr;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown->objectName() == name && shown->isVisible())
            window = shown;
    }
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// A row for each window but the picture story (which keeps its own place and has
// no text box): the title window, the menu and the exercises.
void addWindowRows()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"Form2", "miradole", "Form3", "Form5", "Form4", "Form6", "mks",
                             "fillin", "storyfrm", "discrs"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every box of a window that holds text: multi-line, one-line and the edit fields
// of the lists.
QList<QWidget *> textBoxes(const QWidget *window)
{
    QList<QWidget *> boxes;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (qobject_cast<QPlainTextEdit *>(child) || qobject_cast<QLineEdit *>(child))
            boxes << child;
    }
    return boxes;
}

QString textOf(const QWidget *box)
{
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(box))
        return edit->toPlainText();
    return static_cast<const QLineEdit *>(box)->text();
}

// A press and release of a button on a control, through its window as the desktop
// delivers it.
void clickWith(Qt::MouseButton button, QWidget *control)
{
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), button, {},
                      control->mapTo(window, control->rect().center()));
}

QString tamil(const char *hexPairs)
{
    return Tamil::toUnicode(Tamil::codes(hexPairs));
}

const QString acceptedVerdict = tamil("d7 c0 d4 a3 bd 20 b6 c0 d5");

// Another program on the desktop that owns the clipboard or the selection with a
// text, until it is ended.
class ClipboardOwner
{
public:
    ClipboardOwner(const char *selection, const QString &text)
    {
        process.start(
            QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QLatin1String(selection)});
        process.write(text.toUtf8());
        process.closeWriteChannel();
    }
    ~ClipboardOwner()
    {
        process.kill();
        process.waitForFinished();
    }

private:
    QProcess process;
};

// What another program reads from the clipboard or the selection.
QString readByAnotherProgram(const char *selection)
{
    QProcess reader;
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-o"), QStringLiteral("-selection"), QLatin1String(selection)});
    // The course answers it from its own event loop, which must go on meanwhile.
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 5000))
        return QStringLiteral("(no answer)");
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteWithNothingCopied_data();
    void pasteWithNothingCopied();
    void pasteFromAnotherProgram_data();
    void pasteFromAnotherProgram();
    void copyToAnotherProgram_data();
    void copyToAnotherProgram();
    void windowsCentredWithTheirFrames_data();
    void windowsCentredWithTheirFrames();
};

void DesktopTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void DesktopTest::pasteWithNothingCopied_data()
{
    addWindowRows();
}

// After login no program owns the clipboard or the selection: every way of pasting
// into every box then leaves it as it was.
void DesktopTest::pasteWithNothingCopied()
{
    QFETCH(QString, window);
    CourseFixture course;
    QWidget *shown = open(window);
    QVERIFY(shown);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
    // What the desktop answers then: an offer with no formats at all.
    QTRY_VERIFY(!clipboard->ownsClipboard() && !clipboard->ownsSelection());
    QVERIFY(clipboard->mimeData() && clipboard->mimeData()->formats().isEmpty());

    const QList<QWidget *> boxes = textBoxes(shown);
    QVERIFY(!boxes.isEmpty() || window == QLatin1String("Form2") ||
            window == QLatin1String("miradole"));
    for (QWidget *box : boxes) {
        if (!box->isVisible())
            continue;
        const QString before = textOf(box);
        clickWith(Qt::LeftButton, box);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        clickWith(Qt::MiddleButton, box);
        QVERIFY2(textOf(box) == before, qPrintable(box->objectName()));
    }
}

void DesktopTest::pasteFromAnotherProgram_data()
{
    QTest::addColumn<QByteArray>("selection");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+V") << QByteArray("clipboard") << Qt::Key_V
                            << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift+Insert") << QByteArray("clipboard") << Qt::Key_Insert
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("middle button")
        << QByteArray("primary") << Qt::Key_unknown << Qt::KeyboardModifiers();
}

// Unicode Tamil copied in another program lands in the sentence box as it was
// copied, and counts there as the words would.
void DesktopTest::pasteFromAnotherProgram()
{
    QFETCH(QByteArray, selection);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    CourseFixture course;
    auto *builder = static_cast<mks *>(open(QStringLiteral("mks")));
    QVERIFY(builder);
    const QString sentence = tamil("bc d4 a8 20 bc a8 c5 d4 b4 20 c9 e7 a1 b4 d5 d8 c5 a8 20");
    const ClipboardOwner owner(selection, sentence);
    const QClipboard::Mode mode =
        selection == "primary" ? QClipboard::Selection : QClipboard::Clipboard;
    QTRY_COMPARE(QGuiApplication::clipboard()->text(mode), sentence);

    clickWith(Qt::LeftButton, builder->tamilfield);
    if (key == Qt::Key_unknown)
        clickWith(Qt::MiddleButton, builder->tamilfield);
    else
        QTest::keyClick(builder->tamilfield, key, modifiers);
    QCOMPARE(builder->tamilfield->toPlainText(), sentence);
    CourseFixture::click(builder->Command10);
    QCOMPARE(builder->report->text(), acceptedVerdict);
}

void DesktopTest::copyToAnotherProgram_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("vowel chart") << QStringLiteral("Form3");
    QTest::newRow("consonant chart") << QStringLiteral("Form4");
    QTest::newRow("story") << QStringLiteral("storyfrm");
}

// The read-only boxes give their Unicode Tamil to other programs: copied with
// Ctrl+C to the clipboard, and as the selection once selected.
void DesktopTest::copyToAnotherProgram()
{
    QFETCH(QString, window);
    CourseFixture course;
    QWidget *shown = open(window);
    QVERIFY(shown);
    auto *box = shown->findChild<QPlainTextEdit *>(
        window == QLatin1String("storyfrm") ? QStringLiteral("txtRead") : QStringLiteral("Text1"));
    QVERIFY(box && box->isReadOnly());
    clickWith(Qt::LeftButton, box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(readByAnotherProgram("clipboard"), box->toPlainText());
    QCOMPARE(readByAnotherProgram("primary"), box->toPlainText());
}

void DesktopTest::windowsCentredWithTheirFrames_data()
{
    addWindowRows();
}

// The window manager frames a window only once it is on the screen; the window
// stands in the middle of the screen by its frame all the same.
void DesktopTest::windowsCentredWithTheirFrames()
{
    QFETCH(QString, window);
    CourseFixture course;
    QWidget *shown = open(window);
    QVERIFY(shown);
    QTRY_VERIFY(shown->frameGeometry().size() != shown->size());
    QTRY_VERIFY2(isCentred(shown), qPrintable(QStringLiteral("frame at (%1, %2) sized %3 x %4")
                                                  .arg(shown->frameGeometry().x())
                                                  .arg(shown->frameGeometry().y())
                                                  .arg(shown->frameGeometry().width())
                                                  .arg(shown->frameGeometry().height())));
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
