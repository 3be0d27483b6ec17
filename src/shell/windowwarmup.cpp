#include "windowwarmup.h"

#include "twips.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

namespace Windows {

namespace {

// The side of the square scratch image a window is painted into, piece by piece.
constexpr int pieceSide = 128;

} // namespace

void warmUp(QWidget *window)
{
    // A text layout shapes its text again at every paint unless it keeps the
    // result: the text the boxes start with keeps it. (A line the learner edits
    // later is laid out anew, and shaped when drawn, as usual.)
    for (const QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>()) {
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
    }
    // The window system's side of the window too, short of putting it on the screen,
    // made where the window opens: a window without a place of its own opens in the
    // middle of the screen. Moved there only at its showing, the window would have
    // the window system report its place anew, round trips in every first showing.
    if (!window->testAttribute(Qt::WA_Moved))
        Twips::placeInCentre(window);
    window->winId();
    // Painting the window once loads the fonts and draws the glyphs its first showing
    // needs. It is painted piece by piece into one small scratch image: its pixel
    // buffer is made at its showing, as an empty window's is, rather than held from
    // now on, and a scratch image of the whole window would be left in the heap
    // once freed, where a small one is reused.
    QImage scratch(pieceSide, pieceSide, QImage::Format_RGB32);
    for (int top = 0; top < window->height(); top += pieceSide) {
        for (int left = 0; left < window->width(); left += pieceSide)
            window->render(&scratch, QPoint(), QRegion(left, top, pieceSide, pieceSide));
    }
    // The pointer's shapes over the controls, such as the text cursor over a text
    // box, are read from the desktop's cursor theme the first time each is used.
    QWindow *handle = window->windowHandle();
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (control->testAttribute(Qt::WA_SetCursor))
            handle->setCursor(control->cursor());
    }
    handle->unsetCursor();
}

} // namespace Windows
