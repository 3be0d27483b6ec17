// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The letter labels of the recognition tests: one Tamil letter each, in the Tamil
// display face, standing on the window's own colour and answering a click.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QList>

class ClickableLabel;
class QLabel;
class QWidget;

struct LetterLook
{
    QFont font;
    QColor text;
    QColor background;
};

// An empty letter label at its designed place, in twips.
ClickableLabel *makeLetterLabel(QWidget *window, const char *name, const LetterLook &look, int left,
                                int top, int width, int height);

// Shows a letter, given as glyph codes, and makes room for it where needed.
void showLetter(QLabel *label, QByteArrayView glyphCodes);

// Shows the labels' letters, each as showLetter does. The labels come row by row,
// each row left to right: a letter that grows into the place of the next one in
// its row moves that one, and with it the rest of the row, to the right, keeping
// the gap the row was designed with.
void showLetters(const QList<ClickableLabel *> &labels, const QList<QByteArray> &glyphCodes);
