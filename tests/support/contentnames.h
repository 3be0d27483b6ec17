// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files of the course's content folder, as its manifest lists them.
#pragma once

#include <QStringList>

// Every file name of the manifest, in its order; empty when the manifest cannot be read.
QStringList contentFileNames();
