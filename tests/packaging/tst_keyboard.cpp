// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course without a mouse: Tab goes round each window in its designed order,
// Space and Enter press the focused button, Space or Enter ticks the focused check box, the
// arrow keys pick from a list, the menu bar answers its access keys, and a message
// closes with Escape as well as with Enter or Space. (The charts, the letter tests
// and the sentence builder's Tab order are tested with their windows.)
#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "shell/messages.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Opener = QWidget *(*)();

template <typename Window> QWidget *open()
{
    return Course::show<Window>();
}

QString play(const char *file)
{
    return QStringLiteral("play: Play c:\\tamildir\\") + QLatin1String(file);
}

// Shows a window and gives it the keyboard, as the desktop does for a new window.
template <typename Window> Window *showActive()
{
    Window *window = Course::show<Window>();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
    return window;
}

// The control that has the keyboard focus, by the name its window gives it; the edit
// field of a list counts as the list.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->objectName().isEmpty() && qobject_cast<QComboBox *>(focus->parentWidget()))
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
}

// A key pressed and released, where the keyboard sends it: to an open menu, the
// focused control, or else the active window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// A key pressed on a control that the learner has tabbed to.
void pressOn(QWidget *control, Qt::Key key)
{
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), control->objectName());
    press(key);
}

QWidget *visibleWindowNamed(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void tabGoesRoundInTheDesignedOrder_data();
    void tabGoesRoundInTheDesignedOrder();
    void titleContinuesFromTheKeyboard_data();
    void titleContinuesFromTheKeyboard();
    void menuBarAnswersItsAccessKeys_data();
    void menuBarAnswersItsAccessKeys();
    void sentenceBuilderFromTheKeyboard();
    void fillInButtonsFromTheKeyboard();
    void storyFromTheKeyboard();
    void pictureStoryFromTheKeyboard();
    void discourseFromTheKeyboard();
    void messageClosesFromTheKeyboard_data();
    void messageClosesFromTheKeyboard();
};

void KeyboardTest::tabGoesRoundInTheDesignedOrder_data()
{
    QTest::addColumn<Opener>("openWindow");
    QTest::addColumn<QStringList>("order"); // from the window's first focus, Tab after Tab
    QTest::newRow("title") << &open<Form2> << QStringList{"Command1", "Command1"};
    QTest::newRow("fill-in") << &open<fillin> << QStringList{"Command1", "Text1", "Text2",
                                                             "Text3",    "Text4", "Command2",
                                                             "Command1"};
    QTest::newRow("story") << &open<storyfrm> << QStringList{"txtRead",  "Check1",   "Check2",
                                                             "question", "ready",    "next",
                                                             "message",  "gradebox", "Combo1",
                                                             "Command9", "Combo2",   "Command1",
                                                             "Command2", "txtRead"};
    QTest::newRow("picture story")
        << &open<Form1> << QStringList{"Command1", "Command2", "Command1"};
    QTest::newRow("discourse") << &open<discrs> << QStringList{"Text1",    "Text2",    "Command1",
                                                               "Command2", "Command3", "Command4",
                                                               "Check1",   "Check2",   "Check3",
                                                               "Text3",    "Text4",    "Command5",
                                                               "Command6", "Command7", "Text1"};
}

void KeyboardTest::tabGoesRoundInTheDesignedOrder()
{
    QFETCH(Opener, openWindow);
    QFETCH(QStringList, order);
    CourseFixture course;
    QWidget *window = openWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QStringList focus{focusName()};
    while (focus.size() < order.size()) {
        press(Qt::Key_Tab);
        focus << focusName();
    }
    QCOMPARE(focus, order);
    // Going round plays nothing and answers nothing.
    QVERIFY(course.recorder.log.isEmpty());
}

void KeyboardTest::titleContinuesFromTheKeyboard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
}

void KeyboardTest::titleContinuesFromTheKeyboard()
{
    QFETCH(Qt::Key, key);
    CourseFixture course;
    Form2 *title = showActive<Form2>();
    QCOMPARE(focusName(), QStringLiteral("Command1"));
    press(key);
    QVERIFY(!title->isVisible());
    QVERIFY(visibleWindowNamed(QStringLiteral("miradole")));
}

