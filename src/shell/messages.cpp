// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"

#include "services.h"

void ShowMessage(const QString &text)
{
    Services::current().showMessage(text);
}
