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

// Puts a path in the name box of the next file dialog once it is shown, and opens
// it as the dialog's Open button does. (Typed key by key, the path would meet the
// box's completion, which a slow machine shows part-way through and which then
// takes the keys.)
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
        name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
        // A file the dialog would not open leaves it open: the test fails, and goes on.
        if (dialog->isVisible())
            dialog->reject();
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
