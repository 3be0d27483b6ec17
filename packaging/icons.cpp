// Renders the course icon for the desktop: one PNG per size in the layout of the
// hicolor icon theme, <output>/<n>x<n>/apps/<name>.png. Each drawing is followed by
// the sizes rendered from it, as in the content manifest, so the small sizes can
// keep their own drawing made for the pixel grid:
//
//   miradole_icons <output directory> <icon name> small.svg 16 large.svg 32 48 64

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

} // namespace

int main(int argc, char *argv[])
{
    // Renders without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
