// Every caption of every window fits its control in all five languages,
// drawn in the layout's font at the layout's size: nothing is cut off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/power_states.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "gui/grid_view.h"
#include "gui/gui_host.h"
#include "gui/instructor_panel.h"
#include "gui/layout_units.h"
#include "gui/qt_desktop.h"
#include "panel/scripted_device.h"
#include "recording/data_window.h"
#include "recording/setup.h"
#include "routes/route_files.h"
#include "session/program_events.h"
#include "texts/text_table.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;

constexpr double kLayoutDpi = 96.0;
constexpr int kTitleRows = 6;    // the test table's column titles are its sixth row

struct Language {
    const char* name;  // as the desktop reports it
    bool basque_marker;
};

int widest_line(const QFontMetrics& metrics, const std::string& caption) {
    int widest = 0;
    for (const QString& line : QString::fromStdString(caption).split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a control leaves for its caption, in pixels at zoom 1.
int room_for_caption(const ui::Control& c) {
    const int width = to_pixels(c.rect.width, kLayoutDpi);
    const QStyle* style = QApplication::style();
    switch (c.kind) {
        case ui::Kind::CheckBox:
            return width - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        case ui::Kind::Button: return width - 2 * style->pixelMetric(QStyle::PM_ButtonMargin) / 2 - 2;
        case ui::Kind::Label: return static_cast<const ui::Label&>(c).border ? width - 2 : width;
        default: return width;
    }
}

// The zooms a class meets: a lab PC's first zoom, the design's, a projector's.
constexpr double kZooms[] = {0.94, 1.0, 1.5};

QSizeF picture_size(const ui::Picture& picture, double zoom) {
    return QSizeF(to_pixels(picture.rect.width, kLayoutDpi), to_pixels(picture.rect.height, kLayoutDpi)) * zoom;
}

// The ink a canvas text puts on its picture, in pixels at `zoom` (texts
// stand with their top-left corner on their point).
QRectF text_box(const ui::Primitive& p, const ui::Picture& picture, double zoom) {
    const ui::Scale& s = p.scale;
    const QSizeF size = picture_size(picture, zoom);
    const double width = size.width(), height = size.height();
    const QPointF at((p.x1 - s.left) / (s.right - s.left) * width, (p.y1 - s.top) / (s.bottom - s.top) * height);
    const QFontMetricsF metrics(layout_font(p.font_size, p.bold, zoom));
    // A text closer than a space's width to the next one reads as touching it.
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    return metrics.tightBoundingRect(QString::fromStdString(p.text))
        .translated(at + QPointF(0, metrics.ascent()))
        .adjusted(0, 0, space, 0);
}

// Texts of a canvas that stand on one another or run off its picture.
void overlapping_texts(const std::string& where, const ui::Picture& picture, std::vector<std::string>& cut) {
    std::vector<ui::Primitive> texts;
    for (const ui::Primitive& p : picture.canvas.items())
        if (p.type == ui::Primitive::Type::Text && !p.text.empty()) texts.push_back(p);
    for (const double zoom : kZooms) {
        const std::string at = " at zoom " + std::to_string(zoom);
        const QRectF whole(QPointF(), picture_size(picture, zoom));
        for (size_t a = 0; a < texts.size(); ++a) {
            const QRectF box = text_box(texts[a], picture, zoom);
            // The space after a text may stand past the edge.
            if (!whole.contains(box.adjusted(0, 0, -QFontMetricsF(layout_font(texts[a].font_size, texts[a].bold, zoom))
                                                         .horizontalAdvance(QLatin1Char(' ')),
                                             0)))
                cut.push_back(where + " \"" + texts[a].text + "\" runs off the picture" + at);
            for (size_t b = a + 1; b < texts.size(); ++b)
                if (box.intersects(text_box(texts[b], picture, zoom)))
                    cut.push_back(where + " \"" + texts[a].text + "\" touches \"" + texts[b].text + "\"" + at);
        }
    }
}

// The data window's readout of a sample of all fifteen variables beside a
// compared test of the same fifteen, at the zooms a class meets: the whole
// text shows in the readout's label.
void readout_cut_off(Trainer& trainer, GuiHost& host, std::vector<std::string>& cut) {
    trainer.click("grafico.Command3");  // back to the graph
    ui::ComparedTest compared{"ensayo de la semana pasada.xlsx", 2, {}};
    for (int variable = 0; variable < kTestVariableCount; ++variable)
        compared.columns.push_back({variable, {-1234.56, -1234.56}, {"-1234.56", "-1234.56"}});
    trainer.grafico.comparison = compared;
    grafico_Pict1_MouseDown(trainer, kGraphLeft, 0);  // the first sample, which has figures
    host.after_event();
    ModelWindow& window = *host.window("grafico");
    const auto* readout = window.findChild<QLabel*>("Label1");
    for (const double zoom : kZooms) {
        window.set_zoom(zoom);
        const QRect room = readout->contentsRect();
        const QRect needed = readout->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), QWIDGETSIZE_MAX), readout->wordWrap() ? Qt::TextWordWrap : 0, readout->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            cut.push_back("the readout \"" + readout->text().toStdString() + "\" needs " + std::to_string(readout->font().pointSizeF()) + "pt " +
                          std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + " px, has " +
                          std::to_string(room.width()) + "x" + std::to_string(room.height()) + " at zoom " +
                          std::to_string(zoom));
    }
    window.set_zoom(1.0);
    trainer.grafico.comparison.reset();
    trainer.click("grafico.Command3");
    host.after_event();
}

