// Writes the velorin-sim scenario of an eight-hour lab day: groups of
// students come and go, each switching the car on, driving it in every gear
// up and down hills, recording tests and driving routes, then switching it
// off; between groups the teacher refills the tank and plugs the car in; the
// panel's device fails now and then for a few seconds. The same seed gives
// the same day.
//
//     velorin_soak_day [--random] FILE [SEED]
//
// The scenario needs a data folder holding the route files (a copy of data/).
// With --random it writes ten minutes of random driving instead: the panel's
// inputs anywhere in their ranges, every button, hills, the windows opened
// one by one and short device failures, in no sensible order.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kDayMs = kMinuteMs * 60 * 8;
constexpr double kPedalReleasedV = 2.85;
constexpr double kPedalPressedV = 4.5;
// Lever voltages (AI0, AI1) of each position, as the panel's lever gives them.
constexpr std::array<double, 2> kLeverRest{2.5, 2.5};
constexpr std::array<double, 2> kLeverD{1.0, 1.5};
constexpr std::array<double, 2> kLeverR{1.0, 3.2};
constexpr std::array<double, 2> kLeverN{1.0, 2.45};
constexpr std::array<double, 2> kLeverB{2.5, 1.0};
constexpr int kAcSwitch = 1, kPowerButton = 2, kPlug = 4, kPButton = 8;

constexpr std::array<const char*, 15> kTestBoxes{
    "Carga_bateria", "Corriente_batería", "Voltaje_batería", "RPM_Motor", "RPM_MG1",
    "RPM_MG2", "Nwm_Motor", "Nwm_MG1", "Nwm_MG2", "PEDAL_ACELERADOR",
    "PEDAL_FRENO", "Velocidad", "Posicion_cambio", "Desnivel_terreno", "Recorrido"};
// The chooser's entries: routes 1 to 5 and the student route.
constexpr std::array<const char*, 6> kRouteEntries{"Label1", "Label2", "Label3", "Label4", "Label5", "Label12"};
// Longer than the longest route of data/, with room for a pause.
constexpr int64_t kRouteWaitMs = 540'000;

