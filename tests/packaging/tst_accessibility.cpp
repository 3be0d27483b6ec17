// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course as a screen reader meets it: every window's controls, walked through
// the accessibility interfaces that the desktop's screen reader uses, have names;
// Tamil reaches it as real Unicode Tamil; pictures say what they show.
#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "beginning/combinedletterchart.h"
#include "beginning/consonan.h"
#include "beginning/constest.h"
#include "beginning/seriesdrill.h"
#include "beginning/seriesview.h"
#include "beginning/vowels.h"
#include "beginning/vowtest.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "course/progresswindow.h"
#include "course/reviewdrill.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using Opener = QWidget *(*)();

template <typename Window> QWidget *open()
{
    return Course::show<Window>();
}

// The learner's progress, once there is some to show.
template <typename Window> QWidget *openAfterAnswers()
{
    CourseFixture::confuseTwoLetters();
    QWidget *window = Course::show<Window>();
    CourseFixture::waitForStore();
    return window;
}

// The kinds of control a learner works with or reads; containers, scroll bars and
// the menu bar itself are read by what they hold.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Graphic:
    case QAccessible::MenuItem:
    case QAccessible::StaticText:
        return true;
    default:
        return false;
    }
}

struct Control
{
    QAccessibleInterface *interface;
    QString path; // object names from the window down, for messages
};

// Every control under an interface that a learner can see. The items of the menus
// count whether a menu is open or not.
void collect(QAccessibleInterface *parent, const QString &path, QList<Control> &controls)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child)
            continue;
        const QObject *object = child->object();
        const QString childPath =
            path + u'/' +
            (object && !object->objectName().isEmpty() ? object->objectName() : QString::number(i));
        const bool menuItem = child->role() == QAccessible::MenuItem;
        if (child->state().invisible && !menuItem)
            continue;
        if (isControl(child->role()))
            controls << Control{child, childPath};
        collect(child, childPath, controls);
    }
}

QList<Control> controlsOf(QWidget *window)
{
    QList<Control> controls;
    collect(QAccessible::queryAccessibleInterface(window), window->objectName(), controls);
    return controls;
}

bool hasTamil(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0b80 && c.unicode() <= 0x0bff; });
}

// A Latin letter with marks, as the readings of Tamil letters write them: ṭ, ñ, ḻ.
bool isMarkedLetter(QChar c)
{
    const QString parts = QString(c).normalized(QString::NormalizationForm_D);
    return parts.size() > 1 && parts.front().unicode() < 0x80 && parts.front().isLetter() &&
           std::all_of(parts.begin() + 1, parts.end(),
                       [](QChar part) { return part.category() == QChar::Mark_NonSpacing; });
}

// Text a screen reader can speak: Tamil letters, and otherwise plain characters, with
// nothing of the course's 8-bit glyph codes left in it.
bool isReadable(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        // Dashes and the ellipsis are punctuation that a screen reader pauses at.
        return c.unicode() < 0x80 || (c.unicode() >= 0x0b80 && c.unicode() <= 0x0bff) ||
               c.unicode() == 0x2013 || c.unicode() == 0x2014 || c.unicode() == 0x2026 ||
               c.unicode() == 0x200c || c.unicode() == 0x200d || isMarkedLetter(c);
    });
}

// The cells of a table that show Tamil, each checked to be spoken as what it shows,
// with its reading after it where the table gives one ("கா, kaa").
int tamilCellsSpoken(QTableView *table)
{
    QAccessibleTableInterface *cells =
        QAccessible::queryAccessibleInterface(table)->tableInterface();
    if (!cells)
        return 0;
    int spoken = 0;
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString shown = model->index(row, column).data().toString();
            if (!hasTamil(shown))
                continue;
            const QString name = cells->cellAt(row, column)->text(QAccessible::Name);
            if ((name != shown && !name.startsWith(shown + QStringLiteral(", "))) ||
                !isReadable(name)) {
                qWarning("the cell at %d, %d, %s, is spoken as \"%s\"", row, column,
                         qPrintable(shown), qPrintable(name));
                return 0;
            }
            ++spoken;
        }
    }
    return spoken;
}

