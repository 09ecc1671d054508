/*
 * Tests the instructor panel, a window that serves as the program's input and output device.
 * Mouse, key and slider events go in, and the tests read back the voltages and input bits of its
 * samples; the other way round, they write lamps and analog outputs and look at the widgets.
 * Taking a sample moves the panel on: quick presses and releases wait in line and come out one
 * sample after another, so the number and order of sample calls matter. Key events mostly go
 * straight to the panel's filter, which needs no focus, while the last test shows the window and
 * types to the focused widget.
 */
#include "gui/instructor_panel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using velorin::PanelSample;
using velorin::gui::InstructorPanel;

// Masks for io_state. Each input has its own bit, so inputs held together add up: all four give 1
// + 2 + 4 + 8 = 15.
constexpr int32_t kAirConBit = 1 << 0;
constexpr int32_t kPowerBit = 1 << 1;
constexpr int32_t kPlugBit = 1 << 2;
constexpr int32_t kParkBit = 1 << 3;

// Takes the next sample; it is not a mere look at the current state, so an extra call can use up a
// waiting press or release. EXPECT is used because ASSERT cannot stand in a function that returns
// a value.
PanelSample sample(InstructorPanel& panel) {
    PanelSample result;
    EXPECT_EQ(panel.sample_inputs(result), 0);
    return result;
}

