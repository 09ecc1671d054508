/*
 * Composes what a screen reader says of the windows, giving each picture a name and, where it has
 * one, a value. One Writer makes a single pass over the windows, taking its figures from the car's
 * state, from what the pictures were drawn from and from captions already on the windows. Pending
 * displays must be written first, or the needles' figures and the captions read here are those of
 * an earlier look. Sentences are assembled from clauses, and an empty clause simply drops out.
 */
#include "present/readings.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sim/battery.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// The non-empty parts, joined as a sentence's clauses.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Skipping empties here lets callers pass clauses that may not apply: "a", "" and "b" give
        // "a, b", with no stray comma.
        if (part.empty()) continue;
        if (!text.empty()) text += ", ";
        text += part;
    }
    return text;
}

// Lives only for the one call in write_readings. It keeps references to the car, the texts and the
// pending displays, so it must not outlive them; the language and the separator are copied.
class Writer {
public:
    Writer(const Snapshot& s, const TextTable& texts, const PendingDisplays& shown, int32_t test_samples,
           DisplayWindows w)
        : car_(s.car), texts_(texts), shown_(shown), test_samples_(test_samples), w_(w), language_(s.language),
          sep_(s.separator) {}

    void write() {
        write_dashboard();
        write_synoptic();
        write_nomogram();
        write_profile();
        write_graph();
        write_chooser();
        write_analog_choices();
        // Tables get a name and an empty value here, as their cells carry the content.
        w_.resultados_ejercicios.Tabla.reading = {say("reading_results_table"), {}};
    }

private:
    std::string say(const char* key, const Values& values = {}) const { return message_text(key, language_, values); }
    std::string number(double value, const char* pattern) const { return format_number(value, pattern, sep_); }

    void write_dashboard() {
        ui::Principal& w = w_.principal;
        // Where the needles point, not the car's present speed and power, so the words agree with
        // the picture.
        const DashboardNeedles& needles = shown_.shown_needles;
        const std::string speed = say("reading_speed", {{"value", number(needles.speed_kmh, "##0")}});
        // The needle's figure is in watts and is said in kilowatts: 15000 becomes "15".
        const std::string power = say("reading_power", {{"value", number(needles.power_w / 1000, "##0")}});
        const std::string battery =
            say("reading_battery", {{"value", number(shown_.battery_bar.figures, "##0.0")}});
        // The bar holds a percentage of the tank, so 50 gives half of fuel_tank_litres.
        const double litres = shown_.fuel_bar.figures * vehicle::fuel_tank_litres / 100;
        const std::string fuel = say("reading_fuel", {{"value", number(litres, "#0.0")}});
        // A gear whose letter is an empty string gives an empty clause, which joined() leaves out.
        const std::string gear = *gear_letter(car_.gear) ? say("reading_gear", {{"gear", gear_letter(car_.gear)}}) : "";
        // While the Ready picture is hidden, Label22's caption stands in as the state.
        const std::string state = w.Image12.visible ? "Ready" : w.Label22.caption;
        const std::string ev = w.EV.visible ? say("reading_ev") : "";
        w.Picture_KM.reading = {say("reading_speedometer"), speed};
        w.Picture_Kw_2.reading = w.Picture_Kw.reading = {say("reading_power_meter"), power};
        w.Reloj_bateria.reading = w.Escala_bat.reading = {say("reading_battery_gauge"), battery};
        w.Reloj_deposito.reading = w.Escala_fuel.reading = {say("reading_fuel_gauge"), fuel};
        w.Pict_inclinacion.reading = {texts_.text(language_, kSlopeText), w.L_inclinacion.caption};
        // The starting levels, set while the car is off. A scroll bar's own
        // value runs from 0 at the full end, so it says the level it sets.
        w.Bateria_inicio.reading = {
            say("reading_battery_gauge"),
            say("reading_battery", {{"value", number(battery::percent_of(car_.battery_wh), "##0")}})};
        // Taken from the car's litres directly, unlike the gauge's clause above, which converts
        // the bar's percentage.
        w.Fuel_inicio.reading = {say("reading_fuel_gauge"),
                                 say("reading_fuel", {{"value", number(car_.fuel_litres, "#0.0")}})};
        w.Ev_Image.reading = {say("reading_ev_button"), {}};
        // The dashboard's lamps and icons, which show only while they are lit.
        w.Image4.reading = {say("reading_fuel_gauge"), fuel};
        w.Image5.reading = {say("reading_battery_gauge"), battery};
        w.Image12.reading = {"Ready", {}};
        w.EV.reading = {say("reading_ev"), {}};
        w.AC_auto.reading = {say("panel_lamp_0"), {}};
        w.Plug_in.reading = {say("panel_lamp_15"), {}};
        // Indexed in step with Cambio_indicador, so that array must not hold more images than
        // there are letters here. The empty last entry gives its image a blank name.
        constexpr const char* kGearLetters[] = {"P", "R", "N", "D", "B", ""};
        for (size_t i = 0; i < w.Cambio_indicador.size(); ++i)
            w.Cambio_indicador[i].reading = {*kGearLetters[i] ? say("reading_gear", {{"gear", kGearLetters[i]}}) : "", {}};
        // The window as a whole says the clauses its pictures say one by one, followed by the
        // gear, the state and EV.
        w.reading = {say("reading_dashboard"), joined({speed, power, battery, fuel, gear, state, ev})};
    }

