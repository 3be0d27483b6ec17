// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorderdriver.h"

#include "support/coursefixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Types a path into the next file dialog and presses Enter, once it is shown.
void chooseInNextFileDialog(const QString &path)
{
    auto *watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [watch, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        watch->stop();
        watch->deleteLater();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    watch->start(20);
}

} // namespace

bool useSoundFile(QWidget *recorder, const QString &path)
{
    auto *button = recorder->findChild<QPushButton *>(QStringLiteral("useFile"));
    if (!button)
        return false;
    chooseInNextFileDialog(path);
    CourseFixture::click(button);
    // The button comes back once the file is read.
    return QTest::qWaitFor([button] { return button->isEnabled(); }, 8000);
}
