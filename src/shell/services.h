// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows ask of the world outside them: sounds, messages, and the end of
// the course. One instance is in force at a time; the course's own carries the
// requests out, and a test puts an instance of its own in its place to see exactly
// what was asked, and to answer messages as a learner would.
#pragma once

#include <QString>

class Services
{
public:
    Services() = default;
    virtual ~Services();
    Services(const Services &) = delete;
    Services &operator=(const Services &) = delete;

    // The instance in force: the last one installed, or the course's own.
    static Services &current();

    // Hands a sound command to the media command interpreter; returns at once.
    virtual void playSound(const QString &command);
    // Plays one content file and returns when it has ended.
    virtual void playWaveAndWait(const QString &contentPath);
    // A modal message with OK only; returns when the learner has closed it.
    virtual void showMessage(const QString &text);
    // A picture the course cannot do without cannot be shown: the learner is told
    // which, and the course ends with a failure.
    virtual void pictureFailed(const QString &contentPath, const QString &why);
    // Every window closes and the event loop ends with this status.
    virtual void endProgram(int status);

protected:
    // Puts this instance in force until it is destroyed; for a test's own.
    void install();

private:
    Services *previous = nullptr;
    bool installed = false;
    bool ending = false;
};

// Ends the course: every window closes, whether shown or hidden.
inline void EndProgram()
{
    Services::current().endProgram(0);
}