// Each of the synoptic's labels stands on a plain stretch of its picture:
// under the ink of its text (and a pixel around it) the window shows one
// colour when the labels are hidden, at the zooms a class meets.
void synoptic_labels_off_the_artwork(Trainer& trainer, GuiHost& host, std::vector<std::string>& cut) {
    trainer.sinoptico.visible = true;
    host.after_event();
    ModelWindow& window = *host.window("sinoptico");
    std::vector<QLabel*> labels;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) labels.push_back(label);
    for (const double zoom : kZooms) {
        window.set_zoom(zoom);
        for (QLabel* label : labels) label->hide();
        const QImage artwork = window.grab().toImage();
        for (QLabel* label : labels) label->show();
        for (const QLabel* label : labels) {
            const QFontMetrics metrics(label->font());
            const QRect room = label->contentsRect();
            const int advance = metrics.horizontalAdvance(label->text());
            const Qt::Alignment align = label->alignment();
            const int x = align & Qt::AlignRight     ? room.right() + 1 - advance
                          : align & Qt::AlignHCenter ? room.left() + (room.width() - advance) / 2
                                                     : room.left();
            const int baseline = room.top() + (room.height() - metrics.height()) / 2 + metrics.ascent();
            const QRect ink = metrics.tightBoundingRect(label->text())
                                  .translated(label->mapTo(&window, QPoint(x, baseline)))
                                  .adjusted(-1, -1, 1, 1)
                                  .intersected(artwork.rect());
            const QRgb ground = artwork.pixel(ink.topLeft());
            int crossed = 0;
            for (int py = ink.top(); py <= ink.bottom(); ++py)
                for (int px = ink.left(); px <= ink.right(); ++px) crossed += artwork.pixel(px, py) != ground;
            if (crossed > 0)
                cut.push_back("the synoptic's \"" + label->text().toStdString() + "\" stands on " +
                              std::to_string(crossed) + " pixels of the picture at zoom " + std::to_string(zoom));
        }
    }
    window.set_zoom(1.0);
}

