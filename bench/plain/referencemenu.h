// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference's main menu: the course's picture under a menu bar with the course's
// commands, named as the course names them. Each command shows its window, made the
// first time it is shown and kept from then on.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

class ReferenceMenu : public QMainWindow
{
    Q_OBJECT

public:
    ReferenceMenu();
    ~ReferenceMenu() override;

private:
    void addCommand(QMenu *menu, const char *name, const QString &text,
                    const std::function<QWidget *()> &make);
    void open(const char *name, const std::function<QWidget *()> &make);

    std::map<QString, QPointer<QWidget>> windows;
};
