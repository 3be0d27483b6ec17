#include "sounds.h"

#include "services.h"

void PlaySoundCommand(const QString &command)
{
    Services::current().playSound(command);
}

void PlayWaveAndWait(const QString &path)
{
    Services::current().playWaveAndWait(path);
}
