// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letterlabel.h"

#include "data/tamilcodec.h"
#include "shell/appearance.h"
#include "shell/clickablelabel.h"
#include "shell/twips.h"

#include <algorithm>
#include <vector>

ClickableLabel *makeLetterLabel(QWidget *window, const char *name, const LetterLook &look, int left,
                                int top, int width, int height)
{
    auto *label = new ClickableLabel(window);
    label->setObjectName(QLatin1String(name));
    label->setFont(look.font);
    Appearance::setTextColour(label, look.text);
    Appearance::setBackground(label, look.background);
    Twips::place(label, left, top, width, height);
    return label;
}

void showLetter(QLabel *label, QByteArrayView glyphCodes)
{
    label->setText(Tamil::toUnicode(glyphCodes));
    // The letters are drawn taller, and some wider, than the boxes were designed
    // for. A box grows right and down as far as its letter needs, keeping its
    // place, so that no letter is cut off; the rows leave room below, and
    // showLetters makes room to the right.
    label->resize(label->size().expandedTo(label->sizeHint()));
}

void showLetters(const QList<ClickableLabel *> &labels, const QList<QByteArray> &glyphCodes)
{
    const auto sameRow = [&](qsizetype i) { return labels[i]->y() == labels[i - 1]->y(); };
    std::vector<int> designedGap(size_t(labels.size()));
    for (qsizetype i = 1; i < labels.size(); ++i)
        designedGap[size_t(i)] = labels[i]->x() - labels[i - 1]->geometry().right() - 1;
    for (qsizetype i = 0; i < labels.size(); ++i)
        showLetter(labels[i], glyphCodes[i]);
    for (qsizetype i = 1; i < labels.size(); ++i) {
        if (!sameRow(i))
            continue;
        const int after = labels[i - 1]->geometry().right() + 1 + designedGap[size_t(i)];
        labels[i]->move(std::max(labels[i]->x(), after), labels[i]->y());
    }
}
