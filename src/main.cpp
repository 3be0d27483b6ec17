#include "shell/about.h"
#include "shell/fonts.h"
#include "shell/mediacommand.h"
#include "shell/windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("miradole"));
    // Lets the desktop match the windows to the course's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.miradole.Miradole"));
    Fonts::install();
    MediaCommand::prepare();

    Windows::show<Form2>();
    const int status = QApplication::exec();
    Windows::closeAll();
    return status;
}