// Throws when the control is missing, which GoogleTest reports as a failure of the running test.
// Callers can therefore use the pointer without a check.
template <typename W>
W* child(InstructorPanel& panel, const char* name) {
    auto* widget = panel.findChild<W*>(QString::fromLatin1(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no control named ") + name);
    return widget;
}

// Returns whether the panel took the key; false leaves it to others. The event skips Qt's own
// delivery, so neither focus nor a visible window is needed.
bool send_key(InstructorPanel& panel, int key, bool press, bool auto_repeat = false,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, QString(),
                    auto_repeat);
    return panel.filter_key_event(&event);
}

// Press and release with no sample between them, the case in which an input could be missed.
void tap_key(InstructorPanel& panel, int key) {
    send_key(panel, key, true);
    send_key(panel, key, false);
}

void send_mouse(QWidget* widget, bool press) {
    const QPointF centre = QRectF(widget->rect()).center();
    // The last button argument is the set of buttons still down after the event, so it holds the
    // left button on a press and none on a release.
    QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, centre,
                      widget->mapToGlobal(centre), Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void expect_lever(const PanelSample& s, float ai0, float ai1, const char* where) {
    EXPECT_FLOAT_EQ(s.volts[0], ai0) << where;
    EXPECT_FLOAT_EQ(s.volts[1], ai1) << where;
}

TEST(InstructorPanel, PedalTravelGivesLinearVoltages) {
    struct Case {
        int percent;
        float volts;
    };
    // The expected line is 2.85 + 1.65 * percent / 100, so 50 % gives 3.675 V. There both pedals
    // read the same; it is the 0 and 100 cases that would reveal swapped channels.
    for (const Case c : {Case{0, 2.85F}, Case{50, 3.675F}, Case{100, 4.5F}}) {
        InstructorPanel panel;
        // The brake goes the opposite way, so a swap of the two channels shows.
        child<QSlider>(panel, "Accelerator")->setValue(c.percent);
        child<QSlider>(panel, "Brake")->setValue(100 - c.percent);
        const PanelSample s = sample(panel);
        EXPECT_NEAR(s.volts[2], c.volts, 1e-4) << c.percent << " %";
        // The two pedals always add up to 100 %, so their voltages add up to 2.85 + 4.5. With the
        // accelerator at 0 % and 2.85 V, the brake must give 4.5 V.
        EXPECT_NEAR(s.volts[3], 2.85F + 4.5F - c.volts, 1e-4) << 100 - c.percent << " %";
    }
}

TEST(InstructorPanel, LeverPositionsGiveTheirVoltagesAndSpringBackToRest) {
    struct Case {
        const char* button;
        int key;
        float ai0;
        float ai1;
    };
    // It takes both voltages to tell the positions apart: R, N and D share the first and differ in
    // the second, while D and B share the second and differ in the first.
    const Case cases[] = {
        {"Lever_R", Qt::Key_R, 1.0F, 3.0F},
        {"Lever_N", Qt::Key_N, 1.0F, 2.45F},
        {"Lever_D", Qt::Key_D, 1.0F, 1.5F},
        {"Lever_B", Qt::Key_B, 3.0F, 1.5F},
    };
    // One panel serves all the cases, so a position that failed to spring back would also spoil
    // the checks that follow it.
    InstructorPanel panel;
    expect_lever(sample(panel), 2.5F, 2.5F, "untouched");
    for (const Case& c : cases) {
        auto* button = child<QPushButton>(panel, c.button);
        send_mouse(button, true);
        expect_lever(sample(panel), c.ai0, c.ai1, c.button);
        send_mouse(button, false);
        expect_lever(sample(panel), 2.5F, 2.5F, c.button);

        send_key(panel, c.key, true);
        expect_lever(sample(panel), c.ai0, c.ai1, c.button);
        send_key(panel, c.key, false);
        expect_lever(sample(panel), 2.5F, 2.5F, c.button);
    }
}

TEST(InstructorPanel, EveryPressAndReleaseOfAMomentaryInputReachesTheSamples) {
    struct Case {
        int key;
        int32_t bit;
    };
    // Return and Enter, the keypad's key, are different codes in Qt and must both work the power
    // button.
    for (const Case c : {Case{Qt::Key_A, kAirConBit}, Case{Qt::Key_Return, kPowerBit},
                         Case{Qt::Key_Enter, kPowerBit}, Case{Qt::Key_P, kParkBit}}) {
        InstructorPanel panel;
        // A tap between two samples: seen by exactly the next one.
        tap_key(panel, c.key);
        EXPECT_EQ(sample(panel).io_state, c.bit) << c.key;
        EXPECT_EQ(sample(panel).io_state, 0) << c.key;

        // Released and pressed again between two samples: the program still
        // sees the release, then the second press.
        send_key(panel, c.key, true);
        EXPECT_EQ(sample(panel).io_state, c.bit) << c.key;
        send_key(panel, c.key, false);
        send_key(panel, c.key, true);
        // The release and the second press were both waiting: the first sample gets the release,
        // the next the press, and from then on the bit stays set for as long as the key is down.
        EXPECT_EQ(sample(panel).io_state, 0) << c.key;
        EXPECT_EQ(sample(panel).io_state, c.bit) << c.key;
        EXPECT_EQ(sample(panel).io_state, c.bit) << c.key << " still held";
        send_key(panel, c.key, false);
        EXPECT_EQ(sample(panel).io_state, 0) << c.key;
    }

    // A burst of taps is read as a few presses, not as a backlog that keeps
    // the program busy long after the hand has stopped.
    InstructorPanel panel;
    for (int tap = 0; tap < 20; ++tap) tap_key(panel, Qt::Key_A);
    // Of the 20 taps only four come through, each as a 1 followed by a 0. The last two samples
    // show that nothing more is waiting.
    for (const int32_t expected : {1, 0, 1, 0, 1, 0, 1, 0, 0, 0}) {
        EXPECT_EQ(sample(panel).io_state, expected);
    }

    // Lever taps queue as well. The rest position between D and B must get a sample of its own, or
    // the program would see one gear turn straight into the other.
    tap_key(panel, Qt::Key_D);
    tap_key(panel, Qt::Key_B);
    expect_lever(sample(panel), 1.0F, 1.5F, "D tapped first");
    expect_lever(sample(panel), 2.5F, 2.5F, "back to rest between the taps");
    expect_lever(sample(panel), 3.0F, 1.5F, "then B");
    expect_lever(sample(panel), 2.5F, 2.5F, "and rest");
}

TEST(InstructorPanel, HeldInputsIgnoreAutoRepeatAndMouseAndKeyShareAControl) {
    InstructorPanel panel;
    send_key(panel, Qt::Key_N, true);
    send_key(panel, Qt::Key_P, true);
    // A held key arrives as repeated pairs of release and press, both flagged as auto-repeat. The
    // panel must take them, hence the true results for N, without letting go of the input.
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_TRUE(send_key(panel, Qt::Key_N, false, true));
        EXPECT_TRUE(send_key(panel, Qt::Key_N, true, true));
        send_key(panel, Qt::Key_P, false, true);
        send_key(panel, Qt::Key_P, true, true);
        const PanelSample s = sample(panel);
        expect_lever(s, 1.0F, 2.45F, "N held with auto-repeat");
        EXPECT_EQ(s.io_state, kParkBit);
    }

    // The mouse lets go of the power button while its key still holds it.
    auto* power = child<QPushButton>(panel, "Power_button");
    // The button is now held twice, by mouse and by key, and its bit may clear only when the
    // second of the two lets go.
    send_mouse(power, true);
    send_key(panel, Qt::Key_Return, true);
    EXPECT_EQ(sample(panel).io_state & kPowerBit, kPowerBit);
    send_mouse(power, false);
    EXPECT_EQ(sample(panel).io_state & kPowerBit, kPowerBit);
    send_key(panel, Qt::Key_Return, false);
    EXPECT_EQ(sample(panel).io_state & kPowerBit, 0);

    // Losing the focus lets go of every held key.
    panel.release_held_keys();
    const PanelSample s = sample(panel);
    expect_lever(s, 2.5F, 2.5F, "after losing the focus");
    EXPECT_EQ(s.io_state, 0);
}

TEST(InstructorPanel, PedalKeysMoveTheSliders) {
    struct Case {
        int key;
        int accelerator_before;
        int brake_before;
        int accelerator_after;
        int brake_after;
    };
    // Each key moves one pedal by 10 and leaves the other alone. Moves stop at the ends: 95 goes
    // up to 100, and 5 goes down to 0. Home takes the accelerator straight to 0.
    const Case cases[] = {
        {Qt::Key_Up, 40, 20, 50, 20},     {Qt::Key_Up, 95, 20, 100, 20},
        {Qt::Key_Down, 30, 20, 20, 20},   {Qt::Key_Down, 5, 20, 0, 20},
        {Qt::Key_Home, 70, 20, 0, 20},    {Qt::Key_PageUp, 40, 20, 40, 30},
        {Qt::Key_PageDown, 40, 5, 40, 0},
    };
    for (const Case& c : cases) {
        InstructorPanel panel;
        auto* accelerator = child<QSlider>(panel, "Accelerator");
        auto* brake = child<QSlider>(panel, "Brake");
        accelerator->setValue(c.accelerator_before);
        brake->setValue(c.brake_before);
        EXPECT_TRUE(send_key(panel, c.key, true));
        // The release is taken too, although the slider has already moved on the press.
        EXPECT_TRUE(send_key(panel, c.key, false));
        EXPECT_EQ(accelerator->value(), c.accelerator_after) << c.key;
        EXPECT_EQ(brake->value(), c.brake_after) << c.key;
    }

    InstructorPanel panel;
    auto* brake = child<QSlider>(panel, "Brake");
    brake->setValue(30);
    send_key(panel, Qt::Key_Space, true);
    // The repeated press must not store the full brake as the position to return to; otherwise the
    // pedal would stay at 100 after the release.
    send_key(panel, Qt::Key_Space, true, true);
    EXPECT_EQ(brake->value(), 100);
    EXPECT_FLOAT_EQ(sample(panel).volts[3], 4.5F);
    // The brake was at 30 before Space, so PageUp makes the return position 40. That is what the
    // slider shows after the release, giving 2.85 + 1.65 * 0.4 = 3.51 V.
    send_key(panel, Qt::Key_PageUp, true);  // moves where the pedal returns to
    send_key(panel, Qt::Key_Space, false);
    EXPECT_EQ(brake->value(), 40);
    EXPECT_NEAR(sample(panel).volts[3], 2.85F + 1.65F * 0.4F, 1e-4);

    // Even a short tap on Space reaches one sample as a full brake.
    tap_key(panel, Qt::Key_Space);
    EXPECT_FLOAT_EQ(sample(panel).volts[3], 4.5F);
    EXPECT_NEAR(sample(panel).volts[3], 2.85F + 1.65F * 0.4F, 1e-4);
}

TEST(InstructorPanel, PlugToggleAndTheInputBitsTogether) {
    InstructorPanel panel;
    auto* plug = child<QPushButton>(panel, "Charging_plug");
    // The plug is a switch, not a momentary input: the press toggles it and the release leaves it
    // as it is.
    tap_key(panel, Qt::Key_C);
    send_key(panel, Qt::Key_C, true, true);  // a held key toggles once
    EXPECT_TRUE(plug->isChecked());
    EXPECT_EQ(sample(panel).io_state, kPlugBit);
    EXPECT_EQ(sample(panel).io_state, kPlugBit) << "the plug stays connected";

    send_key(panel, Qt::Key_A, true);
    send_key(panel, Qt::Key_Return, true);
    send_key(panel, Qt::Key_P, true);
    // Inputs pressed one after another but before the same sample arrive in it together; only
    // changes of the same input have to wait for each other.
    EXPECT_EQ(sample(panel).io_state, kAirConBit | kPowerBit | kPlugBit | kParkBit);

    tap_key(panel, Qt::Key_C);
    EXPECT_FALSE(plug->isChecked());
    EXPECT_EQ(sample(panel).io_state & kPlugBit, 0);
    // The plug was just disconnected by key, so a mouse click must connect it again: both work on
    // the same state.
    send_mouse(plug, true);
    send_mouse(plug, false);
    EXPECT_EQ(sample(panel).io_state & kPlugBit, kPlugBit);

    // Modified keys are the main window's shortcuts; unrelated keys pass.
    EXPECT_FALSE(send_key(panel, Qt::Key_R, true, false, Qt::ControlModifier));
    EXPECT_FALSE(send_key(panel, Qt::Key_F5, true));
    expect_lever(sample(panel), 2.5F, 2.5F, "after Ctrl+R");
}

TEST(InstructorPanel, LampsMetersAndTheRestOfTheDevice) {
    InstructorPanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("InstructorPanel"));
    EXPECT_TRUE(panel.isWindow());

    for (const int line : {0, 7, 11, 15}) {
        EXPECT_EQ(panel.write_digital_line(line, true), 0);
    }
    EXPECT_EQ(panel.write_digital_line(11, false), 0);
    // Lines outside 0 to 15 are accepted with status 0 but must not light anything, which the loop
    // over all 16 lamps confirms.
    EXPECT_EQ(panel.write_digital_line(16, true), 0);
    EXPECT_EQ(panel.write_digital_line(-1, true), 0);
    for (int line = 0; line < 16; ++line) {
        const bool lit = line == 0 || line == 7 || line == 15;
        EXPECT_EQ(panel.lamp(line), lit) << line;
        const std::string name = "Lamp" + std::to_string(line);
        // The state is checked in the panel and on the lamp's widget. A property that was never
        // set reads as false, so it is the lit lines that prove the widget is updated.
        EXPECT_EQ(child<QWidget>(panel, name.c_str())->property("lit").toBool(), lit) << line;
    }

    EXPECT_EQ(panel.write_analog_outputs(2.508F, 4.25F), 0);
    EXPECT_EQ(panel.analog_outputs(), std::make_pair(2.508F, 4.25F));
    // The meters show three decimals, so 4.25 appears as 4.250.
    EXPECT_EQ(child<QLabel>(panel, "AO0_meter")->text(), QStringLiteral("AO0  2.508 V"));
    EXPECT_EQ(child<QLabel>(panel, "AO1_meter")->text(), QStringLiteral("AO1  4.250 V"));

    // Starts at a value other than 0, so the check below shows that the call really writes its
    // result.
    float volts = 9.0F;
    EXPECT_EQ(panel.read_analog_input(7, volts), 0);
    EXPECT_EQ(volts, 0.0F);
    EXPECT_EQ(panel.error_text(0), "");
    EXPECT_FALSE(panel.error_text(1).empty());
    // The smallest 32-bit integer, written as a subtraction because 2147483648 by itself does not
    // fit in an int. Even for this code the text must stay within 50 characters.
    EXPECT_LE(panel.error_text(-2147483647 - 1).size(), 50U);
}

