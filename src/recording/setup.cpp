#include "recording/setup.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/trainer.h"
#include "recording/comparison.h"
#include "recording/control.h"
#include "recording/keep_unexported.h"
#include "recording/sampling.h"
#include "recording/grafico_table.h"
#include "sim/rounding.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

constexpr ui::Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGrey{128, 128, 128};
constexpr int kAppTitleText = 105;

// The index of an entry is the variable number used by test_box, sample_of and the curve table of
// the sampling, so reordering one means reordering them all. A text entry of 0 selects the literal
// beside it. Legends stand in columns of three, at y 2000, 1950 and 1900.
constexpr std::array<TestVariable, kTestVariableCount> kVariables{{
    {"Carga_bateria", 37, nullptr, 37, nullptr, 1950, 2000, {0, 0, 0}},
    {"Corriente_batería", 8, nullptr, 8, nullptr, 1950, 1950, {0, 255, 0}},
    {"Voltaje_batería", 7, nullptr, 7, nullptr, 1950, 1900, {0, 255, 255}},
    {"RPM_MG1", 55, nullptr, 55, nullptr, 2300, 2000, {255, 0, 255}},
    {"RPM_MG2", 38, nullptr, 38, nullptr, 2300, 1950, {255, 0, 0}},
    {"RPM_Motor", 50, nullptr, 50, nullptr, 2300, 1900, {0, 0, 255}},
    {"Nwm_MG1", 0, "Nwm MG1", 0, "Nwm MG1", 2800, 2000, {255, 192, 128}},
    {"Nwm_MG2", 0, "Nwm MG2", 0, "Nwm MG2", 2800, 1950, {128, 0, 128}},
    {"Nwm_Motor", 100, nullptr, 100, nullptr, 2800, 1900, {128, 0, 0}},
    {"PEDAL_ACELERADOR", 16, nullptr, 16, nullptr, 3300, 2000, {253, 200, 245}},
    {"PEDAL_FRENO", 17, nullptr, 17, nullptr, 3300, 1950, {255, 255, 0}},
    {"Velocidad", 47, nullptr, 0, "km/h", 3300, 1900, {0, 0, 128}},
    {"Posicion_cambio", 0, "Cambio", 0, "Cambio", 4000, 2000, {255, 0, 0}},
    {"Desnivel_terreno", 77, nullptr, 77, nullptr, 4000, 1950, {0, 128, 128}},
    {"Recorrido", 10, nullptr, 10, nullptr, 4000, 1900, {0, 128, 0}},
}};

std::string legend(const Trainer& t, const TestVariable& v) {
    // The number must be tested first: the literal is null wherever a text entry is given, and a
    // std::string cannot be built from null.
    return v.legend_text ? t.text(v.legend_text) : std::string(v.legend_literal);
}

std::string decimal_text(double value, const char* pattern, char sep) { return format_number(value, pattern, sep); }