    // The arrows, the battery's caption and the machines' speeds the synoptic shows.
    void write_synoptic() {
        ui::Sinoptico& w = w_.sinoptico;
        // Image2 is tested first, so delivering is said if both arrows are visible; idle means
        // neither is.
        const char* flow = w.Image2.visible   ? "reading_battery_delivering"
                           : w.Image3.visible ? "reading_battery_taking"
                                              : "reading_battery_idle";
        // A stopped machine's caption is empty and so goes unsaid.
        w.reading = {say("reading_synoptic"),
                     joined({say(flow), w.Label12.caption, w.Label29.caption, w.Label30.caption, w.Label31.caption})};
    }

    void write_nomogram() {
        // These figures stay in place after the drawing, so they can be read whether or not a new
        // drawing was asked for.
        const NomogramFigures& f = shown_.nomogram.figures;
        ui::GrafNomograma& w = w_.graf_nomograma;
        const std::string speeds = say("reading_nomogram_speeds", {{"mg1", number(f.mg1_rpm, "###0")},
                                                                   {"engine", number(f.engine_rpm, "###0")},
                                                                   {"mg2", number(f.mg2_rpm, "###0")}});
        w.grafico_epicicloidal.reading = {say("reading_nomogram"), joined({speeds, mode_said(w.Label5.caption)})};
    }

    // The nomogram shows the power split's mode as a bare number; a listener
    // hears what the number means.
    std::string mode_said(const std::string& shown) const {
        static constexpr const char* kModes[] = {"reading_mode_electric", "reading_mode_engine_start",
                                                 "reading_mode_engine_drive", "reading_mode_idle_down"};
        // Only a single digit from 0 to 3 may index kModes: "2" gives reading_mode_engine_drive.
        // Any other caption, an empty one included, is returned as it is.
        if (shown.size() != 1 || shown[0] < '0' || shown[0] > '3') return shown;
        return say(kModes[shown[0] - '0'], {{"mode", shown}});
    }

    void write_profile() {
        const SimulationState& s = car_;
        // Less the title row. A grid without rows gives -1, which the max below turns into 0.
        const int table_segments = w_.tabla_recorrido.MSFlexGrid1.rows - 1;
        std::string value;
        // A running route is described by its current segment and targets, otherwise by how many
        // segments the table holds.
        if (s.route_running) {
            const std::string segments = std::to_string(s.route.segments.size());
            value = say("reading_profile_segment", {{"segment", std::to_string(s.route_segment)},
                                                    {"segments", segments},
                                                    {"slope", number(s.slope * 100, "#0.0")},
                                                    {"speed", number(s.target_speed_kmh, "##0")}});
            // In Student mode a further clause about the pedals follows the segment's own.
            if (s.segment_mode == SegmentMode::Student) value = joined({value, say("reading_profile_pedals")});
        } else {
            value = say("reading_profile_table", {{"segments", std::to_string(std::max(0, table_segments))}});
        }
        w_.programar_recorrido.Pict1.reading = {say("reading_profile"), value};
        w_.tabla_recorrido.MSFlexGrid1.reading = {say("reading_route_table"), {}};
    }

    // The variables the test records (the table's titles), how many samples
    // it holds, and the readout of the sample chosen on the graph.
    void write_graph() {
        ui::Grafico& w = w_.grafico;
        const ui::Grid& table = w.MSFlexGrid1;
        // Titles are gathered from column 1 on, and has_cell is asked before cell so that a
        // missing title is passed over.
        std::vector<std::string> variables;
        for (int col = 1; col < table.cols; ++col)
            if (table.has_cell(table.title_row, col) && !table.cell(table.title_row, col).empty())
                variables.push_back(table.cell(table.title_row, col));
        // Without a single title the graph is said to be empty, whatever the number of samples.
        const std::string samples =
            variables.empty() ? say("reading_graph_empty")
                              : say("reading_graph_samples", {{"samples", std::to_string(test_samples_)},
                                                              {"variables", joined(variables)}});
        w.Pict1.reading = {say("reading_graph"), joined({samples, w.Label1.caption})};
        w.MSFlexGrid1.reading = {say("reading_test_table"), {}};
    }

    // The click areas beside routes 1 to 5 that open their files.
    void write_chooser() {
        ui::SeleccionRecorridos& w = w_.seleccion_recorridos;
        // Route 1 is at index 0, Label6, and route 5 at index 4, Label10.
        ui::Label* areas[] = {&w.Label6, &w.Label7, &w.Label8, &w.Label9, &w.Label10};
        for (int route = 1; route <= 5; ++route)
            areas[route - 1]->reading = {say("reading_route_file", {{"route", std::to_string(route)}}), {}};
    }

    // Valores' two captions that open the analog-output choosers.
    void write_analog_choices() {
        ui::Valores& w = w_.valores;
        // The value is the caption as write_valores built it, so it begins with the heading that
        // also serves as the name.
        w.Label9.reading = {texts_.text(language_, kAnalogOutputText), w.Label9.caption};
        w.Label10.reading = {texts_.text(language_, kAnalogOutputText + 1), w.Label10.caption};
    }

    static constexpr int kAnalogOutputText = 73;  // "Salida analógica 1", then 2
    static constexpr int kSlopeText = 77;  // "Desnivel (%)"

    const SimulationState& car_;
    const TextTable& texts_;
    const PendingDisplays& shown_;
    int32_t test_samples_;
    DisplayWindows w_;
    int language_;
    char sep_;
};

}  // namespace

void write_readings(const Snapshot& s, const TextTable& texts, const PendingDisplays& shown, int32_t test_samples,
                    DisplayWindows w) {
    Writer(s, texts, shown, test_samples, w).write();
}

}  // namespace velorin
