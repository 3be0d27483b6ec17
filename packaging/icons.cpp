// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the course icon for the desktop: one PNG per size in the layout of the
// hicolor icon theme, <output>/<n>x<n>/apps/<name>.png. Each drawing is followed by
// the sizes rendered from it, as in the content manifest, so the small sizes can
// keep their own drawing made for the pixel grid. The size "scalable" writes the
// drawing itself as <output>/scalable/apps/<name>.svg, its text turned into the
// outlines of the letters, so that it shows the same wherever the face is missing:
//
//   miradole_icons <output directory> <icon name> small.svg 16 large.svg 32 48 scalable

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHashSeed>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool renderIcon(const QString &svgPath, int size, const QString &pngPath)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read the drawing %s\n", qPrintable(svgPath));
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    if (!QDir().mkpath(QFileInfo(pngPath).path()) || !image.save(pngPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pngPath));
        return false;
    }
    return true;
}

// Outlines are taken from the face at this size, with no hinting, and scaled down
// to the drawing's font size, so they keep the face's own curves.
constexpr int outlineSize = 1000;

QString number(qreal value)
{
    return QString::number(value, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The SVG path data of a painter path: moves, lines and cubic curves.
QString pathData(const QPainterPath &path)
{
    QStringList words;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo())
            words << QStringLiteral("M");
        else if (element.isLineTo())
            words << QStringLiteral("L");
        else if (element.isCurveTo())
            words << QStringLiteral("C");
        words << number(element.x) << number(element.y);
    }
    return words.join(u' ');
}

// A <text> element as the outlines of its letters, placed where the text stands: its
// x and y are the baseline's start, its middle or its end as text-anchor says.
QPainterPath textOutline(const QDomElement &text)
{
    QFont font(text.attribute(QStringLiteral("font-family")));
    font.setPixelSize(outlineSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QString letters = text.text();
    const QString anchor = text.attribute(QStringLiteral("text-anchor"));
    const qreal advance = QFontMetricsF(font).horizontalAdvance(letters);
    const qreal shift = anchor == QLatin1String("middle") ? advance / 2
                        : anchor == QLatin1String("end")  ? advance
                                                          : 0;
    QPainterPath outline;
    outline.addText(QPointF(-shift, 0), font, letters);
    const qreal scale = text.attribute(QStringLiteral("font-size")).toDouble() / outlineSize;
    QTransform place;
    place.translate(text.attribute(QStringLiteral("x")).toDouble(),
                    text.attribute(QStringLiteral("y")).toDouble());
    place.scale(scale, scale);
    return place.map(outline);
}

// The renderer that makes the PNG icons draws a text at 100 pixels and scales it
// down to its font size, its stroke with it: a text's stroke comes out thinner than
// a path's of the same width, by font-size / 100.
constexpr qreal svgTextStrokeScale = 100;

// Writes the drawing with each <text> replaced by a <path> of its outlines, painted
// as the text was and at the stroke width the PNG icons show, so that the scalable
// icon looks as they do.
bool writeOutlined(const QString &svgPath, const QString &outputPath)
{
    QFile source(svgPath);
    QDomDocument drawing;
    if (!source.open(QIODevice::ReadOnly) || !drawing.setContent(&source)) {
        std::fprintf(stderr, "cannot read the drawing %s\n", qPrintable(svgPath));
        return false;
    }
    const QDomNodeList texts = drawing.elementsByTagName(QStringLiteral("text"));
    while (!texts.isEmpty()) {
        const QDomElement text = texts.at(0).toElement();
        QDomElement path = drawing.createElement(QStringLiteral("path"));
        path.setAttribute(QStringLiteral("d"), pathData(textOutline(text)));
        path.setAttribute(QStringLiteral("fill"), text.attribute(QStringLiteral("fill")));
        if (text.hasAttribute(QStringLiteral("stroke"))) {
            path.setAttribute(QStringLiteral("stroke"), text.attribute(QStringLiteral("stroke")));
            path.setAttribute(QStringLiteral("stroke-width"),
                              number(text.attribute(QStringLiteral("stroke-width")).toDouble() *
                                     text.attribute(QStringLiteral("font-size")).toDouble() /
                                     svgTextStrokeScale));
        }
        text.parentNode().replaceChild(path, text);
    }
    drawing.insertBefore(
        drawing.createComment(QStringLiteral(" Made from %1 by miradole_icons: "
                                             "its letter in outlines, with no font. ")
                                  .arg(QFileInfo(svgPath).fileName())),
        drawing.documentElement());
    QFile output(outputPath);
    if (!QDir().mkpath(QFileInfo(outputPath).path()) || !output.open(QIODevice::WriteOnly) ||
        output.write(drawing.toByteArray(2)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(outputPath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Renders without a display; the scalable icon's attributes come out in the same
    // order in every build.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 5) {
        std::fprintf(stderr, "usage: %s <output directory> <icon name> <drawing> <size>...\n",
                     argv[0]);
        return 2;
    }
    // The drawings letter the icon in this face; without it the letter would quietly
    // come out as a box.
    if (!QFontDatabase::families().contains(QStringLiteral("Lohit Tamil"))) {
        std::fprintf(stderr, "the font \"Lohit Tamil\" is not installed (fonts-lohit-taml)\n");
        return 1;
    }

    const QDir output(arguments[1]);
    const QString name = arguments[2];
    QString drawing;
    for (const QString &word : arguments.mid(3)) {
        if (word.endsWith(QLatin1String(".svg"))) {
            drawing = word;
            continue;
        }
        if (word == QLatin1String("scalable") && !drawing.isEmpty()) {
            if (!writeOutlined(drawing,
                               output.filePath(QStringLiteral("scalable/apps/%1.svg").arg(name))))
                return 1;
            continue;
        }
        bool isNumber = false;
        const int size = word.toInt(&isNumber);
        if (drawing.isEmpty() || !isNumber || size < 1 || size > 1024) {
            std::fprintf(stderr, "\"%s\" is not a size after a drawing\n", qPrintable(word));
            return 2;
        }
        const QString png =
            output.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(name));
        if (!renderIcon(drawing, size, png))
            return 1;
    }
    return 0;
}
