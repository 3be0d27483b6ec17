#include "windowwarmup.h"

#include <QBackingStore>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

namespace Windows {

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
    // and the window's pixel buffer: painting the window into it once now means
    // its first showing paints into memory that is already there, where a new
    // buffer costs a page fault for every 4 KB of it.
    window->winId();
    QBackingStore *store = window->backingStore();
    store->resize(window->size());
    store->beginPaint(window->rect());
    window->render(store->paintDevice());
    store->endPaint();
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
