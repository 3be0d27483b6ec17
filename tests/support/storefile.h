// SPDX-FileCopyrightText: 2027 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's store read and written past the course, as a second program would.
#pragma once

#include <QString>
#include <QStringList>

// The rows a query finds in the file at path, each as its columns joined by "|",
// or the query's error.
QStringList rowsIn(const QString &path, const QString &sql);

// Writes a store as the first release made it, making its folder; false if any of
// it could not be written. It holds one answer: Form5 asked for "o.wav" (ஒ) and
// the learner chose "oo.wav" (ஓ).
bool writeFirstReleaseStore(const QString &path);