TEST(InstructorPanel, SpeaksTheProgramsLanguage) {
    struct Case {
        int language;
        const char* title;
        const char* lamp0;
        const char* power;
    };
    const Case cases[] = {
        {0, "Velorin — Panel del instructor", " 0  Aire acondicionado encendido", "Encendido (Intro)"},
        {1, "Velorin — Panneau de l'instructeur", " 0  Climatisation en marche", "Marche (Entrée)"},
        {2, "Velorin — Irakaslearen panela", " 0  Aire girotua piztuta", "Pizgailua (Sartu)"},
        {3, "Velorin — Instructor panel", " 0  Air conditioning on", "Power (Enter)"},
        {4, "Velorin — Painel do instrutor", " 0  Ar condicionado ligado", "Ligar (Enter)"},
    };
    // The same panel goes through all the languages, so each change has to replace texts already
    // set, not just fill them in at the start.
    InstructorPanel panel;
    for (const Case& c : cases) {
        panel.set_language(c.language);
        EXPECT_EQ(panel.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(panel.findChild<QLabel*>("Lamp0_caption")->text(), QString::fromUtf8(c.lamp0));
        EXPECT_EQ(panel.findChild<QPushButton*>("Power_button")->text(), QString::fromUtf8(c.power));
    }
    // The voltmeters read in the regional notation.
    panel.write_analog_outputs(2.508F, 4.25F);
    // Nothing is written to the outputs after this call, so changing the separator must itself
    // redraw the meter, from 2.508 to 2,508.
    panel.set_language(0, ',');
    EXPECT_EQ(panel.findChild<QLabel*>("AO0_meter")->text(), QStringLiteral("AO0  2,508 V"));
}

TEST(InstructorPanel, ZoomGrowsItsControlsAndText) {
    InstructorPanel panel;
    panel.show();
    // Sets a known starting point, so the sizes measured next do not depend on the zoom the panel
    // opened with.
    panel.set_zoom(1.0);
    auto* lever = panel.findChild<QPushButton*>("Lever_R");
    const QSize small_lever = lever->size();
    const double small_font = panel.font().pointSizeF();
    panel.set_zoom(2.0);
    EXPECT_EQ(lever->size(), small_lever * 2);
    EXPECT_DOUBLE_EQ(panel.font().pointSizeF(), small_font * 2);
    // Checked on a label as well, because a child with a font of its own would not follow the
    // panel's.
    EXPECT_EQ(panel.findChild<QLabel*>("Keys_legend")->font().pointSizeF(), small_font * 2);

    // Resized by hand to half its size at zoom 2: the content follows.
    panel.resize(panel.size() / 2);
    // Half the size at zoom 2 is the size at zoom 1. The small tolerances allow for sizes being
    // whole pixels.
    EXPECT_NEAR(panel.zoom(), 1.0, 0.02);
    EXPECT_NEAR(lever->width(), small_lever.width(), 1);
}

}  // namespace

