#include "routes/route_chooser.h"

#include <string>
#include <system_error>

#include "app/trainer.h"
#include "files/utf8_path.h"
#include "routes/route_files.h"
#include "texts/messages.h"

namespace velorin {

void open_route_chooser(Trainer& t, std::function<void(int choice)> then) {
    // Whatever hides the window without a choice (shutdown, say) answers 0,
    // not the route of an earlier use.
    t.seleccion_recorridos.tag = "0";
    t.open_modal(t.seleccion_recorridos, [&t, then = std::move(then)] { then(route_choice(t)); });
}

int route_choice(const Trainer& t) {
    const std::string& tag = t.seleccion_recorridos.tag;
    if (tag.size() == 1 && tag[0] >= '0' && tag[0] <= '6') return tag[0] - '0';
    return 0;
}

void choose_route(Trainer& t, int choice) {
    t.seleccion_recorridos.tag = std::to_string(choice);
    t.seleccion_recorridos.visible = false;
}

void edit_route_file(Trainer& t, int route) {
    // The click areas have always spelt these names in lower case; on a file
    // system that minds case the file is found whatever its spelling.
    const auto path = find_route_file(t.data_dir, "recorrido" + std::to_string(route) + ".txt");
    std::error_code ec;
    const char* key = nullptr;
    if (!std::filesystem::is_regular_file(path, ec))
        key = "route_edit_missing";
    else if (!t.desktop.start_editor(utf8_of(path)))
        key = "route_edit_failed";
    if (key)
        t.desktop.message(t.text(105), message_text(key, t.language, {{"file", utf8_of(path)}}), MessageButtons::Ok,
                          MessageIcon::Error, [](Answer) {});
}

void Seleccion_recorridos_Unload(Trainer& t) { choose_route(t, 0); }

}  // namespace velorin
