#include "letterlabel.h"

#include "shell/appearance.h"
#include "shell/clickablelabel.h"
#include "shell/tamilcodec.h"
#include "shell/twips.h"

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
    // The Tamil face draws its letters taller, and some wider, than the boxes were
    // designed for. A box grows right and down as far as its letter needs, keeping
    // its place, so that no letter is cut off; the rows leave room for this.
    label->resize(label->size().expandedTo(label->sizeHint()));
}
