/*
 * Runs the program's start-up and shutdown against a scripted device, a scripted desktop and a
 * temporary data folder, and checks what reaches each of them. A test writes NIVELES.txt first,
 * then sets the device's answers or makes a trainer with another locale, and only then calls
 * start_up, which reads both. The outcome is read back from the device's recorded calls, the
 * desktop's requests, the trainer's state and windows, and the files left in the folder.
 */
#include <gtest/gtest.h>

#include "app/language.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "panel/driver_device.h"
#include "session/program_events.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

using Op = ScriptedDevice::Call::Op;
using testing::TrainerFixture;

TEST(Language, FollowsTheLocaleAndTheBasqueMarker) {
    struct Case {
        const char* name;
        bool marker;
        int16_t expected;
    };
    // The marker outranks the locale, so French with it gives Basque. Names are matched with their
    // exact case, so "french" falls to Spanish, as does a language without texts such as German.
    const Case cases[] = {
        {"French", false, kFrench},   {"English", false, kEnglish}, {"Portuguese", false, kPortuguese},
        {"Spanish", false, kSpanish}, {"German", false, kSpanish},  {"french", false, kSpanish},
        {"", false, kSpanish},        {"French", true, kBasque},    {"Spanish", true, kBasque},
    };
    for (const auto& c : cases) EXPECT_EQ(choose_language(c.name, c.marker), c.expected) << c.name;
}

struct StartUp : TrainerFixture {};

TEST_F(StartUp, TalksToTheDeviceInOrder) {
    for (float reading : {0.0f, 4.0f}) {
        // The device outlives each pass, so its calls are cleared before the second one; otherwise
        // the first start-up's calls would be counted as well.
        device.calls.clear();
        device.ai7_volts = reading;
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        make();
        start_up(t());
        const auto& calls = device.calls;
        // Twenty calls: the first analog write, the error text, 16 digital lines, the calibration
        // reading and the second analog write. The size is asserted because the checks below index
        // into the list.
        ASSERT_EQ(calls.size(), 20u);
        EXPECT_EQ(calls[0].op, Op::WriteAnalogOutputs);
        EXPECT_EQ(calls[0].ao0, 2.508f);
        EXPECT_EQ(calls[0].ao1, 2.508f);
        EXPECT_EQ(calls[1].op, Op::ErrorText);
        for (int line = 0; line < 16; ++line) {
            EXPECT_EQ(calls[2 + line].op, Op::WriteDigitalLine);
            EXPECT_EQ(calls[2 + line].channel, line);
            EXPECT_FALSE(calls[2 + line].on);
        }
        EXPECT_EQ(calls[18].op, Op::ReadAnalogInput);
        EXPECT_EQ(calls[18].channel, 7);
        // A reading of 0 V keeps the 2.508 V written at first, and 4 V moves the zero to 1.508 V.
        // The last call must send that same zero to both outputs.
        const float zero = reading == 0 ? 2.508f : 1.508f;
        EXPECT_EQ(t().s.analog_zero_volts, zero);
        EXPECT_EQ(calls[19].op, Op::WriteAnalogOutputs);
        EXPECT_EQ(calls[19].ao0, zero);
        EXPECT_EQ(calls[19].ao1, zero);
    }
}

TEST_F(StartUp, LoadsLevelsAndShowsTheMainWindowWithItsTimers) {
    // The fields are battery Wh, fuel litres and language. With 4400 Wh and 45 litres as full,
    // 2200 and 22.5 are both one half, so the percentage and both sliders come to 50.
    folder.write("NIVELES.txt", "2200,22.5,3\r\n");
    start_up(t());
    const auto& s = t().s;
    EXPECT_EQ(s.battery_wh, 2200);
    EXPECT_EQ(s.battery_percent, 50);
    EXPECT_EQ(s.fuel_litres, 22.5f);
    EXPECT_EQ(s.fuel_start_litres, 22.5f);
    EXPECT_EQ(t().language, kSpanish);  // the stored language gives way to the detected one
    EXPECT_EQ(s.gear, Gear::P);
    EXPECT_EQ(t().principal.Bateria_inicio.value, 50);
    EXPECT_EQ(t().principal.Fuel_inicio.value, 50);
    EXPECT_TRUE(t().principal.visible);
    // Only these two timers run once start-up is over; the pedal and sampling timers wait for a
    // later event.
    EXPECT_TRUE(t().principal.Timer1.enabled());
    EXPECT_TRUE(t().principal.Cuenta_segundos.enabled());
    EXPECT_FALSE(t().principal.Timer_freno_aceleracion.enabled());
    EXPECT_FALSE(t().principal.Muestreo_datos.enabled());
    EXPECT_TRUE(desktop.requests.empty());
    // Every window exists from the start, though only the main one shows.
    for (ui::WindowModel* w : t().windows()) {
        EXPECT_TRUE(w->created) << w->name;
        if (w != &t().principal) {
            EXPECT_FALSE(w->visible) << w->name;
        }
    }
}

