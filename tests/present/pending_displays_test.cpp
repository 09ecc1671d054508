#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/gear_selector.h"
#include "app/numeric_values_window.h"
#include "app/power_states.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "app/virtual_clock.h"
#include "panel/scripted_device.h"
#include "app/window_writers.h"
#include "present/pending_displays.h"
#include "session/program_events.h"
#include "session/session_log.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

// Everything the windows show: every window, every control, every picture's
// drawing and every grid cell.
std::string shown(const Trainer& t) {
    std::ostringstream out;
    for (const ui::WindowModel* w : t.windows()) {
        out << w->name << " v=" << w->visible << " " << w->caption << "\n";
        for (const ui::Control* c : w->controls()) {
            out << " " << c->name << " v=" << c->visible << " e=" << c->enabled << " " << c->caption << "\n";
            if (c->kind == ui::Kind::Picture) {
                for (const ui::Primitive& p : static_cast<const ui::Picture*>(c)->canvas.items())
                    out << "  " << static_cast<int>(p.type) << " " << p.x1 << "," << p.y1 << "," << p.x2 << ","
                        << p.y2 << " x" << p.count << " " << int{p.colour.r} << "," << int{p.colour.g} << ","
                        << int{p.colour.b} << " " << p.text << "\n";
            } else if (c->kind == ui::Kind::Line) {
                const auto* l = static_cast<const ui::Line*>(c);
                out << "  " << l->x1 << "," << l->y1 << "," << l->x2 << "," << l->y2 << "\n";
            } else if (c->kind == ui::Kind::Grid) {
                for (const std::string& cell : static_cast<const ui::Grid*>(c)->cells()) out << "  |" << cell;
                out << "\n";
            }
        }
    }
    return out.str();
}

// One program driven through a lesson; whether anyone looks after each
// handler is the only thing two of them do differently.
struct Lesson {
    testing::TempFolder folder;
    ScriptedDevice device;
    ScriptedDesktop desktop;
    Trainer t{device, desktop, {"Spanish", ','}, folder.path(), program_events()};
    VirtualClock clock{t};
    std::function<void(const ui::Timer&)> after_tick;

    explicit Lesson(bool look_after_every_handler) {
        if (look_after_every_handler) after_tick = [this](const ui::Timer&) { write_pending_displays(t); };
        desktop.now_ms = [this] { return clock.now_ms(); };
        t.route_seed = 1;  // the same random routes in both
        folder.write("NIVELES.txt", "3000,20,0\r\n");
        start_up(t);
        device.record_calls = false;
        device.inputs = {{2.5f, 2.5f, 2.85f, 2.85f}, 0};
        go_to_acc(t);
        go_to_ig_on(t);
        go_to_ready(t);
        cambia_a_D(t);
        clock.sync();
    }
    void drive_for(int64_t ms) { clock.run_until(clock.now_ms() + ms, after_tick); }
    void pedals(float accelerator_v, float brake_v) {
        device.inputs.volts[2] = accelerator_v;
        device.inputs.volts[3] = brake_v;
    }
    void click(const char* target, EventResult expected = EventResult::Handled) {
        EXPECT_EQ(t.click(target), expected) << target;
        after_event();
    }
    void scroll(int value) {
        EXPECT_EQ(t.scroll("Valores.HScroll1", value), EventResult::Handled);
        after_event();
    }
    void after_event() {
        clock.sync();
        if (after_tick) write_pending_displays(t);
    }

