// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecontrols.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace Reference {

namespace {

// One folder for the whole program. The static inside the function is built on first use, so no
// other file's start-up order matters. It is empty until setContentFolder runs, so that has to
// come before the first window or picture is made.
QString &folder()
{
    static QString content;
    return content;
}

// The size is a real number because the windows use fractions of a point, such as 14.4.
QFont fontOf(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

void setContentFolder(const QString &content)
{
    folder() = content;
}

QString contentFile(const QString &name)
{
    // Only joins the names: whether the file exists is left to whoever opens it.
    return QDir(folder()).filePath(name);
}

QFont tamilFont(qreal points, bool bold)
{
    return fontOf(QStringLiteral("Noto Sans Tamil"), points, bold);
}

QFont sansFont(qreal points, bool bold)
{
    return fontOf(QStringLiteral("Liberation Sans"), points, bold);
}

QFont wideSerifFont(qreal points, bool bold)
{
    QFont font = fontOf(QStringLiteral("DejaVu Serif"), points, bold);
    font.setStretch(QFont::Expanded);
    return font;
}

void setBackground(QWidget *widget, QColor colour)
{
    QPalette palette = widget->palette();
    // Buttons paint their face from the Button role. Other widgets use Window or, for text fields,
    // Base, and a plain label paints no background at all unless autoFillBackground is on.
    if (qobject_cast<QPushButton *>(widget)) {
        palette.setColor(QPalette::Button, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Base, colour);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, QColor colour)
{
    // Works on a copy of the palette, so colours set before stay as they are. Setting all three
    // text roles lets one call serve labels, text fields and buttons.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *label(QWidget *window, const QRect &geometry, const QString &text)
{
    auto *label = new QLabel(text, window);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

QLabel *picture(QWidget *window, const QRect &geometry, const QString &file)
{
    QLabel *shown = label(window, geometry, QString());
    // A file that cannot be loaded gives a null pixmap, and the label stays empty.
    shown->setPixmap(QPixmap(contentFile(file)));
    return shown;
}

QPushButton *button(QWidget *window, const QRect &geometry, const QString &text)
{
    auto *button = new QPushButton(text, window);
    // Outside a QDialog this is off by default, and a focused button would answer only to Space.
    button->setAutoDefault(true);
    button->setGeometry(geometry);
    return button;
}

QPlainTextEdit *textBox(QWidget *window, const QRect &geometry, const QString &text,
                        const QFont &font, QColor colour)
{
    auto *box = new QPlainTextEdit(text, window);
    box->setFont(font);
    setTextColour(box, colour);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab into the text.
    box->setTabChangesFocus(true);
    box->setGeometry(geometry);
    return box;
}

void makeReadOnly(QPlainTextEdit *box)
{
    box->setReadOnly(true);
    // setReadOnly sets these flags itself, so they have to be given after it to keep selection by
    // keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void setUpWindow(QWidget *window, const char *name, const QString &title, QSize size)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(title);
    window->setWindowIcon(QIcon(contentFile(QStringLiteral("tamil.ico"))));
    window->resize(size);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Needs the size set above. A 491 by 290 window has its centre at (245, 144); on a 1920 by
    // 1080 screen centred at (959, 539) it moves to (714, 395).
    window->move(screen.center() - window->rect().center());
}

} // namespace Reference