TEST_F(StartUp, SliderPositionsFollowTheLevels) {
    struct Case {
        const char* levels;
        int battery, fuel;
    };
    // The sliders count what is missing, not what is left: full levels give 0 and empty ones 100.
    // For 1000 Wh the missing part is 77.27 % and for 10 litres 77.78 %; both must give 77, so the
    // fraction is dropped, not rounded.
    for (const auto& c : {Case{"4400,45,0", 0, 0}, Case{"0,0,0", 100, 100}, Case{"1000,10,0", 77, 77}}) {
        folder.write("NIVELES.txt", c.levels);
        make();
        start_up(t());
        EXPECT_EQ(t().principal.Bateria_inicio.value, c.battery) << c.levels;
        EXPECT_EQ(t().principal.Fuel_inicio.value, c.fuel) << c.levels;
    }
}

TEST_F(StartUp, AppliesTheTextsOfTheChosenLanguage) {
    folder.write("NIVELES.txt", "4400,45,0");
    make({"English", '.'});
    start_up(t());
    EXPECT_EQ(t().programar_recorrido.caption, "Route");
    EXPECT_EQ(t().programar_recorrido.Command_StartRecorrido.caption, "Start route");
    EXPECT_EQ(t().principal.Finalizar.caption, t().text(94));
    EXPECT_EQ(t().valores.Label8.caption, t().text(75));
    EXPECT_EQ(t().ensayo.Nwm_MG1.caption, "Nw-m  MG1");  // not in the text table
    EXPECT_EQ(t().ensayo.Nwm_MG2.caption, "Nw-m MG2");
    EXPECT_EQ(t().principal.Label22.caption, "IG-OFF");

    // With the marker file in the data folder the next start-up takes Basque, although the locale
    // given is French.
    folder.write("euskara.txt", "");
    make({"French", ','});
    start_up(t());
    EXPECT_EQ(t().language, kBasque);
    EXPECT_EQ(t().salidas_analogicas_2.caption, t().text(132));
}

TEST_F(StartUp, WithoutADeviceShowsTheNoConnectionMessageAndEnds) {
    folder.write("NIVELES.txt", "1000,10,0\r\n");
    // The very first device call is the analog write, so failing it is enough to make start-up
    // stop there.
    device.analog_output_result = kNoDeviceError;
    make({"English", '.'});
    start_up(t());
    ASSERT_EQ(desktop.requests.size(), 1u);
    EXPECT_EQ(desktop.requests[0].kind, "message");
    EXPECT_EQ(desktop.requests[0].fields[0], "Velorin Hybrid Engine");
    EXPECT_EQ(desktop.requests[0].fields[1], "No conection with Velorin panel");
    EXPECT_TRUE(t().finished());
    EXPECT_FALSE(t().principal.visible);
    EXPECT_FALSE(t().principal.Timer1.enabled());
    // Start-up must give up before it touches a digital line.
    for (const auto& call : device.calls) EXPECT_NE(call.op, Op::WriteDigitalLine);
    EXPECT_EQ(folder.read("NIVELES.txt"), "1000,10,0\r\n");  // not saved
}

// A driver library no host can load: the no-connection message says why in
// the class's language and names the library and both hosts.
TEST(StartUpWithoutAHost, TheNoConnectionMessageSaysWhyNoHostCanLoadTheDriver) {
    struct Case {
        bool library_is_32bit;
        const char* language;
        const char* why;
    };
    for (const Case c : {Case{true, "Spanish",
                              "La biblioteca del controlador ljackuw.dll es de 32 bits: velorin-panel-host.exe "
                              "(64 bits) no puede cargarla y x86\\velorin-panel-host.exe (32 bits) no está instalado."},
                         Case{false, "French",
                              "La bibliothèque du pilote ljackuw.dll n'est pas une bibliothèque Windows 32 ou 64 bits : "
                              "ni velorin-panel-host.exe (64 bits) ni x86\\velorin-panel-host.exe (32 bits) ne peuvent "
                              "la charger."}}) {
        testing::TempFolder folder;
        folder.write("NIVELES.txt", "1000,10,0\r\n");
        // The device is built with a host mismatch in place of a host it could start. It and the
        // desktop are declared before the trainer, so they outlive it.
        DriverDevice mismatched("never-started", "ljackuw.dll",
                                HostMismatch{c.library_is_32bit, "velorin-panel-host.exe", "x86\\velorin-panel-host.exe"});
        ScriptedDesktop desktop;
        Trainer t(mismatched, desktop, {c.language, ','}, folder.path(), program_events());
        start_up(t);
        ASSERT_EQ(desktop.requests.size(), 1u) << c.language;
        const std::string& text = desktop.requests[0].fields[1];
        // The reason is the part after the first blank line. Without one, npos + 2 wraps round to
        // 1 and the comparison fails.
        EXPECT_EQ(text.substr(text.find("\n\n") + 2), c.why) << c.language;
        EXPECT_TRUE(t.finished());
    }
}

