// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include "content.h"
#include "picturefiles.h"
#include "services.h"

#include <QGuiApplication>
#include <QLabel>
#include <cstdio>

namespace {

// A picture the course cannot do without is missing or broken.
void failOnPicture(const QString &path, const QString &why)
{
    std::fprintf(stderr, "miradole: picture %s: %s\n", qUtf8Printable(path), qUtf8Printable(why));
    std::fflush(stderr);
    Services::current().pictureFailed(path, why);
}

// Every image of a content picture file; none after a failure. A teacher's picture
// that cannot be read gives way to the installed one.
QList<QImage> readImages(const QString &path)
{
    Content::Resolved file = Content::resolve(path);
    if (file.fromTeacher) {
        PictureFiles::Read picture = file.ok() && !Content::knownUnusable(file)
                                         ? PictureFiles::read(file.filePath)
                                         : PictureFiles::Read{};
        if (!picture.images.isEmpty())
            return picture.images;
        if (Content::markUnusable(file))
            std::fprintf(stderr,
                         "miradole: picture %s: the teacher's picture in %s cannot be shown (%s); "
                         "showing the installed one instead\n",
                         qUtf8Printable(path), qUtf8Printable(Content::teacherRoot()),
                         qUtf8Printable(file.ok() ? picture.error : file.error));
        file = Content::resolveInstalled(path);
    }
    if (!file.ok()) {
        failOnPicture(path, file.error);
        return {};
    }
    PictureFiles::Read picture = PictureFiles::read(file.filePath);
    if (picture.images.isEmpty())
        failOnPicture(path, picture.error);
    return picture.images;
}

} // namespace

QPixmap LoadContentPicture(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QList<QImage> images = readImages(path);
    if (images.isEmpty())
        return {};
    // A picture box shows an icon at the standard icon size; of an icon's images the
    // one nearest that size on this screen is the sharpest.
    constexpr int iconSize = 32;
    const qreal ratio = qApp->devicePixelRatio();
    const QImage *best = &images.first();
    for (const QImage &image : images) {
        if (qAbs(image.width() - iconSize * ratio) < qAbs(best->width() - iconSize * ratio))
            best = &image;
    }
    QPixmap picture = QPixmap::fromImage(*best);
    if (images.size() > 1)
        picture.setDevicePixelRatio(qMax(1.0, qreal(best->width()) / iconSize));
    return picture;
}

QIcon LoadContentIcon(const QString &path)
{
    QIcon icon;
    if (path.isEmpty())
        return icon;
    // Kept as read: the window system takes an icon's images unpremultiplied, as
    // the file has them, so converting them here would only be undone there.
    for (const QImage &image : readImages(path))
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    return icon;
}

QIcon CourseIcon()
{
    return LoadContentIcon(courseIconPath);
}

bool ShowContentPicture(QLabel *box, const QString &path)
{
    const QPixmap picture = LoadContentPicture(path);
    if (picture.isNull())
        return false;
    box->setPixmap(picture);
    return true;
}

bool SetCourseIcon(QWidget *window)
{
    const QIcon icon = CourseIcon();
    if (icon.isNull())
        return false;
    window->setWindowIcon(icon);
    return true;
}
