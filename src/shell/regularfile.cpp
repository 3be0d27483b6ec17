// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regularfile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = other.release();
    }
    return *this;
}

int Descriptor::release()
{
    const int held = fd;
    fd = -1;
    return held;
}

Opened open(const QString &filePath, qint64 maxBytes)
{
    Opened opened;
    // Without O_NONBLOCK, opening a named pipe waits for a writer, for ever.
    const int fd = ::open(QFile::encodeName(filePath).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        opened.error = QString::fromLocal8Bit(std::strerror(errno));
        return opened;
    }
    opened.file = Descriptor(fd);
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        opened.error = QStringLiteral("not a regular file");
        return opened;
    }
    if (status.st_size > maxBytes) {
        opened.error = QStringLiteral("the file is larger than %1 MB, more than any of its kind "
                                      "needs")
                           .arg(maxBytes / (1024 * 1024));
        return opened;
    }
    // Reads from now on may wait for the disk, as reads of a regular file do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    opened.size = status.st_size;
    return opened;
}

Read readAll(const QString &filePath, qint64 maxBytes)
{
    Opened opened = open(filePath, maxBytes);
    if (!opened.ok())
        return {{}, opened.error};
    QByteArray bytes(opened.size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < opened.size) {
        const ssize_t got =
            ::read(opened.file.get(), bytes.data() + done, size_t(opened.size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    // A file that shrank while it was read is taken as it now is.
    bytes.truncate(done);
    return {bytes, {}};
}

} // namespace RegularFile
