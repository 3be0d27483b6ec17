// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a file that a teacher may have supplied. Only a regular file is opened:
// a named pipe, a device or a folder under a content file's name is refused at
// once, never waited on; and a file larger than its kind ever needs is refused
// before anything of it is read.
#pragma once

#include <QByteArray>
#include <QString>

namespace RegularFile {

// An open file, closed with its holder.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor();
    Descriptor(Descriptor &&other) noexcept : fd(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept;

    int get() const { return fd; }
    // Hands the file over to an owner of its own.
    int release();

private:
    int fd = -1;
};

struct Opened
{
    Descriptor file;
    qint64 size = 0;
    QString error; // why the file was not opened, when it was not
    bool ok() const { return error.isEmpty(); }
};

// Opens a regular file of at most maxBytes for reading.
Opened open(const QString &filePath, qint64 maxBytes);

struct Read
{
    QByteArray bytes;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The whole of a regular file of at most maxBytes.
Read readAll(const QString &filePath, qint64 maxBytes);

} // namespace RegularFile