    // Climbs with Valores and the synoptic open, then with Valores closed.
    void climb() {
        click("Principal.Command4");  // Valores
        click("Principal.Command5");  // the synoptic
        pedals(4.5f, 2.85f);
        drive_for(15000);
        scroll(6);
        click("Valores.Command1");
        drive_for(10000);
    }
    // With Valores closed, chooses the analog outputs and runs with the air
    // conditioning on; then brakes hard downhill to a standstill and
    // switches off.
    void rest_of_the_lesson() {
        click("Principal.Command6");  // the nomogram
        click("Valores.Label9", EventResult::Ignored);  // Valores is closed
        choose_analog_variable(t, 1, 10);
        choose_analog_variable(t, 2, 2);
        device.inputs.io_state = 1;  // the air conditioning switch
        drive_for(5000);
        device.inputs.io_state = 0;
        click("sinoptico.Command1");
        pedals(2.85f, 4.5f);
        drive_for(1000);
        click("Principal.Command4");  // Valores again
        scroll(-8);
        drive_for(20000);
        device.inputs.io_state = 8;  // P
        drive_for(1000);
        device.inputs.io_state = 2;  // power, with the brake held
        drive_for(1000);
        device.inputs.io_state = 0;
        pedals(2.85f, 2.85f);
        drive_for(3000);
    }
};

TEST(PendingDisplays, ALookNowAndThenShowsWhatLookingAfterEveryHandlerShowed) {
    Lesson looked_at(true), unseen(false);
    const auto both = {&looked_at, &unseen};
    for (Lesson* l : both) l->climb();
    ASSERT_GT(looked_at.t.s.speed_kmh, 50);
    // Valores opened again at speed shows the figures of the last scan and step.
    for (Lesson* l : both) l->click("Principal.Command4");
    EXPECT_EQ(shown(unseen.t), shown(looked_at.t));

    for (Lesson* l : both) {
        l->click("Valores.Command1");
        l->rest_of_the_lesson();
    }
    // The windows closed on the way are opened again before the last look.
    for (Lesson* l : both) {
        for (ui::WindowModel* w : {static_cast<ui::WindowModel*>(&l->t.valores),
                                   static_cast<ui::WindowModel*>(&l->t.sinoptico)})
            show_window(l->t, *w);
    }
    write_pending_displays(looked_at.t);
    EXPECT_EQ(shown(unseen.t), shown(looked_at.t));
}

TEST(PendingDisplays, NothingIsBuiltUntilSomeoneLooksAndALookBuildsEachCaptionOnce) {
    Lesson lesson(false);
    lesson.pedals(4.5f, 2.85f);
    lesson.drive_for(3000);
    const std::string before = lesson.t.valores.Text7.caption;
    EXPECT_TRUE(lesson.t.valores.Text7.number.pending);
    EXPECT_TRUE(lesson.t.pending_displays.machine_speeds.has_value());
    write_pending_displays(lesson.t);
    EXPECT_NE(lesson.t.valores.Text7.caption, before);
    EXPECT_FALSE(lesson.t.valores.Text7.number.pending);
    EXPECT_FALSE(lesson.t.pending_displays.machine_speeds.has_value());
    // A figure box takes no typing: what is typed there while a figure is
    // pending changes nothing, and the look shows the figure.
    lesson.click("Principal.Command4");
    lesson.drive_for(200);
    ASSERT_TRUE(lesson.t.valores.Text7.number.pending);
    EXPECT_EQ(lesson.t.set_text("Valores.Text7", "typed"), EventResult::Ignored);
    write_pending_displays(lesson.t);
    EXPECT_NE(lesson.t.valores.Text7.caption, "typed");
    EXPECT_FALSE(lesson.t.valores.Text7.caption.empty());
}

// A picture is drawn from the figures of the last drawing asked for, once,
// when someone looks; until then it keeps what it showed.
TEST(PendingDisplays, APictureDrawsTheFiguresOfTheLastAskOnceWhenLookedAt) {
    ui::Canvas canvas;
    int drawings = 0;
    const auto bars = [&](ui::Canvas& c, int lines) {
        ++drawings;
        c.clear();
        for (int i = 0; i < lines; ++i) c.line(i, 0, i, 10, {0, 255, 255});
    };
    PictureLater<int> picture;
    picture.ask(2);
    picture.ask(3);
    EXPECT_EQ(canvas.line_count(), 0) << "nobody has looked yet";
    picture.draw(canvas, bars);
    picture.draw(canvas, bars);
    EXPECT_EQ(drawings, 1) << "looking twice draws once";
    EXPECT_EQ(canvas.line_count(), 3);
    EXPECT_EQ(picture.figures, 3) << "the figures shown stay";
}

}  // namespace
}  // namespace velorin
