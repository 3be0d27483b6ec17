// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Icon files in their most common form: every image a 32-bit bitmap with an alpha
// channel. Such a file is read here directly, which spares the program loading the
// toolkit's icon plugin on its way to the first window. Anything else (compressed
// images, palettes, transparency kept in a mask, a damaged file) is left to the
// toolkit's image reader.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

namespace IconFile {

// The images of a well-formed 32-bit icon file, largest last as they are stored;
// nothing when the bytes are not such a file.
std::optional<QList<QImage>> read32Bit(const QByteArray &bytes);

} // namespace IconFile
