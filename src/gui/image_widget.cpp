#include "gui/image_widget.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

// The pictures are compiled into the GUI library; a static library has to
// register them itself.
static void register_artwork() { Q_INIT_RESOURCE(artwork); }

namespace velorin::gui {

namespace {

QSvgRenderer* renderer_for(const std::string& artwork) {
    static std::map<std::string, std::unique_ptr<QSvgRenderer>> renderers;
    static const bool registered = (register_artwork(), true);
    (void)registered;
    auto it = renderers.find(artwork);
    if (it == renderers.end()) {
        auto renderer = std::make_unique<QSvgRenderer>(artwork_path(artwork));
        it = renderers.emplace(artwork, renderer->isValid() ? std::move(renderer) : nullptr).first;
    }
    return it->second.get();
}

}  // namespace

QString artwork_path(const std::string& artwork) {
    return QStringLiteral(":/artwork/") + QString::fromStdString(artwork) + QStringLiteral(".svg");
}

bool artwork_exists(const std::string& artwork) { return renderer_for(artwork) != nullptr; }

// Rendering an SVG costs far more than drawing a pixmap, and the synoptic's
// rotor frames repaint their part of the background ten times a second: each
// picture is rendered once per size and drawn from the cache. A window being
// resized passes through many sizes; only the last few of each picture stay.
namespace {

constexpr size_t kSizesKeptPerPicture = 4;

struct Rendered {
    QSize pixels;
    QPixmap pixmap;
};

size_t renders = 0;

}  // namespace

size_t artwork_renders() { return renders; }

void paint_artwork(QPainter& p, const QRect& target, const std::string& artwork) {
    QSvgRenderer* renderer = renderer_for(artwork);
    if (!renderer || target.isEmpty()) return;
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    static std::map<std::string, std::deque<Rendered>> cache;
    std::deque<Rendered>& sizes = cache[artwork];
    auto it = std::find_if(sizes.begin(), sizes.end(), [&](const Rendered& r) { return r.pixels == pixels; });
    if (it == sizes.end()) {
        QPixmap pixmap(pixels);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        painter.end();
        pixmap.setDevicePixelRatio(ratio);
        ++renders;
        if (sizes.size() >= kSizesKeptPerPicture) sizes.pop_front();
        sizes.push_back({pixels, std::move(pixmap)});
        it = std::prev(sizes.end());
    }
    p.drawPixmap(target.topLeft(), it->pixmap);
}

ImageWidget::ImageWidget(QWidget* parent, std::string artwork, std::function<void()> on_click)
    : QWidget(parent), artwork_(std::move(artwork)), on_click_(std::move(on_click)) {}

void ImageWidget::set_artwork(const std::string& artwork) {
    if (artwork == artwork_) return;
    artwork_ = artwork;
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint_artwork(p, rect(), artwork_);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) on_click_();
}

}  // namespace velorin::gui
