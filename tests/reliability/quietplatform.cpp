// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quietplatform.h"

#include <QString>
#include <QtGlobal>

namespace {

// The handler in place before ours, null until then.
QtMessageHandler passOn = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        passOn(type, context, text);
}

} // namespace

void hideOffscreenPlatformNotices()
{
    // A second install would return dropPlatformNotices itself as passOn, and passing a message on
    // would recurse without end.
    if (!passOn)
        passOn = qInstallMessageHandler(dropPlatformNotices);
}
