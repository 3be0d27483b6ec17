// A seam for tests: while a MediaRecorder exists, the media services record what
// the windows ask of them instead of doing it. Sound commands and waiting plays
// are noted, not played; messages are noted and answered as if the learner had
// pressed OK; a fatal picture error is noted and the program goes on with the
// empty picture; ending the program is noted.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class MediaRecorder
{
public:
    MediaRecorder();
    ~MediaRecorder();
    MediaRecorder(const MediaRecorder &) = delete;
    MediaRecorder &operator=(const MediaRecorder &) = delete;

    // The recorder in force, if any.
    static MediaRecorder *active();

    QStringList soundCommands; // PlaySoundCommand, in order
    QStringList waitedWaves;   // PlayWaveAndWait, in order
    QStringList messages;      // ShowMessage, in order
    QStringList fatalErrors;   // pictures that would have ended the program
    QStringList log;           // all of the above in one sequence: "play: ...", "wait: ...",
                               // "message: ...", "fatal: ...", "end: <status>"
    std::optional<int> exitStatus;

    // Called while a message is "open", before it counts as answered.
    std::function<void(const QString &)> onMessage;

    // Let sound commands also reach the real interpreter.
    bool passSoundsThrough = false;

    void clear();

private:
    MediaRecorder *previous;
};
