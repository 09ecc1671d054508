// Where windows open and how they scale, on explicit screens: the offscreen
// platform of these tests has a 1366x768 lab screen and a 1920x1080
// projector to its right.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/startup.h"
#include "app/trainer.h"
#include "gui/gui_host.h"
#include "gui/image_widget.h"
#include "gui/instructor_panel.h"
#include "gui/layout_units.h"
#include "gui/qt_desktop.h"
#include "gui/window_placement.h"
#include "panel/scripted_device.h"
#include "session/program_events.h"

namespace velorin::gui {
namespace {

namespace fs = std::filesystem;

// The projector starts at x = 1366, one pixel past the lab screen's last column, 1365, so the two
// touch without overlapping.
const QRect kLabScreen(0, 0, 1366, 768);
const QRect kProjector(1366, 0, 1920, 1080);

bool wholly_inside(const QRect& frame, const QRect& area) { return area.contains(frame); }
// A frame across the border between the screens counts as on neither: one from x = 1300 to 1499 is
// inside no single screen, though all of it can be seen.
bool on_one_screen(const QRect& frame) { return wholly_inside(frame, kLabScreen) || wholly_inside(frame, kProjector); }

// ---- The arrangement itself -------------------------------------------------

// The windows a class has open while driving, at the first zoom of `screen`:
// the panel, the synoptic, the nomogram and the numeric values.
std::vector<QSize> driving_windows(double zoom) {
    std::vector<QSize> frames;
    // These are client sizes at zoom 1. Each is scaled first and framed afterwards, because the
    // frame does not grow with the zoom. The order matters to the caller, which takes index 1 as
    // the synoptic and index 2 as the nomogram.
    for (const QSize& base : {QSize(480, 560), QSize(525, 299), QSize(425, 283), QSize(353, 533)})
        frames.push_back(with_frame(QRect(QPoint(0, 0), (QSizeF(base) * zoom).toSize())).size());
    return frames;
}

TEST(WindowArrangement, EveryWindowOpensInsideTheScreenAndNoneExactlyOverAnother) {
    for (const QRect& screen : {kLabScreen, kProjector}) {
        const double zoom = first_zoom(screen, 727);
        // 727 by 445 is the main window's client size at zoom 1. Moving it in by the side and
        // title widths leaves room for the frame that with_frame() adds around it.
        const QRect main = with_frame(QRect(screen.topLeft() + QPoint(kFrameSide, kFrameTitle), QSize(727, 445) * zoom));
        const std::vector<QRect> placed = arrange(screen, {main}, driving_windows(zoom));
        // The list starts with the main window and grows by each frame once it is checked, so a
        // frame is compared with the main window and with those placed before it. Windows may
        // overlap; what they may not do is share a top left corner, which would hide one title bar
        // under another.
        std::vector<QRect> all{main};
        for (const QRect& frame : placed) {
            EXPECT_TRUE(wholly_inside(frame, screen)) << frame.x() << "," << frame.y() << " on " << screen.width();
            for (const QRect& other : all) EXPECT_NE(frame.topLeft(), other.topLeft());
            all.push_back(frame);
        }
        // The synoptic and the nomogram side by side, never one on the other.
        EXPECT_FALSE(placed[1].intersects(placed[2])) << "on " << screen.width();
    }
}

// The main window covers x from 0 to 699, so the first free column is 700. A window 500 wide
// placed there ends at 1199, and 400 more still fit before 1920. For the second window the test
// fixes no place, just that it covers neither of the others.
TEST(WindowArrangement, WindowsGoSideBySideWhereTheyFit) {
    const QRect screen(0, 0, 1920, 1080);
    const QRect main(0, 0, 700, 450);
    const std::vector<QRect> placed = arrange(screen, {main}, {QSize(500, 300), QSize(400, 300)});
    EXPECT_EQ(placed[0].topLeft(), QPoint(700, 0));  // beside the main window first
    EXPECT_FALSE(placed[1].intersects(main));
    EXPECT_FALSE(placed[1].intersects(placed[0]));
}

TEST(WindowArrangement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
    // The frame is larger than the lab screen both ways, 1500 against 1366 and 900 against 768, so
    // some of it must stick out. Anchoring the top left corner sends the excess right and down,
    // and the window can still be dragged by its title.
    const QRect frame = inside(QRect(-50, 500, 1500, 900), kLabScreen);
    EXPECT_EQ(frame.topLeft(), kLabScreen.topLeft());
}

TEST(WindowArrangement, CentredWindowsStayOnTheScreen) {
    // On the screen itself the margins are (1366 - 400) / 2 = 483 and (768 - 200) / 2 = 284. For
    // the opener below, whose centre is near (1283, 684), exact centring would start at (1083,
    // 584). That would run off the screen, so the place is pulled back to 1366 - 400 = 966 and 768
    // - 200 = 568.
    EXPECT_EQ(centred(QSize(400, 200), kLabScreen, kLabScreen), QRect(483, 284, 400, 200));
    // Over an opener near the edge, as centred as the screen allows.
    EXPECT_EQ(centred(QSize(400, 200), QRect(1200, 600, 166, 168), kLabScreen), QRect(966, 568, 400, 200));
}

TEST(WindowArrangement, ARememberedPlaceCountsOnlyWhileItIsOnAScreen) {
    const QList<QRect> screens{kLabScreen, kProjector};
    struct Case {
        const char* what;
        QRect remembered;
        std::optional<QRect> opened;
    };
    // The frame half off the bottom would end at 600 + 300 = 900, so it moves up to 768 - 300 =
    // 468 with its size unchanged. The screens end at x = 1366 + 1920 = 3286, which leaves 3400 on
    // none of them. The sliver shows just 400 - 380 = 20 columns, too few for the place to be
    // kept.
    const Case cases[] = {
        {"on the lab screen", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
        {"on the projector", QRect(2000, 500, 400, 300), QRect(2000, 500, 400, 300)},
        {"half off the bottom", QRect(100, 600, 400, 300), QRect(100, 468, 400, 300)},
        {"on a projector that is gone", QRect(3400, 200, 400, 300), std::nullopt},
        {"a sliver on screen", QRect(-380, 100, 400, 300), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto place = remembered_place(c.remembered, screens);
        // A place that was refused becomes an empty optional here, so one comparison covers both
        // kinds of case.
        EXPECT_EQ(place ? std::optional(place->frame) : std::nullopt, c.opened) << c.what;
    }
}

TEST(WindowArrangement, ARememberedPlaceLargerThanItsScreenIsShrunkIntoItKeepingItsShape) {
    const QList<QRect> screens{kLabScreen};
    // This is the largest client area whose frame still fits the lab screen, and the shrunk
    // windows are measured against it.
    const QSize room = client_of(kLabScreen).size();
    for (const QRect& remembered : {with_frame(QRect(300, 200, 1620, 991)),  // left on a projector
                                    QRect(0, 0, 100000, 100000), QRect(-50000, -50000, 100000, 100000),
                                    with_frame(QRect(10, 10, 1360, 400))}) {
        const auto place = remembered_place(remembered, screens);
        ASSERT_TRUE(place) << remembered.width();
        EXPECT_TRUE(wholly_inside(place->frame, kLabScreen)) << remembered.width();
        // The shape is compared on client areas, because the frame keeps its thickness at any size
        // and would distort the ratio of a small window more than that of a large one.
        const QSizeF before = client_of(remembered).size(), after = client_of(place->frame).size();
        EXPECT_NEAR(after.width() / after.height(), before.width() / before.height(), 0.01) << remembered.width();
        // Shrinking stops at the side that runs out first, so one side must fill the room to
        // within a pixel of rounding. For 1620 by 991, a ratio of 1.63 against the screen's 1.78,
        // that side is the height.
        EXPECT_TRUE(after.width() >= room.width() - 1 || after.height() >= room.height() - 1) << "as large as it fits";
    }
    // A side of 100000 is still shrunk to fit, but one of 2000000000 is refused outright. It is so
    // close to the top of a 32-bit int that adding two of them would overflow.
    EXPECT_FALSE(remembered_place(QRect(0, 0, 2000000000, 2000000000), screens)) << "no window is that large";
}

TEST(WindowArrangement, ARememberedPlaceOverAnOpenWindowMovesBesideItWhereTheScreenAllows) {
    const QRect main(0, 0, 1100, 700);
    struct Case {
        const char* what;
        QRect screen, remembered, opened;
    };
    // Shifted by -1366, the projector lies at the origin. In the first case the window starts at
    // 960, under a main window that reaches 1099, and moves right to 1100 while keeping its height
    // on the screen. In the last case the main window fills the whole screen, so moving would
    // uncover nothing and the window stays.
    const Case cases[] = {
        {"room beside the main window", kProjector.translated(-1366, 0), QRect(960, 0, 560, 640), QRect(1100, 0, 560, 640)},
        {"clear of the main window already", kProjector.translated(-1366, 0), QRect(1300, 300, 560, 640),
         QRect(1300, 300, 560, 640)},
        {"no place covers less of it", QRect(0, 0, 1100, 700), QRect(500, 60, 560, 640), QRect(500, 60, 560, 640)},
    };
    for (const Case& c : cases) EXPECT_EQ(apart_from_open(c.remembered, c.screen, {main}), c.opened) << c.what;
}

TEST(WindowArrangement, TheLargestZoomInsideTheScreenCountsTheFrame) {
    const double zoom = largest_zoom_inside(QSize(727, 445), kLabScreen);
    EXPECT_TRUE(wholly_inside(with_frame(QRect(QPoint(kFrameSide, kFrameTitle), QSizeF(727 * zoom, 445 * zoom).toSize())),
                              kLabScreen));
    // One per cent more must already be too tall, which shows that the zoom is the largest and not
    // merely one that fits. Height is the limit because 727 by 445 is narrower in shape than the
    // lab screen.
    EXPECT_GT(with_frame(QRect(QPoint(0, 0), QSizeF(727 * zoom * 1.01, 445 * zoom * 1.01).toSize())).height(),
              kLabScreen.height());
}

// ---- The program's windows -------------------------------------------------

struct ProgramOnScreens : ::testing::Test {
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    fs::path data = fs::temp_directory_path() / ("velorin-places-" + std::to_string(std::random_device{}()));
    ScriptedDevice device;
    QtDesktop desktop{[] {}};
    std::unique_ptr<Trainer> trainer;
    // The host is built on the trainer, so it has to be destroyed first. It is declared last for
    // that reason, and each teardown here resets it before the trainer.
    std::unique_ptr<GuiHost> host;

    void SetUp() override {
        // Places remembered by an earlier run would change where the windows open, so the stored
        // settings are emptied before the program starts and again in TearDown().
        QSettings(QStringLiteral("velorin"), QStringLiteral("windows")).clear();
        fs::create_directories(data);
        std::ofstream(data / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
        start();
    }
    // The host is made before start_up() runs, and after_event() then brings the windows in line
    // with the state that start_up() has set.
    void start() {
        trainer = std::make_unique<Trainer>(device, desktop, Regional{"Spanish", ','}, data, program_events());
        host = std::make_unique<GuiHost>(*trainer, 96.0);
        start_up(*trainer);
        host->after_event();
    }
    // Unlike SetUp(), this leaves the stored settings alone, so the new program finds the places
    // the last one remembered. The windows are hidden through the model, and after_event() applies
    // that while the host still exists.
    void restart() {
        for (ui::WindowModel* model : trainer->windows()) model->visible = false;
        host->after_event();
        host.reset();
        trainer.reset();
        start();
    }
    void TearDown() override {
        host.reset();
        trainer.reset();
        fs::remove_all(data);
        QSettings(QStringLiteral("velorin"), QStringLiteral("windows")).clear();
    }
    void open_every_window() {
        for (ui::WindowModel* model : trainer->windows()) model->visible = true;
        host->after_event();
    }
};

TEST_F(ProgramOnScreens, EveryWindowAndItsButtonsOpenOnTheLabScreen) {
    // The checks below use kLabScreen as the room there is, which holds if the primary screen has
    // exactly that area free for windows.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kLabScreen);
    open_every_window();
    for (ui::WindowModel* model : trainer->windows()) {
        ModelWindow* w = host->window(model->name);
        EXPECT_TRUE(kLabScreen.contains(w->geometry())) << model->name;
    }
    // The route can be started without moving its window first.
    ModelWindow* route = host->window("Programar_recorrido");
    for (const char* name : {"Command_StartRecorrido", "Command1"}) {
        auto* button = route->findChild<QPushButton*>(name);
        ASSERT_TRUE(button) << name;
        // A widget's own position is relative to its parent, so the button's corner is mapped to
        // screen coordinates before it is compared with the screen.
        const QRect on_screen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(kLabScreen.contains(on_screen)) << name;
    }
}

TEST_F(ProgramOnScreens, AWindowReopensWhereTheUserLeftItUnlessThatIsOffEveryScreen) {
    trainer->sinoptico.visible = true;
    host->after_event();
    ModelWindow* synoptic = host->window("sinoptico");
    // x = 1500 is past 1366 and so on the projector, and the size is half as large again as it
    // was. The geometry is read back afterwards, so the later comparison uses what the window
    // really took.
    synoptic->setGeometry(QRect(QPoint(1500, 300), synoptic->size() * 1.5));
    const QRect left_at = synoptic->geometry();
    restart();
    trainer->sinoptico.visible = true;
    host->after_event();
    EXPECT_EQ(host->window("sinoptico")->geometry(), left_at);
    // 525 is the synoptic's client width at zoom 1, so the remembered width alone gives the zoom
    // expected after the restart.
    EXPECT_NEAR(host->window("sinoptico")->zoom(), left_at.width() / 525.0, 0.01);

    // The projector has gone since: the place is forgotten, the window opens on the lab screen.
    trainer->sinoptico.visible = false;
    host->after_event();
    // x = 4000 is beyond the projector's right edge at 3286. The window was hidden before this
    // value is written; still open, it could have its own place stored over it during restart().
    QSettings(QStringLiteral("velorin"), QStringLiteral("windows")).setValue("windows/sinoptico", QRect(4000, 300, 500, 300));
    restart();
    trainer->sinoptico.visible = true;
    host->after_event();
    EXPECT_TRUE(kLabScreen.contains(host->window("sinoptico")->geometry()));
}

// A replay's transport bar has the bottom of the screen to itself: every
// window opens above it, one remembered reaching into it too.
TEST_F(ProgramOnScreens, WindowsOpenAboveTheStripKeptClearForTheTransportBar) {
    // SetUp() has already opened windows without the strip. The program is built again so that the
    // remembered place and the height to keep clear are both set before start_up() runs.
    host.reset();
    trainer.reset();
    QSettings(QStringLiteral("velorin"), QStringLiteral("windows")).setValue("windows/grafico", QRect(300, 600, 815, 500));
    trainer = std::make_unique<Trainer>(device, desktop, Regional{"Spanish", ','}, data, program_events());
    host = std::make_unique<GuiHost>(*trainer, 96.0);
    host->keep_bottom_clear(100);
    start_up(*trainer);
    open_every_window();
    for (ui::WindowModel* model : trainer->windows()) {
        const QRect w = host->window(model->name)->geometry();
        EXPECT_TRUE(kLabScreen.contains(w)) << model->name;
        // QRect::bottom() is the last row inside the rectangle, 767 for the lab screen, so no
        // window may go below row 667. The place stored for grafico would have reached 600 + 500 -
        // 1 = 1099.
        EXPECT_LE(w.bottom(), kLabScreen.bottom() - 100) << model->name << " at " << w.y() << "+" << w.height();
    }
}

// The panel sizes itself again as it first shows; placed by its frame, it
// would then be placed by its client area and leave its title bar above the
// screen, where it can be neither seen nor dragged.
TEST_F(ProgramOnScreens, ThePanelsTitleBarIsOnTheScreenAtTheFirstStart) {
    InstructorPanel panel;
    host->show_panel(panel);
    // geometry() is the client area, and with_frame() adds the title bar above it. A client area
    // placed at y = 0 would fail here.
    EXPECT_TRUE(wholly_inside(with_frame(panel.geometry()), kLabScreen)) << "client area at " << panel.y();
}

TEST_F(ProgramOnScreens, ThePanelReopensBesideTheMainWindowZoomedLastTime) {
    InstructorPanel panel;
    host->show_panel(panel);
    ModelWindow* principal = host->window("Principal");
    principal->set_zoom(1.0);  // wider than the first start made it: it now reaches under the panel
    // The overlap has to be real at this point; otherwise the panel would pass the check after the
    // restart without having been moved at all.
    ASSERT_TRUE(with_frame(principal->geometry()).intersects(with_frame(panel.geometry())));
    trainer->click("Principal.Finalizar");
    host->after_event();  // the places are remembered as the program ends
    ASSERT_TRUE(trainer->finished());

    restart();
    InstructorPanel reopened;
    host->show_panel(reopened);
    const QRect main_frame = host->window("Principal")->frameGeometry();
    const QRect panel_frame = reopened.frameGeometry();
    EXPECT_FALSE(panel_frame.intersects(main_frame)) << "both fit side by side on the lab screen";
    EXPECT_TRUE(wholly_inside(panel_frame, kLabScreen));
}

TEST_F(ProgramOnScreens, APlaceOrZoomTooLargeForTheScreenIsFittedIntoIt) {
    QSettings settings(QStringLiteral("velorin"), QStringLiteral("windows"));
    struct Case {
        const char* what;
        QVariant place, panel_zoom;
    };
    // The place and the zoom are stored as variants so that a text can stand where a number is
    // expected. A NaN compares false with any limit, so a simple test for "too large" would not
    // catch it.
    const Case cases[] = {
        {"left on a projector", QRect(300, 200, 1620, 991), 2.6},
        {"absurd", QRect(0, 0, 100000, 100000), 100000.0},
        {"not a number", QRect(0, 0, 100000, 100000), QStringLiteral("nan")},
    };
    for (const Case& c : cases) {
        settings.setValue("windows/Principal", c.place);
        settings.setValue("zoom/InstructorPanel", c.panel_zoom);
        settings.sync();
        restart();
        InstructorPanel panel;
        host->show_panel(panel);
        ModelWindow* principal = host->window("Principal");
        EXPECT_TRUE(on_one_screen(with_frame(principal->geometry()))) << c.what;
        // The window may open on either screen, so the bound comes from the projector, the larger
        // one. The 0.01 allows for rounding to whole pixels.
        EXPECT_LE(principal->zoom(), largest_zoom_inside(principal->base_size(), kProjector) + 0.01) << c.what;
        // The panel is moved by its frame, which this platform does not draw: its client area is checked.
        EXPECT_TRUE(on_one_screen(panel.geometry())) << c.what;
        EXPECT_LE(with_frame(panel.geometry()).height(), kProjector.height()) << c.what;
        // Hiding the main window now keeps its present place from being stored over the value the
        // next case writes before its restart.
        trainer->principal.visible = false;
        host->after_event();
    }
}

TEST_F(ProgramOnScreens, TheChooserOpensCentredOnTheWindowThatOpensIt) {
    trainer->programar_recorrido.visible = true;
    host->after_event();
    ModelWindow* route = host->window("Programar_recorrido");
    route->activateWindow();
    // The activation has to be processed before the chooser appears, so that the route window is
    // the active one at the moment the chooser looks for its opener.
    QCoreApplication::processEvents();
    trainer->seleccion_recorridos.visible = true;
    host->after_event();
    const QRect chooser = host->window("Seleccion_recorridos")->frameGeometry();
    // Within the frame the program has to estimate before the chooser is shown.
    EXPECT_LE((chooser.center() - route->frameGeometry().center()).manhattanLength(), kFrameTitle);
    EXPECT_TRUE(chooser.intersects(route->frameGeometry()));
}

TEST_F(ProgramOnScreens, ZoomScalesTheWholeWindowAndLeavesTheModelAlone) {
    ModelWindow* principal = host->window("Principal");
    const ui::Rect model_rect = trainer->principal.Finalizar.rect;
    // The program picks its first zoom from the screen, so the window is set to 1.0 to give the
    // later measurements a known start.
    principal->set_zoom(1.0);
    auto* finalizar = principal->findChild<QPushButton*>("Finalizar");
    const QRect at_one = finalizar->geometry();
    const double font_at_one = finalizar->font().pointSizeF();

    principal->set_zoom(1.5);
    EXPECT_DOUBLE_EQ(principal->zoom(), 1.5);
    // Zoom acts as a higher resolution: the same model rectangle is converted at 96 * 1.5 = 144
    // dots per inch. Comparing with the result of to_pixels() avoids rounding errors, whereas the
    // scaled width in the next check needs a pixel of tolerance.
    EXPECT_EQ(finalizar->geometry(), to_pixels(model_rect, 96.0 * 1.5));
    EXPECT_NEAR(finalizar->width(), at_one.width() * 1.5, 1);
    EXPECT_DOUBLE_EQ(finalizar->font().pointSizeF(), font_at_one * 1.5);
    EXPECT_EQ(trainer->principal.Finalizar.rect.width, model_rect.width);

    // Resized by hand to another shape, the content keeps its proportions.
    principal->resize(principal->base_size().width() * 2, principal->base_size().height());
    // The width would allow a zoom of 2 and the height a zoom of 1. The smaller one wins, so the
    // content fits and the extra width stays empty.
    EXPECT_NEAR(principal->zoom(), 1.0, 0.01);
}

TEST_F(ProgramOnScreens, ThePicturesRenderOnlyWhenTheirSizeChanges) {
    trainer->sinoptico.visible = true;
    host->after_event();
    ModelWindow* synoptic = host->window("sinoptico");
    // The first grab makes sure the pictures exist at this size. The counter is not tied to one
    // window, so the test compares its readings with each other and never with a fixed number.
    synoptic->grab();
    const size_t rendered = artwork_renders();
    for (int i = 0; i < 3; ++i) synoptic->grab();
    EXPECT_EQ(artwork_renders(), rendered) << "repaints at the same size render nothing again";

    synoptic->set_zoom(synoptic->zoom() * 1.3);
    synoptic->grab();
    const size_t after_zoom = artwork_renders();
    EXPECT_GT(after_zoom, rendered) << "the pictures are rendered again, crisp at the new size";
    synoptic->grab();
    // A new size costs one round of rendering; painting again at that size must leave the counter
    // where it was.
    EXPECT_EQ(artwork_renders(), after_zoom);
}

}  // namespace
}  // namespace velorin::gui