std::string volts(double v) {
    std::array<char, 16> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

class LabDay {
public:
    explicit LabDay(uint64_t seed) : random_(seed) {}

    std::string write() {
        panel();
        // A group overruns its planned end by less than twenty minutes (a
        // drive, then a route), so the last one leaves before the day ends.
        while (t_ + 30 * kMinuteMs < kDayMs) {
            group(std::min(t_ + between(15, 35) * kMinuteMs, kDayMs - 20 * kMinuteMs));
            between_groups(kDayMs - t_);
        }
        wait(kDayMs - t_);
        out_ += std::to_string(t_) + " end\n";
        return out_;
    }

private:
    std::mt19937_64 random_;  // its output is the same everywhere, unlike the library's distributions
    std::string out_;
    int64_t t_ = 0;
    std::array<double, 2> lever_ = kLeverRest;
    double accel_ = kPedalReleasedV, brake_ = kPedalReleasedV;
    int io_ = 0;
    char gear_ = 'P';

    int64_t between(int64_t low, int64_t high) {
        return low + static_cast<int64_t>(random_() % static_cast<uint64_t>(high - low + 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }
    double pedal_volts(int percent) { return kPedalReleasedV + (kPedalPressedV - kPedalReleasedV) * percent / 100; }

    void event(const std::string& text) { out_ += std::to_string(t_) + " " + text + "\n"; }
    void wait(int64_t ms) { t_ += ms; }
    void panel() {
        event("panel " + volts(lever_[0]) + " " + volts(lever_[1]) + " " + volts(accel_) + " " + volts(brake_) + " " +
              std::to_string(io_));
    }
    void pedals(double accel, double brake) {
        accel_ = accel;
        brake_ = brake;
        panel();
    }
    // A button or the lever held for two scans, then let go.
    void press(int button) {
        io_ |= button;
        panel();
        wait(400);
        io_ &= ~button;
        panel();
        wait(400);
    }
    void move_lever(const std::array<double, 2>& position, char gear) {
        lever_ = position;
        panel();
        wait(400);
        lever_ = kLeverRest;
        panel();
        wait(400);
        gear_ = gear;
    }

    // The next `span_ms` pass; now and then the device fails for a few
    // seconds inside them.
    void hold(int64_t span_ms, int device_percent = 10) {
        if (span_ms < 8000 || !chance(device_percent)) {
            wait(span_ms);
            return;
        }
        const int64_t start = between(500, span_ms - 7000);
        const int64_t length = between(400, 6000);
        // Codes the device's driver returns; 2 is the device unplugged.
        const int64_t codes[] = {1, 2, 3, 4, 6, 8, 10, 11, 12, 19, 21, 32, 40};
        wait(start);
        event("device " + std::to_string(codes[between(0, static_cast<int64_t>(std::size(codes)) - 1)]));
        wait(length);
        event("device 0");
        wait(span_ms - start - length);
    }

    void slope(int percent) { event("scroll Valores.HScroll1 " + std::to_string(percent)); }

    void power_on() {
        lever_ = kLeverRest;
        pedals(kPedalReleasedV, kPedalReleasedV);
        wait(1000);
        press(kPowerButton);  // ACC
        press(kPowerButton);  // IG-ON
        pedals(kPedalReleasedV, kPedalPressedV);
        wait(400);
        press(kPowerButton);  // Ready, in P
        gear_ = 'P';
        event("click Principal.Command4");
        if (chance(40)) event("click Principal.Command5");
        if (chance(40)) event("click Principal.Command6");
    }

    // Level road, full brake until the car stands (from top speed it takes
    // the longest), held.
    void stop(int64_t ms = 45'000) {
        slope(0);
        pedals(kPedalReleasedV, kPedalPressedV);
        wait(ms);
    }

    void power_off() {
        stop();
        press(kPButton);
        gear_ = 'P';
        press(kPowerButton);
        io_ &= ~kAcSwitch;
        pedals(kPedalReleasedV, kPedalReleasedV);
        wait(1000);
    }

    // From a standstill with the brake held.
    void engage(const std::array<double, 2>& position, char gear) {
        pedals(kPedalReleasedV, kPedalPressedV);
        wait(400);
        move_lever(position, gear);
    }

    void drive_segment() {
        const int64_t length = between(10'000, 90'000);
        const int kind = static_cast<int>(between(0, 99));
        if (kind < 55) {
            pedals(pedal_volts(static_cast<int>(between(0, 100))), kPedalReleasedV);
        } else if (kind < 65) {
            pedals(kPedalReleasedV, pedal_volts(static_cast<int>(between(5, 60))));
        } else if (kind < 75) {
            slope(static_cast<int>(between(-10, 10)));
            pedals(pedal_volts(static_cast<int>(between(20, 100))), kPedalReleasedV);
        } else if (kind < 82) {
            if (gear_ == 'D') move_lever(kLeverB, 'B');
            else if (gear_ == 'B') move_lever(kLeverD, 'D');
        } else if (kind < 87) {
            // Coast in N, then back to D.
            move_lever(kLeverN, 'N');
            pedals(kPedalReleasedV, kPedalReleasedV);
            hold(between(5000, 20'000));
            move_lever(kLeverD, 'D');
        } else if (kind < 92) {
            io_ ^= kAcSwitch;
            panel();
        } else {
            reverse();
            return;
        }
        hold(length);
    }

    // Stop, back up for a while, stop, forward again.
    void reverse() {
        stop();
        engage(kLeverR, 'R');
        pedals(pedal_volts(static_cast<int>(between(10, 50))), kPedalReleasedV);
        hold(between(5000, 25'000));
        stop(10'000);  // backing up is slow
        engage(kLeverD, 'D');
        pedals(pedal_volts(static_cast<int>(between(20, 70))), kPedalReleasedV);
        wait(2000);
    }

    void drive(int64_t ms) {
        const int64_t until = t_ + ms;
        while (t_ < until) drive_segment();
    }

    // A 60 s test of some variables, recorded while driving, sometimes
    // paused for a moment and watched live.
    void record_test() {
        event("click Principal.Programar_ensayo");
        int ticked = 0;
        for (const char* box : kTestBoxes) {
            const bool on = chance(40);
            ticked += on;
            event(std::string("check Ensayo.") + box + (on ? " 1" : " 0"));
        }
        if (ticked == 0) event("check Ensayo.Velocidad 1");
        event("text Ensayo.Duracion_muestreo 60");
        event("click Ensayo.Command1");
        wait(200);
        event("click Principal.Grabar_pausa_datos");
        if (chance(30)) event("click Principal.Ver_datos_ensayo");
        if (chance(30)) {
            drive(10'000);
            event("click Principal.Grabar_pausa_datos");
            wait(between(1000, 8000));
            event("click Principal.Grabar_pausa_datos");
        }
        drive(80'000);
    }

    void run_route() {
        stop();
        engage(kLeverD, 'D');
        event("click Principal.Command3");
        event("click Programar_recorrido.Command1");
        event(std::string("click Seleccion_recorridos.") + kRouteEntries[between(0, static_cast<int64_t>(kRouteEntries.size()) - 1)]);
        event("click Programar_recorrido.Command_StartRecorrido");
        const int64_t until = t_ + kRouteWaitMs;
        // The pedals count in the segments the route leaves to the student.
        pedals(pedal_volts(static_cast<int>(between(20, 60))), kPedalReleasedV);
        if (chance(30)) {
            wait(between(20'000, 60'000));
            event("click Principal.Pausa");
            wait(between(2000, 20'000));
            event("click Principal.Pausa");
        }
        while (t_ + 40'000 < until) {
            pedals(pedal_volts(static_cast<int>(between(0, 70))), kPedalReleasedV);
            hold(between(15'000, 40'000), 15);
        }
        wait(until - t_);
        event("click Programar_recorrido.Command_EndRecorrido");
        event("click Programar_recorrido.Command6");
    }

    // One group of students: on, a drive with tests and routes, off.
    void group(int64_t until) {
        power_on();
        if (chance(80)) {
            engage(kLeverD, 'D');
        } else {
            // Back out of the bay first.
            engage(kLeverR, 'R');
            pedals(pedal_volts(30), kPedalReleasedV);
            hold(8000);
            stop(10'000);
            engage(kLeverD, 'D');
        }
        bool tested = false, routed = false;
        while (t_ < until) {
            drive(between(60'000, 240'000));
            if (!tested || chance(25)) {
                record_test();
                tested = true;
            } else if (!routed || chance(25)) {
                run_route();
                routed = true;
            }
        }
        power_off();
    }

    // Off: the teacher refills the tank, sometimes sets a low battery and
    // plugs the car in for a while.
    void between_groups(int64_t at_most_ms) {
        const int64_t length = std::min(at_most_ms, between(2, 15) * kMinuteMs);
        const int64_t until = t_ + length;
        event("scroll Principal.Fuel_inicio 0");
        if (chance(40)) event("scroll Principal.Bateria_inicio " + std::to_string(between(20, 80)));
        if (chance(70) && length > 120'000) {
            io_ |= kPlug;
            panel();
            hold(between(60'000, length - 30'000), 30);
            io_ &= ~kPlug;
            panel();
        }
        if (t_ < until) hold(until - t_, 30);
    }
};

}  // namespace

// Ten minutes of random inputs; the car is brought to Ready first so that
// most of the drive moves.
class RandomDrive {
public:
    explicit RandomDrive(uint64_t seed) : random_(seed) {}

    std::string write() {
        event("panel 2.50 2.50 2.85 2.85 0");
        for (const char* step : {"1000 panel 2.50 2.50 2.85 2.85 2", "1400 panel 2.50 2.50 2.85 2.85 0",
                                 "1800 panel 2.50 2.50 2.85 2.85 2", "2200 panel 2.50 2.50 2.85 4.50 0",
                                 "2600 panel 2.50 2.50 2.85 4.50 2", "3000 panel 2.50 2.50 2.85 4.50 0"})
            out_ += std::string(step) + "\n";
        t_ = 3400;
        constexpr std::array<const char*, 5> kWindows{"Principal.Command4", "Principal.Command5", "Principal.Command6",
                                                      "Principal.Command3", "Principal.Ev_Image"};
        while (t_ < 10 * kMinuteMs) {
            const int kind = static_cast<int>(between(0, 99));
            if (kind < 70) {
                // The lever springs back to rest, so it is mostly there.
                const std::array<double, 2>& lever =
                    chance(60) ? kLeverRest : kLevers[static_cast<size_t>(between(0, kLevers.size() - 1))];
                // Power button and plug seldom, so the car is mostly on.
                int io = static_cast<int>(between(0, 1)) * kAcSwitch | (chance(10) ? kPButton : 0) |
                         (chance(4) ? kPowerButton : 0) | (chance(3) ? kPlug : 0);
                event("panel " + volts(lever[0]) + " " + volts(lever[1]) + " " + volts(pedal()) + " " + volts(pedal()) +
                      " " + std::to_string(io));
            } else if (kind < 85) {
                event("scroll Valores.HScroll1 " + std::to_string(between(-10, 10)));
            } else if (kind < 95) {
                event(std::string("click ") + kWindows[static_cast<size_t>(between(0, kWindows.size() - 1))]);
            } else {
                event("device " + std::to_string(between(1, 12)));
                t_ += between(200, 2000);
                event("device 0");
            }
            t_ += between(100, 3000);
        }
        event("end");
        return out_;
    }

private:
    static constexpr std::array<std::array<double, 2>, 5> kLevers{kLeverRest, kLeverD, kLeverR, kLeverN, kLeverB};
    std::mt19937_64 random_;
    std::string out_;
    int64_t t_ = 0;

    int64_t between(int64_t low, int64_t high) {
        return low + static_cast<int64_t>(random_() % static_cast<uint64_t>(high - low + 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Released a third of the time, else anywhere up to fully pressed.
    double pedal() {
        return chance(33) ? kPedalReleasedV
                          : kPedalReleasedV + (kPedalPressedV - kPedalReleasedV) * static_cast<double>(between(0, 100)) / 100;
    }
    void event(const std::string& text) { out_ += std::to_string(t_) + " " + text + "\n"; }
};

int main(int argc, char** argv) {
    const bool random_drive = argc > 1 && std::string(argv[1]) == "--random";
    if (random_drive) --argc, ++argv;
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: velorin_soak_day [--random] FILE [SEED]\n";
        return 2;
    }
    uint64_t seed = 1;
    if (argc == 3) {
        const std::string text = argv[2];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (ec != std::errc{} || end != text.data() + text.size()) {
            std::cerr << "velorin_soak_day: the seed is a whole number, not '" << text << "'\n";
            return 2;
        }
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << (random_drive ? RandomDrive(seed).write() : LabDay(seed).write());
    out.flush();
    if (!out) {
        std::cerr << "velorin_soak_day: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
