// The title window: the course's name in English and Tamil, its makers and icon,
// and "Continue", which opens the main menu.
#pragma once

#include <QWidget>

class ClickableLabel;
class QLabel;
class QPushButton;

class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);
    // The window's load handling, run by the registry when it is first shown.
    void load();

    QLabel *Picture1;
    QLabel *Label4;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *Command1;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void goOn();
};