void addWindows()
{
    QTest::addColumn<Opener>("openWindow");
    QTest::newRow("title") << &open<Form2>;
    QTest::newRow("main menu") << &open<miradole>;
    QTest::newRow("vowels") << &open<Form3>;
    QTest::newRow("consonants") << &open<Form4>;
    QTest::newRow("vowel test") << &open<Form5>;
    QTest::newRow("consonant test") << &open<Form6>;
    QTest::newRow("combined letters") << &open<CombinedLetterChart>;
    QTest::newRow("series") << &open<SeriesView>;
    QTest::newRow("series drill") << &open<SeriesDrill>;
    QTest::newRow("sentences") << &open<mks>;
    QTest::newRow("fill-in") << &open<fillin>;
    QTest::newRow("story") << &open<storyfrm>;
    QTest::newRow("picture story") << &open<Form1>;
    QTest::newRow("discourse") << &open<discrs>;
    QTest::newRow("progress") << &openAfterAnswers<ProgressWindow>;
    QTest::newRow("review") << &openAfterAnswers<ReviewDrill>;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasAName_data() { addWindows(); }
    void everyControlHasAName();
    void tamilReachesTheScreenReaderAsTamil_data() { addWindows(); }
    void tamilReachesTheScreenReaderAsTamil();
    void eachDogPictureSaysWhatItShows();
};

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(Opener, openWindow);
    CourseFixture course;
    QWidget *window = openWindow();
    QVERIFY(!QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name).isEmpty());

    const QList<Control> controls = controlsOf(window);
    QVERIFY(controls.size() >= 3);
    for (const Control &control : controls) {
        const QString name = control.interface->text(QAccessible::Name).trimmed();
        QVERIFY2(!name.isEmpty(), qPrintable(control.path));
        QVERIFY2(isReadable(name), qPrintable(control.path + QStringLiteral(": ") + name));
        // A picture says that it is one, and what it shows.
        if (control.interface->role() == QAccessible::Graphic)
            QVERIFY2(name.startsWith(QLatin1String("Picture: ")) && name.size() > 20,
                     qPrintable(control.path + QStringLiteral(": ") + name));
    }
}

void AccessibilityTest::tamilReachesTheScreenReaderAsTamil()
{
    QFETCH(Opener, openWindow);
    CourseFixture course;
    QWidget *window = openWindow();

    // What the window shows in Tamil, the screen reader gets as the same text: as the
    // name of a label or button, as the value of a box.
    int tamilControls = 0;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        QString shown;
        QAccessible::Text spoken = QAccessible::Name;
        if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            shown = button->text();
        else if (auto *box = qobject_cast<QPlainTextEdit *>(control))
            shown = box->toPlainText(), spoken = QAccessible::Value;
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            shown = line->text(), spoken = QAccessible::Value;
        if (auto *table = qobject_cast<QTableView *>(control)) {
            tamilControls += tamilCellsSpoken(table);
            continue;
        }
        if (!hasTamil(shown))
            continue;
        ++tamilControls;
        // What is shown, or more around it: "Play ஐ", "ஐ, right first time 1 of 2".
        const QString said = QAccessible::queryAccessibleInterface(control)->text(spoken);
        QVERIFY2(said.contains(shown),
                 qPrintable(control->objectName() + QStringLiteral(": ") + said));
        QVERIFY2(isReadable(shown), qPrintable(control->objectName()));
    }
    // The title, the charts, the tests, the combined letters, the sentence builder,
    // the fill-in, the story, the discourse, the progress and its review all show Tamil; the main
    // menu and the picture story show it only in their pictures.
    const bool picturesOnly = window->objectName() == QLatin1String("miradole") ||
                              window->objectName() == QLatin1String("Form1");
    QCOMPARE(tamilControls > 0, !picturesOnly);
}

void AccessibilityTest::eachDogPictureSaysWhatItShows()
{
    CourseFixture course;
    auto *pictures = Course::show<Form1>();
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(pictures->Picture1);
    QStringList told{picture->text(QAccessible::Name)};
    // "Then?" shows the first picture again, then the other three in turn.
    for (int step = 0; step < 4; ++step) {
        CourseFixture::click(pictures->Command2);
        told << picture->text(QAccessible::Name);
    }
    QCOMPARE(told,
             (QStringList{"Picture: a dog with a bone runs from the meat shop",
                          "Picture: a dog with a bone runs from the meat shop",
                          "Picture: the dog carries the bone across a bridge over a stream",
                          "Picture: on the bridge the dog barks at its reflection, which has a "
                          "bone too",
                          "Picture: the bone has fallen into the water; the dog has nothing"}));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
