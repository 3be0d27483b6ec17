// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenfit.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

namespace ScreenFit {

namespace {

class Scroller : public QObject
{
public:
    explicit Scroller(QWidget *window)
        : QObject(window), window(window), content(window->size()),
          horizontal(new QScrollBar(Qt::Horizontal, window)),
          vertical(new QScrollBar(Qt::Vertical, window))
    {
        setObjectName(QStringLiteral("ScreenFit"));
        for (QScrollBar *bar : {horizontal, vertical}) {
            bar->setObjectName(bar == vertical ? QStringLiteral("VerticalScroll")
                                               : QStringLiteral("HorizontalScroll"));
            bar->setFocusPolicy(Qt::NoFocus);
            bar->hide();
            connect(bar, &QScrollBar::valueChanged, this, &Scroller::scrollTo);
        }
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Scroller::bringIntoView);
    }

    static Scroller *of(const QWidget *window)
    {
        return window->findChild<Scroller *>(QStringLiteral("ScreenFit"),
                                             Qt::FindDirectChildrenOnly);
    }

    QWidget *const window;
    const QSize content; // the window's designed size
    QScrollBar *const horizontal;
    QScrollBar *const vertical;
    QPoint offset;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window)
            return false;
        if (event->type() == QEvent::Resize)
            placeBars();
        if (event->type() == QEvent::Wheel && vertical->isVisible()) {
            // A wheel turned over the window's background, or over a control that
            // takes no wheel, scrolls the window.
            const int notches = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
            vertical->setValue(vertical->value() - notches * vertical->singleStep() * 3);
            return true;
        }
        return false;
    }

private:
    void placeBars()
    {
        const int extent =
            window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        QSize view = window->size();
        bool across = content.width() > view.width();
        const bool down = content.height() > view.height() - (across ? extent : 0);
        across = content.width() > view.width() - (down ? extent : 0);
        view -= QSize(down ? extent : 0, across ? extent : 0);

        horizontal->setGeometry(0, view.height(), view.width(), extent);
        horizontal->setRange(0, across ? content.width() - view.width() : 0);
        horizontal->setPageStep(view.width());
        horizontal->setSingleStep(20);
        horizontal->setVisible(across);
        vertical->setGeometry(view.width(), 0, extent, view.height());
        vertical->setRange(0, down ? content.height() - view.height() : 0);
        vertical->setPageStep(view.height());
        vertical->setSingleStep(20);
        vertical->setVisible(down);
        for (QScrollBar *bar : {horizontal, vertical})
            bar->raise();
        scrollTo();
    }

    void scrollTo()
    {
        const QPoint wanted(horizontal->value(), vertical->value());
        const QPoint by = offset - wanted;
        if (by.isNull())
            return;
        offset = wanted;
        for (QObject *child : window->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (control && !control->isWindow() && control != horizontal && control != vertical)
                control->move(control->pos() + by);
        }
    }

    // A control the learner reaches with Tab is scrolled into view.
    void bringIntoView(QWidget *, QWidget *now)
    {
        if (!now || now == window || !window->isAncestorOf(now))
            return;
        const QRect place(now->mapTo(window, QPoint(0, 0)) + offset, now->size());
        const int viewWidth = window->width() - (vertical->isVisible() ? vertical->width() : 0);
        const int viewHeight =
            window->height() - (horizontal->isVisible() ? horizontal->height() : 0);
        const auto into = [](int start, int length, int view, int from) {
            if (start < from)
                return start;
            if (start + length > from + view)
                return qMin(start, start + length - view);
            return from;
        };
        horizontal->setValue(into(place.x(), place.width(), viewWidth, offset.x()));
        vertical->setValue(into(place.y(), place.height(), viewHeight, offset.y()));
    }
};

// The window frame's share of an outer size. Until the window manager has framed the
// window, the frame of another window of the program that it has framed stands in.
QMargins frameOf(const QWidget *window)
{
    const auto margins = [](const QWidget *framed) {
        const QRect outer = framed->frameGeometry();
        const QRect inner = framed->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    if (window->frameGeometry() != window->geometry())
        return margins(window);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && other->frameGeometry() != other->geometry())
            return margins(other);
    }
    return {};
}

} // namespace

void fit(QWidget *window)
{
    if (qobject_cast<QMainWindow *>(window) || window->minimumSize() == window->maximumSize())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // A window laid out by a layout keeps what does not fit in views that scroll
    // themselves: it is only made no larger than the room, and scrolling it whole
    // would fight its layout, which places its controls anew at every resize.
    if (window->layout()) {
        const QSize room = screen->availableGeometry().marginsRemoved(frameOf(window)).size();
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSizeHint()));
        return;
    }
    Scroller *scroller = Scroller::of(window);
    const QSize content = scroller ? scroller->content : window->size();
    const QSize room = screen->availableGeometry().marginsRemoved(frameOf(window)).size();
    if (content.width() <= room.width() && content.height() <= room.height()) {
        if (scroller)
            window->resize(content);
        return;
    }
    if (!scroller)
        new Scroller(window);
    // Room for the scroll bar that one side needs, so that the other needs none.
    const int extent = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QSize withBars(content.width() + (content.height() > room.height() ? extent : 0),
                         content.height() + (content.width() > room.width() ? extent : 0));
    window->resize(withBars.boundedTo(room));
}

void keepOnScreen(QWidget *window)
{
    fit(window);
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // A window's place is its frame's, as move() takes it.
    const QRect area = screen->availableGeometry();
    const QSize outer = window->size().grownBy(frameOf(window));
    const QPoint at = window->pos();
    const QPoint inside(
        qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - outer.width())),
        qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
    if (inside != at)
        window->move(inside);
}

QPoint scrolled(const QWidget *window)
{
    const Scroller *scroller = Scroller::of(window);
    return scroller ? scroller->offset : QPoint();
}

} // namespace ScreenFit
