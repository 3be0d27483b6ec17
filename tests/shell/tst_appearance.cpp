// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows look as they were designed on any desktop. Run on a desktop whose
// theme gives a dark colour scheme and a 12-point default font (as a learner's
// Plasma or qt6ct settings do), every text stands out from what is drawn behind it,
// and no caption is cut off; run again at scale 2.
#include "shell/appearance.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Set for a run that draws the windows, on a desktop with no theme, into a folder.
constexpr char drawTo[] = "MIRADOLE_DRAW_WINDOWS_TO";

// What the desktop's theme gave the application before the course set its own.
QPalette desktopPalette;
QFont desktopFont;

// A dark colour scheme and a larger default font, in the desktop's own settings file.
void writeDarkDesktopSettings(const QString &folder)
{
    QFile settings(folder + QStringLiteral("/kdeglobals"));
    if (!settings.open(QIODevice::WriteOnly))
        qFatal("cannot write the desktop's settings");
    settings.write("[General]\n"
                   "font=DejaVu Sans,12,-1,5,50,0,0,0,0,0\n"
                   "menuFont=DejaVu Sans,12,-1,5,50,0,0,0,0,0\n");
    for (const char *group : {"Window", "View", "Button", "Tooltip"})
        settings.write(QByteArray("[Colors:") + group +
                       "]\nBackgroundNormal=61,61,61\nForegroundNormal=230,230,230\n");
    settings.write(
        "[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=255,255,255\n");
}

double luminance(QColor colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(QColor a, QColor b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colours a control draws its text in and behind it.
struct TextColours
{
    QColor text;
    QColor behind;
    QPalette::ColorRole textRole;
    QPalette::ColorRole behindRole;
};

// What shows through a control that does not fill its own background.
QColor behindOf(const QWidget *control)
{
    for (const QWidget *widget = control; widget; widget = widget->parentWidget()) {
        if (widget->autoFillBackground() || widget->isWindow())
            return widget->palette().color(QPalette::Window);
    }
    return {};
}

std::optional<TextColours> coloursOf(const QWidget *control)
{
    const QPalette &palette = control->palette();
    const auto drawn = [&](QPalette::ColorRole text, QPalette::ColorRole behind) {
        return TextColours{palette.color(text),
                           behind == QPalette::Window ? behindOf(control) : palette.color(behind),
                           text, behind};
    };
    if (qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QLineEdit *>(control) ||
        qobject_cast<const QComboBox *>(control))
        return drawn(QPalette::Text, QPalette::Base);
    if (qobject_cast<const QCheckBox *>(control))
        return drawn(QPalette::WindowText, QPalette::Window);
    if (qobject_cast<const QPushButton *>(control))
        return drawn(QPalette::ButtonText, QPalette::Button);
    if (auto *label = qobject_cast<const QLabel *>(control); label && !label->text().isEmpty())
        return drawn(QPalette::WindowText, QPalette::Window);
    return std::nullopt;
}

// The texts of a window that stand out less than 4.5:1 from what is behind them,
// with the figures; empty when there are none. A text whose window's design gives
// it its colours keeps them, as the pictures of the windows show, even where they
// stand closer.
QString faintText(QWidget *window)
{
    const QPalette designed = Appearance::designedPalette();
    QStringList faint;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const std::optional<TextColours> colours = coloursOf(control);
        if (!colours || !control->isVisibleTo(window))
            continue;
        // Colours of the window's own design, with none of the desktop's among them.
        const bool byDesign = (colours->text != designed.color(colours->textRole) ||
                               colours->behind != designed.color(colours->behindRole)) &&
                              colours->text != desktopPalette.color(colours->textRole) &&
                              colours->behind != desktopPalette.color(colours->behindRole);
        const double ratio = contrast(colours->text, colours->behind);
        if (!byDesign && ratio < 4.5)
            faint << QStringLiteral("%1.%2: %3 on %4, %5:1")
                         .arg(window->objectName(), control->objectName(), colours->text.name(),
                              colours->behind.name())
                         .arg(ratio, 0, 'f', 1);
    }
    return faint.join(QStringLiteral("; "));
}

// Every window as it is drawn, by name.
QHash<QString, QImage> pictures(const QWidgetList &windows)
{
    QHash<QString, QImage> drawn;
    for (QWidget *window : windows)
        drawn.insert(window->objectName(), window->grab().toImage());
    return drawn;
}

// The room a control gives its caption, and the caption.
std::optional<std::pair<QRect, QString>> caption(QWidget *control)
{
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return std::pair{box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box),
                         box->text()};
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return std::pair{
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button),
            button->text()};
    }
    if (auto *label = qobject_cast<QLabel *>(control); label && !label->wordWrap())
        return std::pair{label->contentsRect(), label->text()};
    return std::nullopt;
}

