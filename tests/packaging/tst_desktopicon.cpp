// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scalable desktop icon: the course icon's drawing with its letter in outlines,
// so it needs no font, and drawn at any size it looks as the icon rendered from the
// drawing with the face (the 256-pixel PNG beside it).
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

const QString icons = QStringLiteral(MIRADOLE_BUILD_DIR "/share/icons/hicolor");
const QString appId = QStringLiteral(MIRADOLE_APP_ID);

QImage render(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    return image;
}

// The share of pixels where any channel differs by more than a quarter of its range.
double differingShare(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 64 || qAbs(qGreen(p) - qGreen(q)) > 64 ||
                qAbs(qBlue(p) - qBlue(q)) > 64 || qAbs(qAlpha(p) - qAlpha(q)) > 64)
                ++differing;
        }
    }
    return double(differing) / (a.width() * a.height());
}

} // namespace

class DesktopIconTest : public QObject
{
    Q_OBJECT

private slots:
    void scalableIconNeedsNoFont();
    void scalableIconLooksAsTheRenderedOne();
};

void DesktopIconTest::scalableIconNeedsNoFont()
{
    QFile svg(icons + QStringLiteral("/scalable/apps/%1.svg").arg(appId));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(!text.contains("<text") && !text.contains("font-"));
    QVERIFY(text.contains("<path"));
}

void DesktopIconTest::scalableIconLooksAsTheRenderedOne()
{
    QSvgRenderer scalable(icons + QStringLiteral("/scalable/apps/%1.svg").arg(appId));
    QVERIFY(scalable.isValid());
    const QImage rendered(icons + QStringLiteral("/256x256/apps/%1.png").arg(appId));
    QCOMPARE(rendered.size(), QSize(256, 256));
    const double share =
        differingShare(render(scalable, 256), rendered.convertToFormat(QImage::Format_ARGB32));
    QVERIFY2(share < 0.002, qPrintable(QString::number(share)));
}

QTEST_MAIN(DesktopIconTest)
#include "tst_desktopicon.moc"
