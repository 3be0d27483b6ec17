// The services every window uses to make sound, show pictures and talk to the
// learner. A window never plays a file or opens a box itself: it calls these, so
// the behaviour is the same everywhere and tests can see exactly what was asked.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Hands a sound command such as "Play c:\tamildir\happy2.wav" to the media
// command interpreter and returns at once; the sound plays on in the background.
// A command that fails plays nothing; the interpreter reports it, the caller
// never learns of it.
void PlaySoundCommand(const QString &command);

// Plays one wave file, such as "c:\tamildir\naan.wav", and returns when it has
// ended, or at once when it cannot be played. While it plays the program takes no
// input (input is kept and handled afterwards) but keeps repainting.
void PlayWaveAndWait(const QString &path);

// A picture of the content folder, such as "c:\tamildir\thamizh.bmp"; with no
// path, the empty picture. A file that cannot be loaded ends the program with a
// message that names it.
QPixmap LoadContentPicture(const QString &path = {});

// Reads a picture of the content folder ahead of its LoadContentPicture, so that a
// window made ahead of its showing has its picture ready. Quiet: a picture that
// cannot be read is reported by the load, as ever, and a file that has changed in
// between is read again then.
void ReadContentPictureAhead(const QString &path);

// The same for a window icon: every image of an .ico file, so each size is sharp.
// Every window shows the same icon, so a file once read is read again only when it
// has changed.
QIcon LoadContentIcon(const QString &path = {});

// The learner can still place the caret, select, scroll and copy, but not change the text.
void MakeReadOnly(QPlainTextEdit *box);
void MakeReadOnly(QLineEdit *box);

// A modal message with OK only, no icon, captioned with the course's title.
// Returns when the learner has closed it.
void ShowMessage(const QString &text);

// Ends the program: every window closes, whether shown or hidden.
void EndProgram();
