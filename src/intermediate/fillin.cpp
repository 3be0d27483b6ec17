// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fillin.h"

#include "data/tamilcodec.h"
#include "shell/appearance.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/pictures.h"
#include "shell/progress.h"
#include "shell/screenfit.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>

namespace {

// A control's name, and its place and size in twips.
struct Control
{
    const char *name;
    QRect twips;
};

// The text, Tamil as glyph codes, read by position in four lines: Label1, blank Text1,
// Label3; blank Text2, Label2; blank Text3, Label4; blank Text4, Label5.
const struct TextLabel
{
    QLabel *fillin::*control;
    Control design;
    const char *codes;
} textLabels[] = {
    {&fillin::Label1, {"Label1", {120, 840, 2535, 375}}, "cd c6 a1 de 20 c9 a5 c1 d5"},
    {&fillin::Label3,
     {"Label3", {5280, 720, 3495, 495}},
     "bd d5 dc a1 de a3 2e 20 b6 a4 bd d4 a2 bb d5"},
    {&fillin::Label2,
     {"Label2", {2760, 1440, 4695, 495}},
     "bd d5 dc a1 b4 d4 e2 2e 20 bc d4 a8 20 bb d5 c6 e5 a3"},
    {&fillin::Label4,
     {"Label4", {2400, 2040, 5535, 375}},
     "c9 a5 c1 d5 20 b6 d4 a4 bd d5 e0 d8 c2 a8 2e 20 b6 d5 c1 20 bc d4 aa"},
    {&fillin::Label5,
     {"Label5", {2520, 2640, 3495, 495}},
     "b4 d4 a4 bd d5 20 de dc a4 d8 bd a8 2e"},
};

const struct Blank
{
    QLineEdit *fillin::*control;
    Control design;
} blanks[] = {
    {&fillin::Text1, {"Text1", {2640, 1200, 2295, 225}}},
    {&fillin::Text2, {"Text2", {360, 1680, 2295, 225}}},
    {&fillin::Text3, {"Text3", {120, 2400, 2295, 225}}},
    {&fillin::Text4, {"Text4", {240, 3120, 2295, 225}}},
};

const QString blankText(35, u'-');

// The modifiers to drag, and where they start; for a screen reader, the word each
// shows (glyph codes) and what it means.
const struct Picture
{
    QLabel *fillin::*control;
    Control design;
    const char *bitmap;
    const char *wordCodes;
    const char *meaning;
} pictures[] = {
    {&fillin::Picture1,
     {"Picture1", {240, 3720, 1695, 495}},
     "c:\\tamildir\\konjcam.bmp",
     "d7 b4 d4 b8 d3 b6 a3",
     "a little"},
    {&fillin::Picture2,
     {"Picture2", {2640, 3840, 2175, 495}},
     "c:\\tamildir\\konjam2.bmp",
     "d7 b4 d4 b8 d3 b6 a3",
     "a little, on a green tile"},
    {&fillin::Picture3,
     {"Picture3", {360, 4440, 1575, 495}},
     "c:\\tamildir\\niraiya.bmp",
     "bc d5 d9 c5 bf",
     "a lot"},
    {&fillin::Picture4,
     {"Picture4", {2640, 4440, 1335, 495}},
     "c:\\tamildir\\romba.bmp",
     "d7 c0 d4 a3 bd",
     "very"},
};

// "Check" counts a bound as inside its range.
struct Range
{
    int low;
    int high;
    constexpr bool holds(int value) const { return low <= value && value <= high; }
};

// konjam2 belongs in the blank of the second line: from this column and these rows
// it snaps in; anywhere out of the column it goes back near its start with a ding.
constexpr Range konjamColumn{300, 855};
constexpr Range konjamRows{1350, 1680};
constexpr QPoint konjamInBlank(210, 1380);
constexpr QPoint konjamStart(2580, 3750);

// romba and niraiya go back near their starts, quietly, when they lie on the lower blanks.
const struct SendBack
{
    QLabel *fillin::*control;
    Range left;
    Range top;
    QPoint start;
} sendBacks[] = {
    {&fillin::Picture4, {0, 2225}, {2000, 4080}, {2475, 4470}},
    {&fillin::Picture3, {0, 2225}, {2000, 3080}, {255, 4440}},
};

void place(QWidget *control, const Control &design)
{
    control->setObjectName(QLatin1String(design.name));
    Twips::place(control, design.twips.left(), design.twips.top(), design.twips.width(),
                 design.twips.height());
}

// The window works on the pictures' places in twips, exactly as the drops and "Check"
// compute them, and shows each picture at the nearest whole pixel. A pointer position
// arrives in pixels, 15 twips each (fractional on a scaled screen), and counts as the
// nearest whole twip: a press at pixel 7 inside a picture is 105 twips from its edge.
QPoint toTwips(QPointF pixels)
{
    return {qRound(pixels.x() * Twips::perPixel), qRound(pixels.y() * Twips::perPixel)};
}

} // namespace

