#pragma once
// Seleccion_recorridos, the predefined route chooser. Its answer, the route
// choice, is kept as text in the window's Tag: "0" for nothing, "1" to "6".

#include <functional>

namespace velorin {

class Trainer;

// Shows the chooser modally; `then` receives the choice once it is hidden.
void open_route_chooser(Trainer& t, std::function<void(int choice)> then);
// The choice that the window's Tag holds (0 for anything else).
int route_choice(const Trainer& t);
// A route entry (1..6) or Cancel and the close box (0): keep it, hide.
void choose_route(Trainer& t, int choice);
// The click areas beside entries 1..5: the text editor on that route file.
// The chooser stays open and the choice is not changed.
void edit_route_file(Trainer& t, int route);
// The close box counts as Cancel.
void Seleccion_recorridos_Unload(Trainer& t);

}  // namespace velorin
