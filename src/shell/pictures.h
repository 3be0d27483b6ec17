// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures and icons of the content folder, as the windows show them.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// The icon every window of the course shows.
inline const QString courseIconPath = QStringLiteral("c:\\tamildir\\tamil.ico");

// A picture of the content folder, such as "c:\tamildir\thamizh.bmp"; with no
// path, the empty picture. A file that cannot be loaded ends the course with a
// message that names it, and the picture returned is null: the caller stops there,
// for the windows are being closed and nothing more is to be shown in them.
QPixmap LoadContentPicture(const QString &path = {});

// The same for a window icon: every image of an .ico file, so each size is sharp.
QIcon LoadContentIcon(const QString &path = {});

// The course icon, as LoadContentIcon(courseIconPath): null when the course is ending.
QIcon CourseIcon();

// Shows a content picture in a picture box, or gives a window the course icon; false
// when the file could not be loaded, and the course is ending: the box or window is
// left as it was.
bool ShowContentPicture(QLabel *box, const QString &path);
bool SetCourseIcon(QWidget *window);
