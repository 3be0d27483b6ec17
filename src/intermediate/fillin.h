// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fill-in exercise: four lines of Tamil text, each with a blank, and four pictures
// of modifier words that the learner drags with the mouse, any button, onto the blanks.
// "Check" snaps the konjam picture into its blank when it lies close to it and sends it
// back with a ding when it is away from that blank's column; romba and niraiya go back
// quietly when they lie on the lower blanks. There is no score.
#pragma once

#include "shell/exercise.h"

#include <QHash>
#include <QPoint>
#include <QPointF>

class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QRubberBand;

class fillin : public Exercise
{
    Q_OBJECT

public:
    explicit fillin(QWidget *parent = nullptr);
    // A picture's left and top edges in twips inside the window, exactly as the
    // drops and "Check" have set them; on screen it stands at the nearest pixels.
    QPoint placeOf(const QLabel *picture) const;

    QLabel *Picture1;
    QLabel *Picture2;
    QLabel *Picture3;
    QLabel *Picture4;
    QLabel *Label1;
    QLabel *Label3;
    QLabel *Label2;
    QLabel *Label4;
    QLabel *Label5;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void loadContent() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void grabPicture(QLabel *picture, const QMouseEvent *event);
    void dragPicture(QLabel *picture, const QMouseEvent *event);
    void releasePicture(QLabel *picture, const QMouseEvent *event);
    void cancelDrag();
    void drop(QLabel *picture, QPointF pointer);
    void movePicture(QLabel *picture, QPoint twips);
    void check();
    void quit();

    qint16 grabX = 0;
    qint16 grabY = 0;
    QHash<const QWidget *, QPoint> places;

    // The drag under way: the picture, the button that holds it, where it was
    // pressed (pixels inside it) and the outline that follows the pointer.
    QLabel *dragged = nullptr;
    Qt::MouseButton dragButton = Qt::NoButton;
    QPointF pressedAt;
    QRubberBand *outline;
};