namespace {

// Keys as a keyboard user types them: to whatever has the focus.
void type(int key) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
}

}  // namespace

// A keyboard user reaches the panel's controls with Tab: a focused button
// takes Space and Enter itself (they brake and switch on only on the panel
// itself), Escape hands the keys back to the panel, and a click gives no
// control the focus, so a mouse user's keys keep driving.
TEST(InstructorPanel, TabReachesItsControlsAndAFocusedOneTakesItsOwnKeys) {
    InstructorPanel panel;
    panel.show();
    panel.activateWindow();
    // Qt reports no focus widget while none of the program's windows is active, so the focus
    // checks have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    EXPECT_EQ(QApplication::focusWidget(), &panel) << "the keys drive the panel when it opens";
    auto* plug = child<QPushButton>(panel, "Charging_plug");
    send_mouse(plug, true);
    send_mouse(plug, false);
    EXPECT_EQ(QApplication::focusWidget(), &panel) << "a click leaves the keys with the panel";
    EXPECT_EQ(sample(panel).io_state & kPlugBit, kPlugBit);

    QWidget* reached = nullptr;
    // The limit of 20 ends the loop if the plug is never reached, and the assertion inside it
    // fails at once if Tab leaves the focus on the panel.
    for (int tab = 0; tab < 20 && reached != plug; ++tab) {
        type(Qt::Key_Tab);
        reached = QApplication::focusWidget();
        ASSERT_NE(reached, &panel) << "Tab reaches the panel's controls";
    }
    ASSERT_EQ(reached, plug) << "Tab reaches every control";
    // The mouse click left the plug connected, so Enter disconnects it and Space connects it
    // again. Each key is compared with the state just before it.
    for (const int key : {int{Qt::Key_Return}, int{Qt::Key_Space}}) {
        const bool before = plug->isChecked();
        type(key);
        QTest::qWait(250);  // Enter shows the button pressed for a moment, then clicks it
        EXPECT_NE(plug->isChecked(), before) << "key " << key << " pressed the focused button";
    }
    // The panel must not act on the same keys a second time: neither the power bit nor the brake
    // slider may have changed while the button had the focus.
    EXPECT_EQ(sample(panel).io_state & kPowerBit, 0) << "Enter on a focused button is not the power button";
    EXPECT_EQ(child<QSlider>(panel, "Brake")->value(), 0) << "Space on a focused button does not brake";

    type(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &panel);
    EXPECT_TRUE(send_key(panel, Qt::Key_Return, true)) << "on the panel itself Enter is the power button again";
    EXPECT_EQ(sample(panel).io_state & kPowerBit, kPowerBit);
}
