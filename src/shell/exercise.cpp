#include "exercise.h"

#include "pictures.h"
#include "twips.h"

Exercise::Exercise(QWidget *parent) : QWidget(parent) {}

void Exercise::load()
{
    if (!testAttribute(Qt::WA_Moved))
        Twips::centreOnScreen(this);
    setWindowIcon(CourseIcon());
    loadContent();
}

void Exercise::leave(Next next)
{
    hide();
    emit left(next);
}