void KeyboardTest::menuBarAnswersItsAccessKeys_data()
{
    QTest::addColumn<Qt::Key>("menuKey");
    QTest::addColumn<Qt::Key>("itemKey");
    QTest::addColumn<QString>("window");
    QTest::newRow("Alt+B V") << Qt::Key_B << Qt::Key_V << "Form3";
    QTest::newRow("Alt+B R") << Qt::Key_B << Qt::Key_R << "Form5";
    QTest::newRow("Alt+B C") << Qt::Key_B << Qt::Key_C << "Form4";
    QTest::newRow("Alt+B T") << Qt::Key_B << Qt::Key_T << "Form6";
    QTest::newRow("Alt+B L") << Qt::Key_B << Qt::Key_L << "CombinedLetterChart";
    QTest::newRow("Alt+I M") << Qt::Key_I << Qt::Key_M << "mks";
    QTest::newRow("Alt+I F") << Qt::Key_I << Qt::Key_F << "fillin";
    QTest::newRow("Alt+A R") << Qt::Key_A << Qt::Key_R << "storyfrm";
    QTest::newRow("Alt+A D") << Qt::Key_A << Qt::Key_D << "discrs";
    QTest::newRow("Alt+M S") << Qt::Key_M << Qt::Key_S << "ProgressWindow";
    QTest::newRow("Alt+M R") << Qt::Key_M << Qt::Key_R << "ReviewDrill";
}

void KeyboardTest::menuBarAnswersItsAccessKeys()
{
    QFETCH(Qt::Key, menuKey);
    QFETCH(Qt::Key, itemKey);
    QFETCH(QString, window);
    CourseFixture course;
    miradole *menu = showActive<miradole>();
    press(menuKey, Qt::AltModifier);
    QVERIFY(QApplication::activePopupWidget());
    press(itemKey);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY2(visibleWindowNamed(window), qPrintable(window));
    QVERIFY(menu->isVisible());

    // Quit and Help stand on the bar itself.
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    press(Qt::Key_H, Qt::AltModifier);
    QCOMPARE(course.recorder.messages.size(), 1);
    press(Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(course.recorder.log.last(), QStringLiteral("end: 0"));
}

void KeyboardTest::sentenceBuilderFromTheKeyboard()
{
    CourseFixture course;
    mks *builder = showActive<mks>();
    pressOn(builder->Command2, Qt::Key_Space);  // naan
    pressOn(builder->Command8, Qt::Key_Return); // irukkeen
    QCOMPARE(builder->tamilfield->toPlainText(), QStringLiteral("நான் இருக்கிறேன் "));
    pressOn(builder->Command10, Qt::Key_Enter);
    QCOMPARE(course.recorder.log,
             (QStringList{play("naan.wav"), play("irukkeen.wav"),
                          QStringLiteral("wait: c:\\tamildir\\naan.wav"),
                          QStringLiteral("wait: c:\\tamildir\\irukkeen.wav")}));
    pressOn(builder->Command9, Qt::Key_Space);
    QVERIFY(builder->tamilfield->toPlainText().isEmpty());
    pressOn(builder->Command11, Qt::Key_Return);
    QVERIFY(!builder->isVisible());
}

void KeyboardTest::fillInButtonsFromTheKeyboard()
{
    CourseFixture course;
    fillin *window = showActive<fillin>();
    const QPoint konjamStart = window->placeOf(window->Picture2);
    pressOn(window->Command1, Qt::Key_Space);
    pressOn(window->Command1, Qt::Key_Return);
    // The konjam picture lies away from its blank, so each "Check" dings.
    QCOMPARE(course.recorder.log, (QStringList{play("ding.wav"), play("ding.wav")}));
    QCOMPARE(window->placeOf(window->Picture2), konjamStart + QPoint(-60, -90));
    pressOn(window->Command2, Qt::Key_Enter);
    QVERIFY(!window->isVisible());
}

void KeyboardTest::storyFromTheKeyboard()
{
    CourseFixture course;
    storyfrm *story = showActive<storyfrm>();

    // The arrow keys pick a sentence to hear, and a word to read its meaning.
    pressOn(story->Combo2, Qt::Key_Down);
    pressOn(story->Command2, Qt::Key_Space);
    pressOn(story->Combo1, Qt::Key_Down);
    QCOMPARE(course.recorder.log, (QStringList{play("sent2.wav"), play("sent2.wav"),
                                               QStringLiteral("message: Meat shop")}));
    course.recorder.clear();

    // The test: Enter starts it, Space ticks an answer, Enter goes on.
    pressOn(story->ready, Qt::Key_Return);
    pressOn(story->Check2, Qt::Key_Space); // question 1 is false
    QCOMPARE(story->message->text(), QStringLiteral("CORRECT"));
    QCOMPARE(story->gradebox->text(), QStringLiteral("1"));
    QVERIFY(!story->Check2->isChecked());
    const QString first = story->question->toPlainText();
    pressOn(story->next, Qt::Key_Enter);
    QVERIFY(story->question->toPlainText() != first);
    pressOn(story->Check2, Qt::Key_Space); // question 2 is false too
    QCOMPARE(course.recorder.log, (QStringList{play("cabash.wav"), play("cabash.wav")}));

    pressOn(story->Command9, Qt::Key_Space);
    QVERIFY(visibleWindowNamed(QStringLiteral("Form1")));
    story->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(story));
    pressOn(story->Command1, Qt::Key_Return);
    QVERIFY(!story->isVisible());
}

