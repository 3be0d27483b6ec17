// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "appearance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Controls {

namespace {

template <typename Control> Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

// A check box that Enter ticks as Space does, like the course's buttons.
class CheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QCheckBox::keyPressEvent(event);
    }
};

// A text box that pastes (Ctrl+V, Shift+Insert, the middle button) and takes drops
// safely. The toolkit's own insertion looks at the first format of what it is
// given without asking whether there is one; a desktop clipboard that no program
// owns, as after login, answers with no formats at all, and the paste crashed.
class TextBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        if (source && !source->formats().isEmpty())
            QPlainTextEdit::insertFromMimeData(source);
    }
};

} // namespace

QPushButton *button(QWidget *window, const QString &name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, window), name);
    button->setAutoDefault(true);
    return button;
}

QLabel *label(QWidget *window, const QString &name, const QString &text)
{
    auto *label = named(new QLabel(text, window), name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit *lineBox(QWidget *window, const QString &name)
{
    return named(new QLineEdit(window), name);
}

QPlainTextEdit *textBox(QWidget *window, const QString &name, const QFont &font, QColor colour)
{
    auto *box = named(new TextBox(window), name);
    box->setFont(font);
    Appearance::setTextColour(box, colour);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setTabChangesFocus(true);
    return box;
}

QCheckBox *checkBox(QWidget *window, const QString &name, const QString &caption)
{
    return named(new CheckBox(caption, window), name);
}

QComboBox *pickList(QWidget *window, const QString &name)
{
    auto *list = named(new QComboBox(window), name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    // The combo box takes Enter in its edit field, or leaving the field, as picking
    // the item that the typed text names; cut that wiring so only a real pick acts.
    QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
    QObject::disconnect(list->lineEdit(), &QLineEdit::returnPressed, list, nullptr);
    return list;
}

} // namespace Controls

void Controls::tabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    if (controls.size() > 0)
        (*controls.begin())->setFocus();
}

void Controls::speakAs(std::initializer_list<std::pair<QWidget *, const char *>> names)
{
    for (const auto &[control, name] : names)
        control->setAccessibleName(QLatin1String(name));
}

void MakeReadOnly(QPlainTextEdit *box)
{
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MakeReadOnly(QLineEdit *box)
{
    box->setReadOnly(true);
}
