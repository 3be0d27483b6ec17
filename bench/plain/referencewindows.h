// The fair reference for the course's memory: plain empty windows of the sizes of
// the course's windows on the screen, the first with a menu bar, as the course's
// main menu has, the others with nothing in them.
#pragma once

#include <QList>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

class ReferenceWindows
{
public:
    explicit ReferenceWindows(const QList<QSize> &sizes);

    std::vector<std::unique_ptr<QWidget>> windows;
};