fillin::fillin(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("fillin"));
    setWindowTitle(QStringLiteral("Fill in the blanks with suitable modifier."));
    Appearance::setBackground(this, QColor(255, 255, 255));

    for (const TextLabel &row : textLabels) {
        auto *label = new QLabel(Tamil::toUnicode(Tamil::codes(row.codes)), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(Fonts::tamilOnly(18, true));
        Appearance::setTextColour(label, QColor(128, 0, 128));
        place(label, row.design);
        Fonts::fit(label, label->text());
        this->*row.control = label;
    }

    // The learner may type into the blanks; nothing reads them.
    for (const Blank &row : blanks) {
        auto *blank = new QLineEdit(blankText, this);
        blank->setFrame(false);
        blank->setAccessibleName(QStringLiteral("Blank %1").arg(&row - blanks + 1));
        place(blank, row.design);
        this->*row.control = blank;
    }

    Command1 = Controls::button(this, {}, QStringLiteral("Check"));
    place(Command1, {"Command1", {7440, 2880, 735, 495}});
    Command2 = Controls::button(this, {}, QStringLiteral("Quit"));
    place(Command2, {"Command2", {6960, 4800, 975, 375}});

    // The pictures lie above the text, so one dropped on a blank covers it.
    for (const Picture &row : pictures) {
        auto *picture = new QLabel(this);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setAccessibleName(
            QStringLiteral("Picture: the word %1 (%2)")
                .arg(Tamil::toUnicode(Tamil::codes(row.wordCodes)), QLatin1String(row.meaning)));
        place(picture, row.design);
        places.insert(picture, row.design.twips.topLeft());
        picture->installEventFilter(this);
        this->*row.control = picture;
    }

    Controls::tabOrder({Command1, Text1, Text2, Text3, Text4, Command2});

    connect(Command1, &QPushButton::clicked, this, &fillin::check);
    connect(Command2, &QPushButton::clicked, this, &fillin::quit);

    Twips::sizeWindow(this, 8790, 5475);

    // Drawn over everything while a picture is dragged; it never takes the pointer.
    outline = new QRubberBand(QRubberBand::Rectangle, this);
    outline->setObjectName(QStringLiteral("dragOutline"));
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline->hide();
}

void fillin::loadContent()
{
    for (const Picture &row : pictures) {
        if (!ShowContentPicture(this->*row.control, QLatin1String(row.bitmap)))
            return; // the course is ending
    }
}

QPoint fillin::placeOf(const QLabel *picture) const
{
    return places.value(picture);
}

// The drag runs inside the window: the picture pressed keeps the pointer (Qt holds
// it for the pressed button, even outside the window) until the button is released,
// so no other control gets mouse input meanwhile.
bool fillin::eventFilter(QObject *watched, QEvent *event)
{
    // Only the pictures are watched.
    auto *picture = static_cast<QLabel *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        grabPicture(picture, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        dragPicture(picture, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        releasePicture(picture, static_cast<QMouseEvent *>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void fillin::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another window took over mid-drag, so the release may never come here: the
    // picture stays where it was.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        cancelDrag();
}

void fillin::grabPicture(QLabel *picture, const QMouseEvent *event)
{
    // Any button starts a drag; a further button pressed during one changes nothing.
    if (event->buttons() != event->button())
        return;
    const QPoint grab = toTwips(event->position());
    grabX = qint16(grab.x());
    grabY = qint16(grab.y());
    dragged = picture;
    dragButton = event->button();
    pressedAt = event->position();
    outline->setGeometry(picture->geometry());
    outline->raise();
    outline->show();
}

void fillin::dragPicture(QLabel *picture, const QMouseEvent *event)
{
    if (picture != dragged)
        return;
    // The outline keeps the pressed point of the picture under the pointer.
    outline->move((picture->mapTo(this, event->position()) - pressedAt).toPoint());
}

void fillin::releasePicture(QLabel *picture, const QMouseEvent *event)
{
    if (picture != dragged || event->button() != dragButton)
        return;
    cancelDrag();
    drop(picture, picture->mapTo(this, event->position()));
}

void fillin::cancelDrag()
{
    dragged = nullptr;
    outline->hide();
}

// Places the picture so that the point of it that was pressed lies under the pointer
// (window pixels), reckoning in twips from what the pointer is over.
void fillin::drop(QLabel *picture, QPointF pointer)
{
    const QPoint spot = pointer.toPoint();
    if (!rect().contains(spot))
        return;
    const QPoint grab(grabX, grabY);
    QWidget *target = childAt(spot);
    if (!target) {
        movePicture(picture, toTwips(pointer + ScreenFit::scrolled(this)) - grab);
    } else if (places.contains(target)) {
        // A picture counts the pointer from its own corner (itself included, so a
        // picture released over its old place moves by as much as the pointer did).
        movePicture(picture, places.value(target) + toTwips(target->mapFrom(this, pointer)) - grab);
    }
    // A label, a blank or a button takes no drop: the picture stays where it was.
}

void fillin::movePicture(QLabel *picture, QPoint twips)
{
    places.insert(picture, twips);
    picture->move(QPoint(Twips::toPixels(twips.x()), Twips::toPixels(twips.y())) -
                  ScreenFit::scrolled(this));
}

void fillin::check()
{
    const QPoint konjam = placeOf(Picture2);
    // Its place in the blank lies left of the column that leads there: once snapped
    // in, it stays in.
    if (konjamColumn.holds(konjam.x()) || konjam == konjamInBlank) {
        if (konjamRows.holds(konjam.y()))
            movePicture(Picture2, konjamInBlank);
    } else {
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\ding.wav"));
        movePicture(Picture2, konjamStart);
    }

    for (const SendBack &rule : sendBacks) {
        QLabel *picture = this->*rule.control;
        const QPoint place = placeOf(picture);
        if (rule.left.holds(place.x()) && rule.top.holds(place.y()))
            movePicture(picture, rule.start);
    }

    // Right when the picture that fills the blank is left in it.
    Progress::Event checked;
    checked.exercise = objectName();
    checked.expected = Picture2->objectName();
    checked.right = placeOf(Picture2) == konjamInBlank;
    Progress::record(checked);
}

void fillin::quit()
{
    leave(Next::MainMenu);
}
