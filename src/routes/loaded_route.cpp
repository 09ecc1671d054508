#include "routes/loaded_route.h"

#include <array>

#include "app/trainer.h"
#include "files/utf8_path.h"
#include "routes/route_files.h"
#include "texts/messages.h"

namespace velorin {

namespace {

constexpr int kRouteWindowTitle = 110, kChooserTitle = 61, kFirstChooserEntry = 119;

// What kind of drive each of the five predefined route files is, by the
// roads its segments describe: stops at town speeds; a motorway at 120 km/h;
// climbs and descents up to 10 %; town stops and open road up to 100 km/h;
// every segment on the student's pedals.
constexpr std::array<const char*, 5> kPredefinedKinds{"route_kind_town", "route_kind_motorway", "route_kind_mountain",
                                                      "route_kind_mixed", "route_kind_economy"};

std::string predefined_kind(const Trainer& t, int choice) {
    return message_text(kPredefinedKinds[static_cast<size_t>(choice - 1)], t.language);
}

}  // namespace

void note_route_loaded(Trainer& t, int choice) {
    t.route.choice = choice;
    t.route.changed = false;
    t.route.other_file.clear();
    show_loaded_route(t);
}

void note_route_file_loaded(Trainer& t, const std::filesystem::path& path) {
    for (int choice = 1; choice <= kStudentRouteChoice; ++choice)
        if (route_file_path(t, choice) == path) {
            note_route_loaded(t, choice);
            return;
        }
    t.route.choice = 0;
    t.route.changed = false;
    t.route.other_file = utf8_of(path.filename());
    show_loaded_route(t);
}

void note_route_changed(Trainer& t) {
    if (t.route.changed) return;
    t.route.changed = true;
    show_loaded_route(t);
}

std::string loaded_route_name(const Trainer& t) {
    const int choice = t.route.choice;
    const int language = t.language;
    std::string name = message_text("route_name_random", language);
    if (const auto path = route_file_path(t, choice)) {
        name = path->filename().string();
        if (choice != kStudentRouteChoice) name += " (" + predefined_kind(t, choice) + ")";
    } else if (!t.route.other_file.empty()) {
        name = t.route.other_file;
    }
    if (t.route.changed) name = message_text("route_name_changed", language, {{"route", name}});
    return name;
}

void show_loaded_route(Trainer& t) {
    // A random table has no file to name: the titles stay the windows' own.
    ui::SeleccionRecorridos& chooser = t.seleccion_recorridos;
    t.programar_recorrido.caption = t.text(kRouteWindowTitle);
    chooser.caption = t.text(kChooserTitle);
    if (t.route.choice != 0 || !t.route.other_file.empty()) {
        const std::string name = loaded_route_name(t);
        t.programar_recorrido.caption += " — " + name;
        chooser.caption = message_text("route_chooser_title", t.language, {{"window", chooser.caption}, {"route", name}});
    }
    const std::array<ui::Label*, 5> entries{&chooser.Label1, &chooser.Label2, &chooser.Label3, &chooser.Label4,
                                            &chooser.Label5};
    for (int route = 1; route <= 5; ++route)
        entries[static_cast<size_t>(route - 1)]->caption =
            t.text(kFirstChooserEntry + route - 1) + " — " + predefined_kind(t, route);
}

}  // namespace velorin
