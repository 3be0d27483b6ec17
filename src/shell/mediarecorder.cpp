/*
 * Links recorders into a stack through previous, so they must be destroyed in reverse order of
 * creation.
 */
#include "mediarecorder.h"

namespace {
MediaRecorder *current = nullptr;
}

MediaRecorder::MediaRecorder() : previous(current)
{
    current = this;
}

MediaRecorder::~MediaRecorder()
{
    current = previous;
}

MediaRecorder *MediaRecorder::active()
{
    return current;
}

void MediaRecorder::clear()
{
    // Leaves onMessage and passSoundsThrough as set.
    soundCommands.clear();
    waitedWaves.clear();
    messages.clear();
    fatalErrors.clear();
    log.clear();
    exitStatus.reset();
}
