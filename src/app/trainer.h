#pragma once
// The Trainer owns everything the program is: the simulation state, the
// window models with their timers, the texts, the device and the desktop.
// Every procedure takes it explicitly, and every event reaches the logic
// through the same calls, whether it comes from Qt, the headless runner or a
// test.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop.h"
#include "app/regional.h"
#include "models/exercise_run.h"
#include "models/recording.h"
#include "models/route.h"
#include "panel/panel_device.h"
#include "present/pending_displays.h"
#include "sim/simulation_state.h"
#include "texts/text_table.h"
#include "ui/windows.h"

namespace velorin {

enum class EventResult {
    Handled,        // the control took the event (it may have no behaviour of its own)
    Ignored,        // hidden or disabled control, hidden window, or another window is modal
    UnknownTarget,  // no such window or control
    WrongKind,      // the control does not take this kind of event
};

class WorkbookReader;
struct EventRegistry;

class Trainer {
public:
    // `events` says which procedure runs for each event of the windows and
    // timers: the whole program's table, or a test's own.
    Trainer(PanelDevice& device, Desktop& desktop, Regional regional, std::filesystem::path data_dir,
            const EventRegistry& events);
    Trainer(const Trainer&) = delete;
    Trainer& operator=(const Trainer&) = delete;

    SimulationState s;
    // The route being edited, and driven from its start (s.route is the
    // run's copy).
    Route route;
    TextTable text_table;  // filled by apply_texts

    ui::Principal principal;
    ui::Ensayo ensayo;
    ui::Grafico grafico;
    ui::ProgramarRecorrido programar_recorrido;
    ui::TablaRecorrido tabla_recorrido;
    ui::SeleccionRecorridos seleccion_recorridos;
    ui::SalidasAnalogicas salidas_analogicas_1{"Salidas_analógicas_1"};
    ui::SalidasAnalogicas salidas_analogicas_2{"Salidas_analógicas_2"};
    ui::GrafNomograma graf_nomograma;
    ui::Sinoptico sinoptico;
    ui::Valores valores;
    ui::InformeRecorrido informe_recorrido;
    ui::Ejercicio ejercicio;
    ui::ResultadosEjercicios resultados_ejercicios;
    // The step's and the scan's captions until someone looks.
    PendingDisplays pending_displays;

    // The test: its set-up and its samples as numbers (grafico's table is
    // written from it), when it was set up, and whether it holds samples
    // that no export has written (recording/keep_unexported.h keeps them).
    Recording recording;
    LocalTime test_set_up_time{};
    bool test_unexported = false;

    // The language of the texts (0..4), as start-up chose it.
    int16_t language = 0;

    // The test being recorded: the samples taken and still to take, and the
    // geometry of its graph in grafico (the step between samples, the
    // curves' scale and each curve's last point).
    int32_t test_sample_index = 0;
    int16_t test_samples_left = 0;
    float test_x_step = 0, test_y_scale = 0;
    std::array<float, 15> test_prev_values{};

    // The panel lamp leds_panel writes (its two arguments), and the error
    // text of the device's last sampling or lamp write.
    int16_t lamp_line = 0;
    bool lamp_on = false;
    std::string panel_error_text;

    // Whether the last powertrain step ran its per-gear phase (checked by
    // the invariants of the step).
    bool gear_phase_ran = false;

    // The guided exercise being done, or the last one done.
    ExerciseRun exercise_run;

    PanelDevice& device;
    Desktop& desktop;
    // The seed of the route editor's next random table; each table counts it
    // up. Nothing: every table takes one from the system clock, so each
    // differs. A run that must draw the same routes again sets it (a session
    // log keeps the lesson's first).
    std::optional<std::uint32_t> route_seed;
    // Reads exported workbooks back (a test compared in grafico); the
    // program and velorin-sim set it, as a test does that reads workbooks.
    const WorkbookReader* workbook_reader = nullptr;
    // Told the figures ("name=value") of every route report shown
    // (velorin-sim writes them to its messages file).
    std::function<void(const std::vector<std::string>&)> on_route_report;
    // Told every exercise that ends, with its goals judged (velorin-sim
    // writes them to its messages file).
    std::function<void(const ExerciseRun&)> on_exercise_end;
    const Regional regional;
    const std::filesystem::path data_dir;
    const EventRegistry& events;

    // Text N in the current language.
    const std::string& text(int number) const { return text_table.text(language, number); }
    char decimal_separator() const { return regional.decimal_separator; }

    const std::array<ui::WindowModel*, 14>& windows() const { return windows_; }
    ui::WindowModel* window(std::string_view name) const;
    // The four timers, in the order their ticks run when due at one instant.
    std::array<ui::Timer*, 4> timers() {
        return {&principal.Timer1, &principal.Timer_freno_aceleracion, &principal.Cuenta_segundos,
                &principal.Muestreo_datos};
    }
    // Counts every start, stop and change of interval of those timers.
    unsigned timer_changes() const { return principal.timer_changes; }

    // Events, each addressed as "Window.Control".
    EventResult click(std::string_view target);
    EventResult scroll(std::string_view target, int value);
    EventResult set_text(std::string_view target, const std::string& text);
    EventResult set_check(std::string_view target, bool checked);
    EventResult key(std::string_view target, int code);
    EventResult mouse_down(std::string_view target, double x, double y);
    // Moves a grid's selected cell from the keyboard: only onto a cell that
    // shows and takes typing (not a fixed row or column, not a hidden column);
    // runs no handler.
    EventResult select_cell(std::string_view target, int row, int col);
    // The window's close box, or the operating system closing it.
    EventResult close(std::string_view window_name);
    // A timer tick.
    void tick(ui::Timer& timer);

    // Shows a window modally; `continuation` runs once the logic hides it.
    void open_modal(ui::WindowModel& window, std::function<void()> continuation = {});
    bool is_modal(const ui::WindowModel& window) const;
    const ui::WindowModel* top_modal() const { return modals_.empty() ? nullptr : modals_.back().window; }

    // The program has ended (shutdown, or no device at start-up).
    bool finished() const { return finished_; }
    void finish() { finished_ = true; }

private:
    struct Target {
        ui::WindowModel* window = nullptr;
        ui::Control* control = nullptr;
    };
    struct Modal {
        ui::WindowModel* window;
        std::function<void()> continuation;
    };

    EventResult dispatch(std::string_view target, const std::function<EventResult(Target&)>& act);
    void settle_modals();

    std::array<ui::WindowModel*, 14> windows_;
    // The handlers of timers(), in their order, looked up once: a tick is
    // the program's most frequent event.
    std::array<const std::vector<void (*)(Trainer&)>*, 4> timer_handlers_{};
    std::vector<Modal> modals_;
    bool finished_ = false;
};

// Creates a window on its first use (hidden), running its load handling.
// The step and the scan ask for their windows every turn, so the answer for a
// window that exists already costs no call.
void load_window(Trainer& t, ui::WindowModel& window);
inline void create_window(Trainer& t, ui::WindowModel& window) {
    if (!window.created) load_window(t, window);
}
// Creates the window if needed and shows it, not modally.
void show_window(Trainer& t, ui::WindowModel& window);

}  // namespace velorin
