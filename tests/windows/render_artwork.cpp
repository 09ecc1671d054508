// Renders every artwork file with this build's QtSvg, and compares two such
// renderings:
//   velorin_render_artwork render ARTWORK_DIR OUT_DIR [FONTS_DIR]
//   velorin_render_artwork compare DIR_A DIR_B MAX_PERCENT
// Each file is drawn at its own size on white, with the fonts of FONTS_DIR
// (the artwork's DejaVu Sans, which Windows lacks) when given. Two
// renderings agree when no file has more
// than MAX_PERCENT of its pixels different by more than a small tolerance:
// the text of the artwork goes through each system's font rasterizer, so a
// few pixels at the glyphs' edges differ, never whole shapes.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kChannelTolerance = 48;

int render(const QString& artwork, const QString& out, const QString& fonts) {
    if (!fonts.isEmpty())
        for (const QString& font : QDir(fonts).entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(QDir(fonts).filePath(font));
    QDir().mkpath(out);
    const QStringList files = QDir(artwork).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QSvgRenderer renderer(QDir(artwork).filePath(file));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s: not rendered\n", qPrintable(file));
            return 1;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        if (!image.save(QDir(out).filePath(file + QStringLiteral(".png")))) return 1;
    }
    std::printf("%lld artwork files rendered\n", static_cast<long long>(files.size()));
    return files.isEmpty() ? 1 : 0;
}

bool differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > kChannelTolerance || std::abs(qGreen(a) - qGreen(b)) > kChannelTolerance ||
           std::abs(qBlue(a) - qBlue(b)) > kChannelTolerance;
}

int compare(const QString& a, const QString& b, double max_percent) {
    QImageReader::setAllocationLimit(0);  // the synoptic is a large picture
    const QStringList files = QDir(a).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    double worst = 0;
    int failed = 0;
    for (const QString& file : files) {
        const QImage left(QDir(a).filePath(file)), right(QDir(b).filePath(file));
        if (left.isNull() || right.isNull() || left.size() != right.size()) {
            std::printf("%s: missing or of another size\n", qPrintable(file));
            ++failed;
            continue;
        }
        long long different = 0;
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x) different += differs(left.pixel(x, y), right.pixel(x, y));
        const double percent = 100.0 * static_cast<double>(different) / (left.width() * left.height());
        worst = std::max(worst, percent);
        if (percent > max_percent) {
            std::printf("%s: %.2f %% of the pixels differ\n", qPrintable(file), percent);
            ++failed;
        }
    }
    std::printf("%lld files compared, at most %.2f %% of a file's pixels differ\n", static_cast<long long>(files.size()),
                worst);
    return failed || files.isEmpty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if ((args.size() == 4 || args.size() == 5) && args[1] == QStringLiteral("render"))
        return render(args[2], args[3], args.value(4));
    if (args.size() == 5 && args[1] == QStringLiteral("compare")) return compare(args[2], args[3], args[4].toDouble());
    std::fprintf(stderr, "usage: velorin_render_artwork render ARTWORK_DIR OUT_DIR [FONTS_DIR] | compare DIR_A DIR_B MAX_PERCENT\n");
    return 2;
}
