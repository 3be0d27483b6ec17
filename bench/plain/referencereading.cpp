// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecontrols.h"
#include "referencewindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Reference {

namespace {

const QColor blue(0, 0, 192);
const QColor red(192, 0, 0);

// The pieces join into one paragraph without line breaks, and the text box wraps it. The numbers 1
// to 9 in the text are those the list of sentences in reading offers, so the two have to change
// together.
const char *const story =
    "1) ஒரு நாள் ஒரு நாய் கறிக்கடைக்குப் போய் எலும்பு ஒன்றை எடுத்துக்கொண்டு ஓடியது.(2)  அப்பொழுது குறுக்கே ஒரு "
    "பாலம் வந்தது. (3) பாலத்தைத் தாண்டிப் போகும் போது அந்த நாய் பாலத்தில் எட்டிப் பார்த்தது. (4) அப்போது அது "
    "தண்ணீரில் தன்னுடைய நிழலைப் பார்த்தது.  (5) அந்த நாயின் வாயிலும் எலும்பு இருந்ததைப் பார்த்த அந்த நாய் அந்த "
    "எலும்பையும் பிடுங்கிக்கொள்ளலாம் என்று நினைத்தது. (6) அதனால் அது தன்னுடைய நிழலையே பார்த்துக் குலைத்தது. (7) "
    "எலும்பு தண்ணீரில் விழுந்தது. (8) பாவம் நாய்! ஏமாற்றம் அடைந்துவிட்டது. (9) பேராசை பெரு நஷ்டம். ";

// The entries of the word list, shown in this order.
const char *const words[] = {
    "ஒரு நாள்", "கறிக்கடை", "எலும்பு", "குறுக்கே", "பாலம்",   "தாண்டு", "எட்டிப்பார்",
    "நிழல்",    "பிடுங்கு", "குலை",   "ஏமாற்றம்",  "பேராசை", "பெரு",  "நஷ்டம்",
};

// An editable list also takes typed text, and by QComboBox's default Enter adds that text at the
// bottom. The items can thus grow while the window is open, without touching the strings they were
// made from.
QComboBox *addList(QWidget *window, const QRect &geometry, const QStringList &items)
{
    auto *list = new QComboBox(window);
    list->setEditable(true);
    list->addItems(items);
    list->setGeometry(geometry);
    return list;
}

} // namespace

// Builds the window hidden and without a parent for the caller to show and delete. What the
// picture button does comes in from outside, so this code need not know how or where the pictures
// are opened.
QWidget *reading(const std::function<void()> &showPictures)
{
    auto *window = new QWidget;
    QPlainTextEdit *text =
        textBox(window, {8, 8, 561, 145}, QString::fromUtf8(story), tamilFont(14.4, false), blue);
    makeReadOnly(text);

    // std::pair turns the captions into const char pointers. As bare arrays "True" and "False"
    // would differ in type, and the list needs one type for both.
    for (const auto &[caption, geometry] :
         {std::pair{"True", QRect(8, 224, 57, 33)}, std::pair{"False", QRect(8, 264, 57, 33)}})
        (new QCheckBox(QLatin1String(caption), window))->setGeometry(geometry);
    textBox(window, {64, 232, 369, 81}, QString(), tamilFont(14.4, false), red);

    auto *verdict = new QLineEdit(window);
    verdict->setGeometry(328, 328, 105, 49);
    auto *score = new QLineEdit(window);
    score->setFont(sansFont(12, true));
    setTextColour(score, red);
    score->setGeometry(8, 192, 97, 33);

    // The table holds UTF-8 bytes, so each word is decoded before it goes into the list.
    QStringList tamilWords;
    for (const char *word : words)
        tamilWords.append(QString::fromUtf8(word));
    QComboBox *meanings = addList(window, {440, 320, 137, 26}, tamilWords);
    meanings->setFont(tamilFont(9.6, true));
    setTextColour(meanings, blue);
    QStringList sentences;
    // Counts from 1 and includes 9, to match the numbers in the story.
    for (int sentence = 1; sentence <= 9; ++sentence)
        sentences.append(QStringLiteral("Sentence %1").arg(sentence));
    addList(window, {432, 200, 137, 20}, sentences);

    const std::pair<const char *, QRect> captions[] = {
        {"Total questions = 7", {8, 160, 113, 25}},
        {"Select word for meaning", {456, 272, 105, 33}},
        {"Select senctence to hear -->", {240, 200, 185, 17}},
        {"Click here to see pictures -->", {240, 168, 185, 17}},
    };
    // With word wrap a caption too long for its width goes on in a second line; the one for the
    // word list is 105 wide and 33 high.
    for (const auto &[caption, geometry] : captions)
        label(window, geometry, QLatin1String(caption))->setWordWrap(true);

    const std::pair<const char *, QRect> commands[] = {
        {"Ready for the test", {16, 320, 129, 57}},
        {"Next question", {160, 336, 145, 33}},
        {"Quit", {440, 360, 97, 33}},
        {"Say it again!", {440, 232, 121, 25}},
    };
    for (const auto &[caption, geometry] : commands)
        button(window, geometry, QLatin1String(caption));
    QPushButton *pictures = button(window, {432, 160, 65, 25}, QStringLiteral("Picture"));
    pictures->setObjectName(QStringLiteral("Command9"));
    // With window as the context the connection ends when the window is destroyed. The connection
    // keeps its own copy of showPictures, so the caller's may go.
    QObject::connect(pictures, &QPushButton::clicked, window, showPictures);

    text->setFocus();
    setUpWindow(window, "storyfrm", QStringLiteral("Reading Comprehension"), {582, 395});
    return window;
}

// Like reading, returns a hidden window that the caller owns.
QWidget *pictureStory()
{
    auto *window = new QWidget;
    picture(window, {88, 8, 329, 353}, QStringLiteral("dog1.bmp"));
    // Kept in a variable because it takes the focus below, once the other button exists too.
    QPushButton *ok = button(window, {200, 368, 89, 25}, QStringLiteral("OK"));
    button(window, {8, 144, 65, 49}, QStringLiteral("Then?"));
    ok->setFocus();
    setUpWindow(window, "Form1", QStringLiteral("Another dog!"), {487, 408});
    // Has to follow setUpWindow, which centres the window and would undo this place.
    window->move(70, 59);
    return window;
}

} // namespace Reference