// Why a duration cannot give a test; the set-up window stays open.
void refuse_duration(Trainer& t, const std::string& typed, std::optional<double> samples) {
    const char sep = t.decimal_separator();
    std::string text;
    if (!samples) {
        text = message_text("test_duration_not_number", t.language,
                            {{"text", typed}, {"example", decimal_text(12.5, "0.0", sep)}});
    } else if (*samples > kMostSamples) {
        text = message_text("test_duration_too_long", t.language,
                            {{"text", typed},
                             {"samples", decimal_text(*samples, "0", sep)},
                             {"most", std::to_string(kMostSamples)},
                             {"limit", decimal_text(16380.75, "0.00", sep)}});
    } else {
        text = message_text("test_duration_too_negative", t.language,
                            {{"text", typed}, {"lowest", decimal_text(-16384, "0", sep)}});
    }
    t.desktop.message(t.text(kAppTitleText), text, MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
}

void draw_text(ui::Canvas& c, double x, double y, std::string text) {
    c.move_to(x, y);
    c.print(std::move(text));
}

// The header rows of a new test's table, in the set-up's language; the test
// is set up now.
RecordingHeader test_table_header(Trainer& t, int n, const std::string& duration_text) {
    RecordingHeader header;
    const LocalTime now = t.desktop.local_time();
    t.test_set_up_time = now;
    header.lines = {
        t.text(22) + general_date_text(now.year, now.month, now.day, now.hour, now.minute, now.second),
        t.text(23) + std::to_string(n),
        t.text(36) + duration_text,
    };
    header.sample_title = t.text(130);
    for (int i = 0; i < kTestVariableCount; ++i)
        if (test_box(t, i).checked) header.titles.push_back(test_header(t, i));
    return header;
}

// The ticked variables in the order of the list, as the recording keeps them.
std::vector<RecordedVariable> ticked_variables(Trainer& t) {
    std::vector<RecordedVariable> variables;
    for (int i = 0; i < kTestVariableCount; ++i)
        if (test_box(t, i).checked) variables.push_back(recorded_variable(i));
    return variables;
}

// The legend of every ticked variable in its colour; how many there are.
int draw_legends(Trainer& t, ui::Canvas& c) {
    int ticked = 0;
    for (int i = 0; i < kTestVariableCount; ++i) {
        if (!test_box(t, i).checked) continue;
        const TestVariable& v = kVariables[static_cast<size_t>(i)];
        c.fore = v.colour;
        draw_text(c, v.legend_x, v.legend_y, legend(t, v));
        ++ticked;
    }
    return ticked;
}

// Vertical grid with the sample numbers below it, at most about 20 labels.
void draw_sample_grid(ui::Canvas& c, int n, double x_step) {
    c.line_width = 1;
    const int step = n <= 20 ? 1 : n / 20;
    for (int v = 0; v <= n; v += step) {
        const double x = kGraphLeft + v * x_step;
        c.dotted = true;
        c.line(x, kGraphBottom, x, kGraphTop, kBlack);
        c.point(kGraphLeft - 30 + v * x_step, 90, kRed);
        c.print(std::to_string(v));
    }
}

// Horizontal grid: the left scale reads 0..100 for the curves on the bottom
// axis, the right one -100..100 for those around the zero line.
void draw_value_scales(ui::Canvas& c, double y_scale) {
    for (int i = 0; i <= 10; ++i) {
        const double y = kGraphBottom + y_scale * i;
        c.dotted = false;
        c.line(kGraphLeft, y, kGraphLeft + 20, y, kBlack);
        c.point(50, y + 20, kGrey);
        c.print(std::to_string(10 * i));
        if (i >= 1) {
            c.dotted = true;
            c.line(kGraphLeft, y, kGraphRight, y, kBlack);
        }
        c.point(5300, y + 20, kGrey);
        c.print(std::to_string(20 * i - 100));
    }
}

void draw_axes(ui::Canvas& c) {
    c.dotted = false;
    c.line_width = 2;
    c.line(kGraphLeft, kGraphBottom, kGraphRight, kGraphBottom, kRed);
    c.line(kGraphLeft, kGraphBottom, kGraphLeft, kGraphTop, kRed);
    c.line(kGraphLeft, 950, kGraphRight, 950, kBlack);
}

// The empty graph of a test of n samples: legends, the header lines, grids,
// scales and axes.
void draw_empty_graph(Trainer& t, int n) {
    ui::Canvas& c = t.grafico.Pict1.canvas;
    c.clear();
    c.font_size = 8;
    c.set_scale(0, 2000, 5500, 0);
    const int ticked = draw_legends(t, c);
    // Every sampling tick draws at most one line of each ticked variable,
    // and there is at most one tick more than samples.
    c.reserve_more(static_cast<size_t>(ticked) * (static_cast<size_t>(n) + 1));

    c.fore = kBlack;
    const auto& lines = t.recording.header()->lines;
    for (int line = 0; line < 3; ++line) draw_text(c, 0, 2000 - 50 * line, lines[static_cast<size_t>(line)]);

    t.test_x_step = static_cast<float>(kGraphWidth / n);
    draw_sample_grid(c, n, t.test_x_step);
    t.test_y_scale = 170;
    draw_value_scales(c, t.test_y_scale);
    draw_axes(c);
}

// A confirmed test of N > 0 samples starts from a clean sheet: the recording
// and its table get their header rows and one column per ticked variable,
// the graph its legend, grids and scales, and the recording buttons are
// armed, so that nothing of the previous test is left to mix with the new
// samples.
void prepare_test(Trainer& t, int n, double period_s, const std::string& duration_text) {
    t.grafico.Label1.caption.clear();
    t.recording.start(test_table_header(t, n, duration_text), ticked_variables(t), n);
    write_test_table_header(t);

    if (period_s > 0) {
        t.principal.Muestreo_datos.set_interval(static_cast<int>(round_half_even(period_s * 1000)));
        show_armed_controls(t);
    }
    draw_empty_graph(t, n);

    // A compared test stays, redrawn at the new test's sample spacing.
    draw_comparison(t);
}

}  // namespace

const std::array<TestVariable, kTestVariableCount>& test_variables() { return kVariables; }

