#include "gui/image_widget.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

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

void paint_artwork(QPainter& p, const QRect& target, const std::string& artwork) {
    if (QSvgRenderer* renderer = renderer_for(artwork)) renderer->render(&p, QRectF(target));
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
