// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The title window: the course's name in English and Tamil, its makers and icon,
// and "Continue", which leads on to the main menu.
#pragma once

#include <QWidget>

class ClickableLabel;
class QLabel;
class QPushButton;

class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);
    // Run by the course the first time the window is shown.
    void load();

    QLabel *Picture1;
    QLabel *Label4;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *Command1;

signals:
    // The learner goes on; the title window is never shown again.
    void continued();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void goOn();
};