// Returns the live check box inside the Trainer, so callers can change it through the reference.
// The list must follow the order of kVariables, and the index is not checked: it must be 0 to 14.
ui::CheckBox& test_box(Trainer& t, int variable) {
    ui::Ensayo& e = t.ensayo;
    std::array<ui::CheckBox*, kTestVariableCount> boxes{
        &e.Carga_bateria, &e.Corriente_bateria, &e.Voltaje_bateria, &e.RPM_MG1,         &e.RPM_MG2,
        &e.RPM_Motor,     &e.Nwm_MG1,           &e.Nwm_MG2,         &e.Nwm_Motor,       &e.PEDAL_ACELERADOR,
        &e.PEDAL_FRENO,   &e.Velocidad,         &e.Posicion_cambio, &e.Desnivel_terreno, &e.Recorrido};
    return *boxes[static_cast<size_t>(variable)];
}

std::string test_header(const Trainer& t, int variable) {
    const TestVariable& v = kVariables[static_cast<size_t>(variable)];
    return v.header_text ? t.text(v.header_text) : std::string(v.header_literal);
}

// A duration of 1 at a period of 0.5 gives 2, and 1.25 gives 2.5, rounded to the even 2. A zero
// period yields infinity or NaN, caught by isfinite. The range is tested before the cast, which
// would be undefined for a value an int cannot hold. Zero and negative counts are valid results.
std::optional<int> test_sample_count(double period_s, double duration_s) {
    const double n = round_half_even(duration_s / period_s);
    if (!std::isfinite(n) || n < -32768 || n > kMostSamples) return std::nullopt;
    return static_cast<int>(n);
}

std::string general_date_text(int year, int month, int day, int hour, int minute, int second) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %d:%02d:%02d", day, month, year, hour, minute, second);
    return text;
}

void Ensayo_Load(Trainer& t) {
    // Half a second in the user's own notation, so that it reads back as a
    // number whatever the regional settings.
    t.ensayo.Tiempo_muestreo.caption = std::string("0") + t.decimal_separator() + "5";
}

void Ensayo_Command1_Click(Trainer& t) {
    ui::Ensayo& e = t.ensayo;
    const char sep = t.decimal_separator();
    const std::string duration_text = e.Duracion_muestreo.caption;
    const auto period = parse_number(e.Tiempo_muestreo.caption, sep, NumberForm::Typed);
    const auto duration = parse_number(duration_text, sep, NumberForm::Typed);
    std::optional<int> n;
    if (period && duration) n = test_sample_count(*period, *duration);
    if (!n) {
        std::optional<double> samples;
        if (period && duration) samples = round_half_even(*duration / *period);
        refuse_duration(t, duration_text, samples);
        return;
    }

    // The table is about to be cleared: a test nobody exported goes to the
    // data folder first, and stays in the table when it cannot.
    if (auto kept = keep_unexported_test(t)) {
        if (!kept->saved) {
            t.desktop.message(t.text(kAppTitleText),
                              kept->message + " " + message_text("test_kept_export_first", t.language),
                              MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
            return;
        }
        t.desktop.message(t.text(kAppTitleText), kept->message, MessageButtons::Ok, MessageIcon::Information,
                          [](Answer) {});
    }

    e.tag = "1";
    t.grafico.MSFlexGrid1.clear_cells();
    t.recording.clear();
    t.test_samples_left = static_cast<int16_t>(*n);
    if (*n > 0) prepare_test(t, *n, *period, duration_text);

    t.test_prev_values.fill(0);
    t.test_sample_index = 0;
    t.grafico.Pict1.canvas.dotted = false;
    t.grafico.Pict1.canvas.line_width = 1;

    t.principal.Ver_datos_ensayo.visible = true;
    t.principal.Cancelar_ensayo.visible = true;
    t.principal.Label10.visible = false;
    e.visible = false;
}

void Ensayo_Command2_Click(Trainer& t) {
    // Cancelling keeps the ticks and the typed duration for the next opening, unlike
    // Ensayo_Unload, and leaves the current test's table and counters untouched.
    t.ensayo.tag = "0";
    t.ensayo.visible = false;
}

// The close box discards the window: the next opening shows it as designed.
void Ensayo_Unload(Trainer& t) {
    ui::Ensayo& e = t.ensayo;
    e.tag = "0";
    for (int i = 0; i < kTestVariableCount; ++i) test_box(t, i).checked = false;
    // With the half second set by Ensayo_Load, this duration gives a test of 2 samples.
    e.Duracion_muestreo.caption = "1";
    Ensayo_Load(t);
    e.visible = false;
}

}  // namespace velorin
