// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A button that is one Tamil letter, large, with a caption (its reading) beneath it
// or none. Its text, which a screen reader says, is whatever the letter stands for,
// such as "கா, kaa". Tiles that stand together share one baseline and height,
// measured from every letter they may show, so that a row reads as a line of text
// and no letter is cut off. Space and Enter press it, as a click does.
#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QStringList>
#include <QTextLayout>
#include <memory>

class LetterTile : public QAbstractButton
{
    Q_OBJECT

public:
    // The room that a set of letters takes in a font, above and below the baseline
    // and across, each the most that one of them takes. Tiles given no room across
    // are each as wide as their own letter.
    struct Room
    {
        qreal above = 0;
        qreal below = 0;
        qreal across = 0;
    };
    static Room roomFor(const QStringList &letters, const QFont &font);

    LetterTile(const QString &letter, const QString &caption, const QFont &letterFont,
               const Room &room, QWidget *parent);

    QString letter() const { return shown; }
    QString caption() const { return underneath; }
    QFont letterFont() const { return layout->font(); }
    // The glyphs the letter is drawn with, placed as drawn in the tile.
    QList<QGlyphRun> glyphs() const;
    // Where the letter's ink stands in the tile.
    QRectF letterInk() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Where the layout's top left goes so that the letter stands on the shared
    // baseline, its ink in the middle of the tile.
    QPointF letterPosition() const;
    int margin() const;

    const QString shown;
    const QString underneath;
    const Room room;
    std::unique_ptr<QTextLayout> layout;
};
