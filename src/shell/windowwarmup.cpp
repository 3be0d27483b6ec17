#include "windowwarmup.h"

#include <QApplication>
#include <QImage>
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
    const qreal ratio = qApp->devicePixelRatio();
    QImage image(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    window->render(&image);

    // The window system's side of the window too, short of putting it on the screen.
    window->winId();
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
