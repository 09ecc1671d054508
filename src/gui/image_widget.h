#pragma once
// Images of the windows, drawn from their artwork key.

#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>

class QPainter;

namespace velorin::gui {

// Draws the picture named `artwork` (an SVG of the program's own) into `target`.
void paint_artwork(QPainter& painter, const QRect& target, const std::string& artwork);
bool artwork_exists(const std::string& artwork);
// How many times a picture has been rendered from its SVG so far: repaints
// at a size already rendered cost none.
size_t artwork_renders();
QString artwork_path(const std::string& artwork);

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, std::string artwork, std::function<void()> on_click);
    void set_artwork(const std::string& artwork);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string artwork_;
    std::function<void()> on_click_;
};

}  // namespace velorin::gui
