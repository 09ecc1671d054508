#pragma once
// The largest test: a Ready car with all fifteen variables armed for
// 16,380.5 s (32,761 samples) and recording, in a folder of its own.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/power_states.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "panel/scripted_device.h"
#include "session/program_events.h"

namespace velorin {

struct BenchFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("velorin-recording-bench-" + std::to_string(std::random_device{}()));
    BenchFolder() {
        std::filesystem::create_directories(path);
        std::ofstream(path / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

// A Ready car with a full test armed and recording, all boxes ticked.
struct RecordingCar {
    BenchFolder folder;
    ScriptedDevice device;
    ScriptedDesktop desktop;
    Trainer t{device, desktop, {"Spanish", ','}, folder.path, program_events()};
    RecordingCar() {
        device.record_calls = false;
        start_up(t);
        go_to_ready(t);
        t.s.gear = Gear::D;
        arm();
    }
    void arm() {
        t.click("Principal.Programar_ensayo");
        for (ui::Control* c : t.ensayo.controls())
            if (c->kind == ui::Kind::CheckBox) t.set_check("Ensayo." + c->name, true);
        t.set_text("Ensayo.Duracion_muestreo", "16380,5");
        t.click("Ensayo.Command1");
        t.click("Principal.Grabar_pausa_datos");
    }
    // Values that move, so every cell is formatted anew.
    void vary(int i) {
        t.s.speed_kmh = static_cast<float>(i % 200) + 0.25f;
        t.s.battery_current_a = static_cast<float>(i % 400) - 200.5f;
        t.s.mg2_torque = static_cast<float>(i % 300) - 150;
        t.s.distance_m = static_cast<float>(i) * 3.7f;
    }
    void record_all() {
        for (int i = 0; t.principal.Muestreo_datos.enabled(); ++i) {
            vary(i);
            t.tick(t.principal.Muestreo_datos);
        }
    }
};

}  // namespace velorin
