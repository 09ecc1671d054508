/*
 * Handles the buttons of Principal, its EV image and its clock timer. Most handlers only open a
 * window or change a field of the simulation state. Help takes a longer path: help_document
 * chooses a file, and Command1_Click opens it or reports why it could not.
 */
#include "app/principal_buttons.h"

#include <array>
#include <system_error>

#include "app/startup.h"
#include "app/trainer.h"
#include "files/utf8_path.h"
#include "texts/messages.h"

namespace velorin {

namespace {

// Help documents beside the program, one per language.
constexpr std::array<const char*, 5> kHelpDocuments{"Velorin-es.html", "Velorin-fr.html", "Velorin-eu.html",
                                                    "Velorin-en.html", "Velorin-pt.html"};

// The document of the language, else the Spanish one; when neither is
// there, the one of the language, named in the message.
std::filesystem::path help_document(const Trainer& t) {
    // With an error_code, a check that fails counts as "not there" instead of throwing.
    std::error_code ec;
    auto chm = t.data_dir / "Velorin.chm";
    // This file wins over the HTML documents whatever the language.
    if (std::filesystem::exists(chm, ec)) return chm;
    const auto folder = t.data_dir / "help";
    // The language is the index, so it must be 0 to 4 and the array must keep the order of the
    // language codes: 2 gives the Basque document.
    auto own = folder / kHelpDocuments[static_cast<size_t>(t.language)];
    if (std::filesystem::exists(own, ec)) return own;
    auto spanish = folder / kHelpDocuments[0];
    return std::filesystem::exists(spanish, ec) ? spanish : own;
}

}  // namespace

void Finalizar_Click(Trainer& t) { shut_down(t); }

void Command1_Click(Trainer& t) {
    const std::filesystem::path document = help_document(t);
    std::error_code ec;
    // Assumes the opening fails; a missing file replaces the reason, and a successful opening
    // returns before the message.
    const char* problem = "help_not_opened";
    if (!std::filesystem::is_regular_file(document, ec)) problem = "help_missing";
    else if (t.desktop.open_document(utf8_of(document))) return;
    t.desktop.message(t.text(105), message_text(problem, t.language, {{"file", utf8_of(document)}}),
                      MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
}

void Command3_Click(Trainer& t) {
    if (t.s.vehicle_ready) show_window(t, t.programar_recorrido);
}

void Command4_Click(Trainer& t) { show_window(t, t.valores); }
void Command5_Click(Trainer& t) { show_window(t, t.sinoptico); }
void Command6_Click(Trainer& t) { show_window(t, t.graf_nomograma); }

void Ev_Image_Click(Trainer& t) {
    t.s.ev_mode = !t.s.ev_mode;
    t.principal.EV.visible = t.s.ev_mode;
}

void Cuenta_segundos_Timer(Trainer& t) {
    const LocalTime now = t.desktop.local_time();
    t.pending_displays.clock = {{now.hour, now.minute}};
    // The elapsed time advances here only while no route is running.
    if (!t.s.route_running) t.s.elapsed_time_s = static_cast<float>(static_cast<double>(t.s.elapsed_time_s) + 1);
    // Counts down one per tick and stays at 0: a hold of 3 ends after three ticks.
    if (t.s.shift_hold_s != 0) --t.s.shift_hold_s;
}

}  // namespace velorin
