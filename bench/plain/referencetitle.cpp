// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecontrols.h"
#include "referencewindows.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace Reference {

// Builds the title window from controls at fixed pixel positions: an icon, four text lines driven
// by a small table, and a single button whose click runs goOn. The window is returned without
// being shown here.
QWidget *titleWindow(const std::function<void()> &goOn)
{
    auto *window = new QWidget;
    setBackground(window, QColor(0, 192, 192));

    QLabel *icon = label(window, {32, 24, 33, 33}, QString());
    icon->setPixmap(QIcon(contentFile(QStringLiteral("tamil.ico"))).pixmap(32, 32));

    const struct
    {
        QRect geometry;
        const char *text;
        QFont font;
        QColor colour;
    } lines[] = {
        {{128, 16, 173, 41}, "தமிழோசை", tamilFont(19.2, true), {0, 0, 192}},
        {{32, 64, 377, 41}, "Tamil Learning Software", sansFont(24, true), {192, 0, 0}},
        {{160, 112, 121, 33}, "Written by", sansFont(18, true), {0, 0, 192}},
        {{88, 152, 281, 25}, "The Miradole Project", wideSerifFont(12, true), {192, 0, 192}},
    };
    for (const auto &line : lines) {
        // The table holds UTF-8 bytes, so the Tamil line needs fromUtf8 to come out right.
        QLabel *text = label(window, line.geometry, QString::fromUtf8(line.text));
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setFont(line.font);
        setTextColour(text, line.colour);
    }

    QPushButton *goOnButton = button(window, {152, 192, 145, 25}, QStringLiteral("Continue"));
    // The connection keeps its own copy of goOn, and with the window as context it ends when the
    // window is destroyed.
    QObject::connect(goOnButton, &QPushButton::clicked, window, goOn);
    goOnButton->setFocus();

    setUpWindow(window, "Form2", QStringLiteral("Learning Tamil (TELVARIN version 1)"), {426, 219});
    // Pins whatever size the window has now, so it must follow setUpWindow.
    window->setFixedSize(window->size());
    return window;
}

} // namespace Reference