// A day's windows in one language: after start-up and with a test of all
// fifteen variables running, so the test table has its headers.
std::vector<std::string> captions_cut_off(const Language& language) {
    const fs::path data = fs::temp_directory_path() / ("velorin-captions-" + std::to_string(std::random_device{}()));
    fs::create_directories(data);
    std::ofstream(data / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
    if (language.basque_marker) std::ofstream(data / "euskara.txt") << "\r\n";
    for (int route = 1; route <= 5; ++route) {
        const std::string name = "Recorrido" + std::to_string(route) + ".txt";
        fs::copy_file(fs::path(VELORIN_DATA_DIR) / name, data / name);
    }
    ScriptedDevice device;
    QtDesktop desktop([] {});
    std::vector<std::string> cut;
    {
        Trainer trainer(device, desktop, Regional{language.name, ','}, data, program_events());
        GuiHost host(trainer, kLayoutDpi);
        start_up(trainer);
        go_to_ready(trainer);
        trainer.click("Principal.Programar_ensayo");
        for (ui::Control* c : trainer.ensayo.controls())
            if (c->kind == ui::Kind::CheckBox) trainer.set_check("Ensayo." + c->name, true);
        trainer.set_text("Ensayo.Duracion_muestreo", "2");
        trainer.click("Ensayo.Command1");
        trainer.click("Principal.Grabar_pausa_datos");
        trainer.tick(trainer.principal.Muestreo_datos);
        trainer.click("Principal.Ver_datos_ensayo");
        trainer.click("grafico.Command3");  // the table
        host.after_event();
        for (ui::WindowModel* model : trainer.windows()) host.window(model->name)->set_zoom(1.0);
        overlapping_texts("the test graph", trainer.grafico.Pict1, cut);
        readout_cut_off(trainer, host, cut);
        synoptic_labels_off_the_artwork(trainer, host, cut);
        for (int route = 1; route <= 5; ++route) {
            open_route_choice(trainer, route);
            overlapping_texts("the profile of route " + std::to_string(route), trainer.programar_recorrido.Pict1, cut);
        }

        for (ui::WindowModel* model : trainer.windows()) {
            for (const ui::Control* c : model->controls()) {
                if (c->caption.empty() || c->rect.empty()) continue;
                if (c->kind != ui::Kind::Label && c->kind != ui::Kind::Button && c->kind != ui::Kind::CheckBox) continue;
                // A label that wraps is measured on its lines (the readout, above).
                if (c->kind == ui::Kind::Label && !static_cast<const ui::Label&>(*c).wrap_place.empty()) continue;
                const QFontMetrics metrics(layout_font(c->font, 1.0));
                const int needed = widest_line(metrics, c->caption), room = room_for_caption(*c);
                if (needed > room)
                    cut.push_back(model->name + "." + c->name + " \"" + c->caption + "\" needs " + std::to_string(needed) +
                                  " px, has " + std::to_string(room));
            }
            // The table at each zoom: its columns follow the zoomed font.
            for (const double zoom : kZooms) {
                host.window(model->name)->set_zoom(zoom);
                for (const ui::Control* c : model->controls()) {
                    if (c->kind != ui::Kind::Grid || !c->visible) continue;
                    const auto& grid = static_cast<const ui::Grid&>(*c);
                    auto* view = host.window(model->name)->findChild<GridView*>(QString::fromStdString(c->name));
                    if (!view) continue;
                    const QFontMetricsF metrics(view->font());
                    // A table view draws a cell's text inside its grid line and the
                    // style's focus margin and a pixel on either side; the header
                    // inside the header's margins. A text wider by a fraction of a
                    // pixel is cut.
                    const QStyle* style = view->style();
                    const int cell_padding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                                             (view->showGrid() ? 1 : 0);
                    const int header_padding = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->horizontalHeader());
                    // The titles: the fixed rows and the rows above the first figures.
                    for (int row = 0; row < std::min(grid.rows, kTitleRows); ++row)
                        for (int col = view->grid_model().header_cols(); col < grid.cols; ++col) {
                            const std::string& title = grid.cell(row, col);
                            const int shown = col - view->grid_model().header_cols();
                            if (title.empty() || view->isColumnHidden(shown)) continue;
                            const int needed =
                                static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(title)))) +
                                (row < view->grid_model().header_rows() ? header_padding : cell_padding);
                            const int room = view->columnWidth(shown);
                            if (needed > room)
                                cut.push_back(model->name + "." + c->name + " cell " + std::to_string(row) + "," +
                                              std::to_string(col) + " \"" + title + "\" needs " + std::to_string(needed) +
                                              " px, has " + std::to_string(room) + " at zoom " + std::to_string(zoom));
                        }
                }
            }
            host.window(model->name)->set_zoom(1.0);
        }
    }
    fs::remove_all(data);
    return cut;
}

// The on-screen panel lays itself out around its texts: at the zooms a lab
// PC, the design and a projector give it, every label and button shows its
// whole text.
std::vector<std::string> panel_texts_cut_off(int language) {
    std::vector<std::string> cut;
    InstructorPanel panel;
    panel.set_language(language, ',');
    for (const double zoom : {0.94, 1.0, 1.3}) {
        // Zoomed before it shows, as the program places it.
        panel.hide();
        panel.set_zoom(zoom);
        panel.show();
        QCoreApplication::processEvents();
        const auto report = [&](const QWidget& w, const QString& text, int room) {
            const int needed = widest_line(w.fontMetrics(), text.toStdString());
            if (needed > room)
                cut.push_back(w.objectName().toStdString() + " \"" + text.toStdString() + "\" at zoom " +
                              std::to_string(zoom) + " needs " + std::to_string(needed) + " px, has " +
                              std::to_string(room));
        };
        for (const QLabel* label : panel.findChildren<QLabel*>())
            if (label->isVisible()) report(*label, label->text(), label->contentsRect().width());
        const QStyle* style = panel.style();
        for (const QPushButton* button : panel.findChildren<QPushButton*>())
            if (button->isVisible())
                report(*button, button->text(), button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button));
    }
    return cut;
}

TEST(Captions, TheLayoutsArialIsDrawnWithItsMetricTwin) {
    EXPECT_EQ(QFontInfo(layout_font(8.25, false, 1.0)).family(), QStringLiteral("Liberation Sans"));
}

TEST(Captions, EveryCaptionFitsItsControlInEveryLanguage) {
    for (const Language& language : {Language{"Spanish", false}, Language{"French", false}, Language{"Spanish", true},
                                     Language{"English", false}, Language{"Portuguese", false}}) {
        std::ostringstream report;
        for (const std::string& line : captions_cut_off(language)) report << "\n  " << line;
        EXPECT_TRUE(report.str().empty()) << (language.basque_marker ? "Basque" : language.name) << ":" << report.str();
    }
}

TEST(Captions, EveryTextOfTheOnScreenPanelFitsInEveryLanguage) {
    for (int language = kSpanish; language <= kPortuguese; ++language) {
        std::ostringstream report;
        for (const std::string& line : panel_texts_cut_off(language)) report << "\n  " << line;
        EXPECT_TRUE(report.str().empty()) << "language " << language << ":" << report.str();
    }
}

}  // namespace
}  // namespace velorin::gui
