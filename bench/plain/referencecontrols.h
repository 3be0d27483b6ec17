// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the reference's windows share: where their pictures are, the installed fonts
// their texts are drawn in, and the few kinds of control they are built from, each
// set up the plain Qt way.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace Reference {

// The folder of the course's pictures and recordings; set once at start.
void setContentFolder(const QString &folder);
QString contentFile(const QString &name);

// The families the course draws its texts in on Debian: its Tamil face, its Latin
// sans serif and, widened, its serif.
QFont tamilFont(qreal points, bool bold);
QFont sansFont(qreal points, bool bold);
QFont wideSerifFont(qreal points, bool bold);

// A control's or window's background, filled, and the colour of its text.
void setBackground(QWidget *widget, QColor colour);
void setTextColour(QWidget *widget, QColor colour);

// A label of text at the top left of its box.
QLabel *label(QWidget *window, const QRect &geometry, const QString &text);

// A label showing a picture of the content folder at its top left corner.
QLabel *picture(QWidget *window, const QRect &geometry, const QString &file);

// A button that Enter presses while it has the focus.
QPushButton *button(QWidget *window, const QRect &geometry, const QString &text);

// A text box that wraps its text, with a vertical scroll bar.
QPlainTextEdit *textBox(QWidget *window, const QRect &geometry, const QString &text,
                        const QFont &font, QColor colour);

// Makes a text box one to read, select and copy from, but not to change.
void makeReadOnly(QPlainTextEdit *box);

// Names, captions and sizes a window, gives it the course icon and moves it to the
// middle of the screen, where the course opens its windows.
void setUpWindow(QWidget *window, const char *name, const QString &title, QSize size);

} // namespace Reference