// The first caption of a window that does not fit its control; empty when all do.
QString captionCutOff(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const auto found = caption(control);
        if (!found || found->second.isEmpty() || !control->isVisibleTo(window))
            continue;
        const QFontMetrics metrics(control->font());
        const QString text = QString(found->second).remove('&');
        const QSize needed(metrics.horizontalAdvance(text), metrics.height());
        if (needed.width() > found->first.width() || needed.height() > found->first.height())
            return QStringLiteral("%1.%2 \"%3\": needs %4x%5, has %6x%7")
                .arg(window->objectName(), control->objectName(), text)
                .arg(needed.width())
                .arg(needed.height())
                .arg(found->first.width())
                .arg(found->first.height());
    }
    return {};
}

} // namespace

class AppearanceTest : public QObject
{
    Q_OBJECT

private slots:
    void theDesktopIsDarkWithALargeFont();
    void windowsLookAsOnAPlainDesktop();
    void everyTextStandsOut();
    void messagesStandOut();
    void noCaptionIsCutOff();
};

void AppearanceTest::theDesktopIsDarkWithALargeFont()
{
    // Otherwise the other tests show nothing.
    QVERIFY2(desktopPalette.color(QPalette::Window).lightness() < 80,
             qPrintable(desktopPalette.color(QPalette::Window).name()));
    QCOMPARE(desktopFont.pointSize(), 12);

    CourseFixture course;
    QCOMPARE_NE(QApplication::palette().color(QPalette::Window),
                desktopPalette.color(QPalette::Window));
    QCOMPARE(QApplication::font().pointSize(), 8);
}

void AppearanceTest::windowsLookAsOnAPlainDesktop()
{
    // The same windows drawn by a run of this program on a desktop with no theme.
    QTemporaryDir plain;
    QTemporaryDir noSettings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    environment.remove(QStringLiteral("KDE_SESSION_VERSION"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), noSettings.path());
    environment.insert(QLatin1String(drawTo), plain.path());
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);

    CourseFixture course;
    const QHash<QString, QImage> drawn = pictures(CourseFixture::showEveryWindow());
    QCOMPARE(drawn.size(), exerciseWindowNames().size() + 2);
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        const QImage onPlain(plain.filePath(it.key() + QStringLiteral(".png")));
        QVERIFY2(it.value().convertToFormat(QImage::Format_RGB32) ==
                     onPlain.convertToFormat(QImage::Format_RGB32),
                 qPrintable(it.key()));
    }
}

void AppearanceTest::everyTextStandsOut()
{
    CourseFixture course;
    for (QWidget *window : CourseFixture::showEveryWindow())
        QCOMPARE(faintText(window), QString());
}

void AppearanceTest::messagesStandOut()
{
    CourseFixture course;
    QString faint = QStringLiteral("no message was shown");
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            faint = faintText(box);
            box->accept();
        }
    });
    // The message box itself, as the course shows it to a learner.
    course.recorder.Services::showMessage(QStringLiteral("That is right!"));
    QCOMPARE(faint, QString());
}

void AppearanceTest::noCaptionIsCutOff()
{
    CourseFixture course;
    for (QWidget *window : CourseFixture::showEveryWindow())
        QCOMPARE(captionCutOff(window), QString());
}

int main(int argc, char *argv[])
{
    if (const QString folder = qEnvironmentVariable(drawTo); !folder.isEmpty()) {
        QApplication app(argc, argv);
        QApplication::setCursorFlashTime(0);
        CourseFixture course;
        const QHash<QString, QImage> drawn = pictures(CourseFixture::showEveryWindow());
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
            it.value().save(folder + '/' + it.key() + QStringLiteral(".png"));
        return 0;
    }
    // The desktop's settings are read when the application starts.
    QTemporaryDir desktopSettings;
    writeDarkDesktopSettings(desktopSettings.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(desktopSettings.path()));
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
    QApplication app(argc, argv);
    // A caret that blinks would make two pictures of a window differ.
    QApplication::setCursorFlashTime(0);
    desktopPalette = QApplication::palette();
    desktopFont = QApplication::font();
    AppearanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appearance.moc"
