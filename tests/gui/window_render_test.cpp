/*
 * Starts the whole program on a scripted device, with real Qt windows, and checks the pixels and
 * titles that come out. The drawing tests set simulation state, call a drawing function, let the
 * host run its after_event and then grab a widget into an image. The others walk the trainer's
 * window models and look up each one's widget by the model's name, so model and widget have to
 * agree on names. The fixture builds and starts the program afresh for each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QSet>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/startup.h"
#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/image_widget.h"
#include "gui/qt_desktop.h"
#include "panel/scripted_device.h"
#include "app/window_writers.h"
#include "session/program_events.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;

// The trainer is built on the device and the desktop, and the host on the trainer, so members are
// declared and created in that order.
struct RenderedProgram : ::testing::Test {
    // The random suffix keeps test processes that run at the same time out of each other's data
    // folder, which TearDown deletes.
    fs::path data = fs::temp_directory_path() / ("velorin-render-" + std::to_string(std::random_device{}()));
    ScriptedDevice device;
    QtDesktop desktop{[] {}};
    std::unique_ptr<Trainer> trainer;
    std::unique_ptr<GuiHost> host;

    void SetUp() override {
        fs::create_directories(data);
        // Written before the trainer is built and started on this folder. Binary mode keeps the
        // \r\n as it stands on every platform.
        std::ofstream(data / "NIVELES.txt", std::ios::binary) << "3000,30,0\r\n";
        trainer = std::make_unique<Trainer>(device, desktop, Regional{"Spanish", ','}, data, program_events());
        // The resolution is fixed at 96 DPI whatever the screen, because the needle test works out
        // its pixel positions from it.
        host = std::make_unique<GuiHost>(*trainer, 96.0);
        start_up(*trainer);
        host->after_event();
    }
    void TearDown() override {
        // Reverse order of creation: the host refers to the trainer, and the folder goes last,
        // when the program that was given it is gone.
        host.reset();
        trainer.reset();
        fs::remove_all(data);
    }
};

// Counts distinct colours on every second pixel of every second row, a quarter of the image, which
// is enough to tell a drawing from a blank. A null image has no rows and gives 0.
int colour_count(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST_F(RenderedProgram, EveryWindowDrawsSomething) {
    for (ui::WindowModel* model : trainer->windows()) {
        ModelWindow* window = host->window(model->name);
        ASSERT_TRUE(window) << model->name;
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull()) << model->name;
        EXPECT_GT(colour_count(image), 3) << model->name << " looks blank";
    }
}

// A window without a caption of its own is titled by what it shows, else by
// the program's name, and so is a box without a title: left empty, the
// desktop would show the executable's file name or nothing.
TEST_F(RenderedProgram, EveryWindowAndMessageBoxIsTitled) {
    for (ui::WindowModel* model : trainer->windows()) {
        const QString title = host->window(model->name)->windowTitle();
        EXPECT_FALSE(title.trimmed().isEmpty()) << model->name;
        EXPECT_NE(title, "velorin") << model->name;
        if (model->caption.empty()) {
            EXPECT_EQ(title, model->reading.name.empty() ? QString("Velorin") : QString::fromStdString(model->reading.name))
                << model->name;
        }
    }
    EXPECT_EQ(host->window("sinoptico")->windowTitle(), QString::fromUtf8("Sinóptico de flujos de energía"));

    desktop.message("", "texto", MessageButtons::OkCancel, MessageIcon::None, [](Answer) {});
    // The box is found by its text among the open top-level widgets, since the message call hands
    // back no pointer to it.
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->text() == "texto") box = b;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), "Velorin");
    box->reject();
}

TEST_F(RenderedProgram, EveryPictureOfTheWindowsHasItsArtwork) {
    int pictures = 0;
    for (ui::WindowModel* model : trainer->windows())
        for (const ui::Control* c : model->controls()) {
            std::string artwork;
            if (c->kind == ui::Kind::Image) artwork = static_cast<const ui::Image*>(c)->artwork;
            if (c->kind == ui::Kind::Picture) artwork = static_cast<const ui::Picture*>(c)->artwork;
            if (artwork.empty()) continue;
            ++pictures;
            EXPECT_TRUE(artwork_exists(artwork)) << model->name << "." << c->name << ": " << artwork;
        }
    // Without a minimum the loop would also pass if the models listed no pictures at all.
    EXPECT_GT(pictures, 50);
}

TEST_F(RenderedProgram, TheSpeedNeedleEndsWhereTheFormulaSays) {
    auto& p = trainer->principal;
    // Both the dial and its needle are made visible first, so that the grab does not depend on
    // what start-up left showing.
    for (ui::Control* c : {static_cast<ui::Control*>(&p.Picture_KM), static_cast<ui::Control*>(&p.Line_Km)}) c->visible = true;
    for (float speed : {0.0f, 100.0f, 160.0f}) {
        trainer->s.speed_kmh = speed;
        draw_dashboard(*trainer);
        host->after_event();
        QWidget* dial = host->window("Principal")->findChild<QWidget*>("Picture_KM");
        ASSERT_TRUE(dial);
        const QImage image = dial->grab().toImage();
        // The angle runs clockwise from -110 degrees: 0 km/h gives -110 (lower left), 100 gives
        // -270 (straight up) and 160 gives -366 (just below the right-hand horizontal).
        const double a = (-110 - speed * 320 / 200) * M_PI / 180;
        // 90 % along the needle, in pixels at 96 DPI and the window's zoom.
        const double pixel = 15 / host->window("Principal")->zoom();
        // The sine is subtracted because image rows grow downwards. At 100 km/h and zoom 1 the
        // point is 1425 / 15 = 95 across and (1440 - 927) / 15 = 34.2 down.
        const double x = (1425 + 0.9 * 1030 * std::cos(a)) / pixel, y = (1440 - 0.9 * 1030 * std::sin(a)) / pixel;
        bool cyan_near = false;
        // One cyan pixel in a 5 by 5 square is enough, which allows for rounding and for the
        // softened edges of a thin line.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = image.pixelColor(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy);
                cyan_near = cyan_near || (c.red() < 90 && c.green() > 200 && c.blue() > 200);
            }
        EXPECT_TRUE(cyan_near) << "speed " << speed << " at " << x << "," << y;
    }
}

TEST_F(RenderedProgram, TheNomogramLeverLineIsPainted) {
    trainer->s.mg1_rpm = -3000;
    trainer->s.mg2_rpm = 3000;
    draw_nomogram(*trainer);
    host->after_event();
    QWidget* picture = host->window("Graf_nomograma")->findChild<QWidget*>("grafico_epicicloidal");
    ASSERT_TRUE(picture);
    const QImage image = picture->grab().toImage();
    // The lever line crosses the engine axis (x 3500 of 5000) at 250 of ±2000.
    const int x = static_cast<int>(std::lround(3500.0 / 5000 * image.width()));
    // Height is measured from the top, where the scale reads +2000, so 250 lies at 1750 / 4000 =
    // 0.4375 of the image height.
    const int y = static_cast<int>(std::lround((2000 - 250.0) / 4000 * image.height()));
    bool red_near = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QColor c = image.pixelColor(x + dx, y + dy);
            red_near = red_near || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
        }
    EXPECT_TRUE(red_near);
}

}  // namespace
}  // namespace velorin::gui