void KeyboardTest::pictureStoryFromTheKeyboard()
{
    CourseFixture course;
    Form1 *pictures = showActive<Form1>();
    const QString first = pictures->Picture1->accessibleName();
    pressOn(pictures->Command2, Qt::Key_Space); // the first picture again: the story starts
    pressOn(pictures->Command2, Qt::Key_Return);
    QVERIFY(pictures->Picture1->accessibleName() != first);
    pressOn(pictures->Command2, Qt::Key_Enter);
    QCOMPARE(course.recorder.log, QStringList{play("bark.wav")});
    pressOn(pictures->Command1, Qt::Key_Space);
    QVERIFY(!pictures->isVisible());
    QCOMPARE(pictures->Picture1->accessibleName(), first);
}

void KeyboardTest::discourseFromTheKeyboard()
{
    CourseFixture course;
    discrs *window = showActive<discrs>();
    pressOn(window->Command5, Qt::Key_Return);
    pressOn(window->Command1, Qt::Key_Space);
    pressOn(window->Command6, Qt::Key_Enter);
    // Space ticks a box; Enter on another moves the tick there, and that one counts.
    pressOn(window->Check1, Qt::Key_Space);
    pressOn(window->Check2, Qt::Key_Return);
    QVERIFY(!window->Check1->isChecked() && window->Check2->isChecked());
    pressOn(window->Command4, Qt::Key_Return);
    QCOMPARE(course.recorder.log,
             (QStringList{play("c1.wav"), play("c2a.wav"), play("c3.wav"), play("cabash.wav")}));
    QVERIFY(!window->Check2->isChecked());
    pressOn(window->Command7, Qt::Key_Space);
    QVERIFY(!window->isVisible());
}

void KeyboardTest::messageClosesFromTheKeyboard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Escape") << Qt::Key_Escape;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

void KeyboardTest::messageClosesFromTheKeyboard()
{
    QFETCH(Qt::Key, key);
    // The real message box, with no recorder to answer it.
    QString shown;
    bool closedByKey = true;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box && QTest::qWaitForWindowActive(box));
        shown = box->text();
        press(key);
    });
    // Should the key leave it open, the box is closed anyway and the test fails.
    QTimer::singleShot(5000, this, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            closedByKey = false;
            box->close();
        }
    });
    ShowMessage(QStringLiteral("Find the letter please"));
    QVERIFY(closedByKey);
    QCOMPARE(shown, QStringLiteral("Find the letter please"));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
