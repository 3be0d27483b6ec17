// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main menu window: a menu bar that leads to every exercise of the three
// levels, and a picture that plays a happy sound when clicked. While minimized it
// sprinkles coloured dots over its own minimized image.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

class ClickableLabel;
class QAction;

class miradole : public QMainWindow
{
    Q_OBJECT

public:
    explicit miradole(QWidget *parent = nullptr);
    // Run by the course the first time the window is shown.
    void load();

    // The colour of a dot for a uniform random number r in [0, 1): one of the
    // first fifteen colours of the 16-colour palette, never bright white.
    static QColor dotColour(double r);

    bool animating() const { return animation.isActive(); }

    ClickableLabel *Picture1;
    QAction *sayvowel;
    QAction *tes;
    QAction *consonant;
    QAction *ctest;
    QAction *combined;
    QAction *makes;
    QAction *Adjectives;
    QAction *read;
    QAction *discourse;
    QAction *progress;
    QAction *review;
    QAction *quits;
    QAction *help;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void sayHappy();
    static void showHelp();
    void animateMinimized();
    void drawDot();

    QTimer animation;
    QPixmap minimizedImage;
};
