// The benchmarks' baseline: the smallest Qt Widgets program that does what the
// course does at its simplest, one window with one button that plays a wave file
// through Qt Multimedia. It plays the way a plain Qt program would: on each click
// it reads the file, takes its format from the header and hands the samples to a
// new QAudioSink in pull mode.
#pragma once

#include <QBuffer>
#include <QString>
#include <QWidget>
#include <memory>

class QAudioSink;
class QPushButton;

class PlainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PlainWindow(const QString &wavePath, QWidget *parent = nullptr);
    ~PlainWindow() override;

    QPushButton *playButton;

private:
    void play();

    QString wavePath;
    QBuffer samples;
    std::unique_ptr<QAudioSink> sink;
};