TEST_F(StartUp, AnUnusableLevelsFileIsReportedAndTheRunStartsFull) {
    // One bad field spoils the whole file: the readable 3000 Wh is not kept either, and both
    // levels start full. Unlike a lack of device, this is reported once and the run goes on.
    folder.write("NIVELES.txt", "3000,abc,0\r\n");
    start_up(t());
    ASSERT_EQ(desktop.requests.size(), 1u);
    const std::string& text = desktop.requests[0].fields[1];
    EXPECT_NE(text.find((folder.path() / "NIVELES.txt").string()), std::string::npos);
    // The damaged file is kept aside before the shutdown writes a new one.
    EXPECT_NE(text.find("El archivo se ha guardado aparte como NIVELES.txt.damaged."), std::string::npos) << text;
    EXPECT_EQ(folder.read("NIVELES.txt.damaged"), "3000,abc,0\r\n");
    EXPECT_EQ(t().s.battery_wh, 4400);
    EXPECT_EQ(t().s.fuel_litres, 45);
    EXPECT_TRUE(t().principal.visible);
}

TEST_F(StartUp, ShutdownSwitchesThePanelOffAndSavesTheLevels) {
    folder.write("NIVELES.txt", "4400,45,3\r\n");
    device.ai7_volts = 4;
    start_up(t());
    // Slider 40 means 40 % used, so the caption shows 60 and the file gets 0.6 * 4400 = 2640 Wh.
    // The fuel slider stops at 100, which saves 0 litres.
    EXPECT_EQ(t().scroll("Principal.Bateria_inicio", 40), EventResult::Handled);
    EXPECT_EQ(t().scroll("Principal.Fuel_inicio", 150), EventResult::Handled);  // clamped to the slider's range
    EXPECT_EQ(t().principal.Fuel_inicio.value, 100);
    EXPECT_EQ(t().principal.Bateria_inicio.caption, "60");
    device.calls.clear();
    EXPECT_EQ(t().click("Principal.Finalizar"), EventResult::Handled);
    EXPECT_TRUE(t().finished());
    // Shutdown makes 17 calls: the 16 digital lines in order, then one analog write. That write
    // returns to the zero found at start-up, 1.508 V for the 4 V reading, not to the nominal 2.508
    // V.
    ASSERT_EQ(device.calls.size(), 17u);
    for (int line = 0; line < 16; ++line) EXPECT_EQ(device.calls[static_cast<size_t>(line)].channel, line);
    EXPECT_EQ(device.calls[16].op, Op::WriteAnalogOutputs);
    EXPECT_EQ(device.calls[16].ao0, 1.508f);
    // The stored language 3 comes back as 0, since the detected Spanish replaced it at start-up.
    EXPECT_EQ(folder.read("NIVELES.txt"), "2640,0,0\r\n");
    EXPECT_EQ(t().click("Principal.Command4"), EventResult::Ignored);  // the program has ended
}

TEST_F(StartUp, ClosingTheMainWindowSavesLikeFinalizar) {
    folder.write("NIVELES.txt", "4400,45,0\r\n");
    start_up(t());
    // 25 % used leaves 3300 Wh; the fuel slider is not moved, so its 45 litres are saved
    // unchanged.
    t().scroll("Principal.Bateria_inicio", 25);
    EXPECT_EQ(t().close("Principal"), EventResult::Handled);
    EXPECT_TRUE(t().finished());
    EXPECT_EQ(folder.read("NIVELES.txt"), "3300,45,0\r\n");
}

TEST_F(StartUp, AFailedSaveIsReportedAndKeepsTheOldFile) {
    folder.write("NIVELES.txt", "1000,10,0\r\n");
    start_up(t());
    // Only the file loses its write permission. The folder stays writable, so the save has to fail
    // because of the file itself.
    std::filesystem::permissions(folder.path() / "NIVELES.txt", std::filesystem::perms::owner_read);
    t().click("Principal.Finalizar");
    ASSERT_EQ(desktop.requests.size(), 1u);
    EXPECT_NE(desktop.requests[0].fields[1].find("NIVELES.txt"), std::string::npos);
    // The message does not hold the program open: it ends, with the old levels still on disk.
    EXPECT_TRUE(t().finished());
    EXPECT_EQ(folder.read("NIVELES.txt"), "1000,10,0\r\n");
}

}  // namespace
}  // namespace velorin
