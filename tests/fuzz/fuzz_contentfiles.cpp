// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the readers of the files a teacher may put in the content folder: the
// wave decoder with its checks and caps, and the picture and icon reader. Any bytes
// under a recording's or a picture's name must be read or refused without harm,
// and soon: a run that hangs is a finding, as a crash is.
#include "shell/picturefiles.h"
#include "shell/wavedata.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

struct Scratch
{
    QTemporaryDir dir;
    QString wave = dir.filePath(QStringLiteral("fuzzed.wav"));
    QString bitmap = dir.filePath(QStringLiteral("fuzzed.bmp"));
    QString icon = dir.filePath(QStringLiteral("fuzzed.ico"));
};

Scratch &scratch()
{
    static Scratch files;
    return files;
}

void write(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The image readers need the application's image plugins, and no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks the reader, so that each gets inputs of its own.
    if (size == 0)
        return 0;
    const uint8_t reader = data[0] % 3;
    ++data;
    --size;
    const Scratch &files = scratch();
    if (reader == 0) {
        write(files.wave, data, size);
        const WaveData wave = decodeWave(files.wave);
        if (wave.ok() == wave.samples.empty() || wave.channels > 2)
            std::abort();
    } else {
        const QString &path = reader == 1 ? files.bitmap : files.icon;
        write(path, data, size);
        const PictureFiles::Read picture = PictureFiles::read(path);
        if (picture.images.isEmpty() == picture.error.isEmpty())
            std::abort();
    }
    return 0;
}
