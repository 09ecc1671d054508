#include "gui/image_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <map>

namespace velorin::gui {

namespace {

// Badge-style pictures: a caption in a coloured rounded frame.
struct Badge {
    const char* caption;
    QColor colour;
};

const std::map<std::string, Badge>& badges() {
    static const std::map<std::string, Badge> table{
        {"ev", {"EV", QColor(0, 200, 80)}},          {"ev_button", {"EV", QColor(0, 160, 255)}},
        {"ready", {"READY", QColor(0, 220, 0)}},     {"ac", {"A/C", QColor(0, 180, 255)}},
        {"plug", {"PLUG", QColor(255, 200, 0)}},     {"fuel_icon", {"FUEL", QColor(200, 200, 200)}},
        {"battery_icon", {"BAT", QColor(200, 200, 200)}}, {"gear0", {"P", QColor(255, 255, 255)}},
        {"gear1", {"R", QColor(255, 255, 255)}},     {"gear2", {"N", QColor(255, 255, 255)}},
        {"gear3", {"D", QColor(255, 255, 255)}},     {"gear4", {"B", QColor(255, 255, 255)}},
        {"pedals", {"PEDALS", QColor(0, 0, 0)}},     {"compressor", {"A/C", QColor(0, 120, 255)}},
        {"charger", {"CHARGER", QColor(255, 160, 0)}},
    };
    return table;
}

}  // namespace

void paint_artwork(QPainter& p, const QRect& target, const std::string& artwork) {
    auto it = badges().find(artwork);
    if (it == badges().end()) return;  // pictures without artwork of their own stay plain
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(it->second.colour);
    pen.setWidth(2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(target).adjusted(1, 1, -1, -1), 4, 4);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, std::min(target.height() / 2, target.width() / 4)));
    p.setFont(font);
    p.drawText(target, Qt::AlignCenter, QString::fromLatin1(it->second.caption));
    p.restore();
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
    paint_artwork(p, rect(), artwork_);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) on_click_();
}

}  // namespace velorin::gui
