// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of control the course's windows are built from, each made the same
// way everywhere: named (object name) as the window's design names it, owned by
// the window, and set up the way a learner expects that kind of control to work.
#pragma once

#include <QColor>
#include <QString>
#include <initializer_list>
#include <utility>

class QFont;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace Controls {

// A command button; Enter presses it when it has the focus, as Space does.
QPushButton *button(QWidget *window, const QString &name, const QString &caption);

// A label of plain text, at the top left of its box.
QLabel *label(QWidget *window, const QString &name, const QString &text);

// A one-line text box.
QLineEdit *lineBox(QWidget *window, const QString &name);

// A multi-line text box that wraps at its width, with a vertical scroll bar; Tab
// moves on to the next control. A paste with nothing on the clipboard does nothing.
QPlainTextEdit *textBox(QWidget *window, const QString &name, const QFont &font, QColor colour);

// A check box; Enter ticks it, as Space does.
QCheckBox *checkBox(QWidget *window, const QString &name, const QString &caption);

// A drop-down list with an edit field that acts only when the learner picks an
// item: typed text is never taken as a pick, completed or added to the list.
QComboBox *pickList(QWidget *window, const QString &name);

// Tab runs through the controls in this order; the first has the focus when the
// window opens.
void tabOrder(std::initializer_list<QWidget *> controls);

// What a screen reader calls each control, where its caption does not say it.
void speakAs(std::initializer_list<std::pair<QWidget *, const char *>> names);

} // namespace Controls

// The learner can still place the caret, select, scroll and copy, but not change the text.
void MakeReadOnly(QPlainTextEdit *box);
void MakeReadOnly(QLineEdit *box);
