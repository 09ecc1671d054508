/*
 * Routes what the user does, and the ticks of the timers, to the handlers in the event table, and
 * keeps the stack of modal windows. Input to a control passes through dispatch, which finds it by
 * name and drops the event if the control could not be reached on screen or another window is
 * modal. The individual events then update the control's model before calling its handler, so the
 * handler reads the new state. After each one settle_modals lets the code that opened a now hidden
 * modal window continue.
 */
#include "app/trainer.h"

#include <algorithm>

#include "app/event_table.h"
#include "app/window_writers.h"

namespace velorin {

// windows_ holds pointers to this object's own members, so they are valid only while it stays at
// the same address.
Trainer::Trainer(PanelDevice& device_, Desktop& desktop_, Regional regional_, std::filesystem::path data_dir_,
                 const EventRegistry& events_)
    : device(device_),
      desktop(desktop_),
      regional(std::move(regional_)),
      data_dir(std::move(data_dir_)),
      events(events_),
      windows_{&principal, &ensayo, &grafico, &programar_recorrido, &tabla_recorrido, &seleccion_recorridos,
               &salidas_analogicas_1, &salidas_analogicas_2, &graf_nomograma, &sinoptico, &valores,
               &informe_recorrido, &ejercicio, &resultados_ejercicios} {
    const auto all = timers();
    // Handlers are looked up by name once and kept by position, and tick relies on timers() giving
    // the same order on each call.
    for (size_t i = 0; i < all.size(); ++i) timer_handlers_[i] = &events.timer(all[i]->name);
}

ui::WindowModel* Trainer::window(std::string_view name) const {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const ui::WindowModel* w) { return w->name == name; });
    return it == windows_.end() ? nullptr : *it;
}

// True for a window anywhere in the stack, while dispatch and close accept input only for the
// topmost.
bool Trainer::is_modal(const ui::WindowModel& w) const {
    return std::any_of(modals_.begin(), modals_.end(), [&](const Modal& m) { return m.window == &w; });
}

// The target is "window.control", split at the first dot. A name that cannot be found is
// UnknownTarget; a control that exists but cannot be used now is Ignored, and act does not run.
EventResult Trainer::dispatch(std::string_view target, const std::function<EventResult(Target&)>& act) {
    if (finished_) return EventResult::Ignored;
    size_t dot = target.find('.');
    if (dot == std::string_view::npos) return EventResult::UnknownTarget;
    Target found;
    found.window = window(target.substr(0, dot));
    if (!found.window) return EventResult::UnknownTarget;
    found.control = found.window->find(target.substr(dot + 1));
    if (!found.control) return EventResult::UnknownTarget;
    if (!found.window->visible || !found.control->visible || !found.control->enabled) return EventResult::Ignored;
    // A hidden container hides what it holds.
    if (!found.control->parent.empty()) {
        const ui::Control* parent = found.window->find(found.control->parent);
        // Looks at the direct parent only, and a parent name that is not found in the window does
        // not block the event.
        if (parent && !parent->visible) return EventResult::Ignored;
    }
    if (!modals_.empty() && modals_.back().window != found.window) return EventResult::Ignored;
    EventResult result = act(found);
    // Settled only after act has returned, so a handler that hides its own modal window finishes
    // before the opener continues.
    settle_modals();
    return result;
}

EventResult Trainer::click(std::string_view target) {
    return dispatch(target, [&](Target& t) {
        if (t.control->kind == ui::Kind::CheckBox) {
            auto& box = static_cast<ui::CheckBox&>(*t.control);
            // Flipped before the handler runs, as a real check box would be.
            box.checked = !box.checked;
        }
        // A control without a handler still counts as handled, and a check box has changed state
        // even so.
        if (auto* h = events.control(target); h && h->click) h->click(*this);
        return EventResult::Handled;
    });
}

EventResult Trainer::scroll(std::string_view target, int value) {
    return dispatch(target, [&](Target& t) {
        // The kind is checked first because the cast to Range below is unchecked.
        if (t.control->kind != ui::Kind::VSlider && t.control->kind != ui::Kind::HScrollBar)
            return EventResult::WrongKind;
        auto& range = static_cast<ui::Range&>(*t.control);
        // A value outside the range is moved to the nearer end, and the handler gets that value:
        // with a range of 0 to 100, 150 arrives as 100.
        range.value = std::clamp(value, range.lowest(), range.highest());
        if (auto* h = events.control(target); h && h->scroll) h->scroll(*this, range.value);
        return EventResult::Handled;
    });
}

EventResult Trainer::set_text(std::string_view target, const std::string& text) {
    return dispatch(target, [&](Target& t) {
        if (t.control->kind != ui::Kind::TextBox) return EventResult::WrongKind;
        auto& box = static_cast<ui::TextBox&>(*t.control);
        if (box.read_only) return EventResult::Ignored;
        // What is typed comes after what the last scan wrote there.
        write_pending_displays(*this);
        // The handler runs even when the new text equals the old one, unlike set_check, which
        // skips a state already set.
        box.caption = text;
        if (auto* h = events.control(target); h && h->change) h->change(*this);
        return EventResult::Handled;
    });
}

EventResult Trainer::set_check(std::string_view target, bool checked) {
    return dispatch(target, [&](Target& t) {
        if (t.control->kind != ui::Kind::CheckBox) return EventResult::WrongKind;
        auto& box = static_cast<ui::CheckBox&>(*t.control);
        // Asking for the state the box already has runs no handler; otherwise this acts as a
        // click.
        if (box.checked == checked) return EventResult::Handled;
        box.checked = checked;
        if (auto* h = events.control(target); h && h->click) h->click(*this);
        return EventResult::Handled;
    });
}

EventResult Trainer::key(std::string_view target, int code) {
    return dispatch(target, [&](Target&) {
        if (auto* h = events.control(target); h && h->key) h->key(*this, code);
        return EventResult::Handled;
    });
}

EventResult Trainer::mouse_down(std::string_view target, double x, double y) {
    return dispatch(target, [&](Target&) {
        if (auto* h = events.control(target); h && h->mouse_down) h->mouse_down(*this, x, y);
        return EventResult::Handled;
    });
}

EventResult Trainer::select_cell(std::string_view target, int row, int col) {
    return dispatch(target, [&](Target& t) {
        if (t.control->kind != ui::Kind::Grid) return EventResult::WrongKind;
        auto& grid = static_cast<ui::Grid&>(*t.control);
        // Fixed rows and columns and hidden columns cannot be selected, so the current cell stays
        // where it was.
        if (!grid.has_cell(row, col) || row < grid.fixed_rows || col < grid.fixed_cols || grid.column_hidden(col))
            return EventResult::Ignored;
        grid.row = row;
        grid.col = col;
        return EventResult::Handled;
    });
}

// An unload handler replaces the default hiding, so it must hide the window itself, and it can
// keep it open by not doing so.
EventResult Trainer::close(std::string_view window_name) {
    if (finished_) return EventResult::Ignored;
    ui::WindowModel* w = window(window_name);
    if (!w) return EventResult::UnknownTarget;
    if (!w->visible) return EventResult::Ignored;
    if (!modals_.empty() && modals_.back().window != w) return EventResult::Ignored;
    if (auto* h = events.window(window_name); h && h->unload)
        h->unload(*this);
    else
        w->visible = false;
    settle_modals();
    return EventResult::Handled;
}

void Trainer::tick(ui::Timer& timer) {
    if (finished_ || !timer.enabled()) return;
    const auto all = timers();
    // A timer that is not among timers() gives an index past the end, and at() then throws instead
    // of reading beyond the table.
    const auto index = static_cast<size_t>(std::find(all.begin(), all.end(), &timer) - all.begin());
    // All handlers of the tick run, even if one of them stops the timer.
    for (TimerHandler handler : *timer_handlers_.at(index)) handler(*this);
    settle_modals();
}

// Returns at once; what should follow the closing belongs in the continuation. A modal opened over
// another takes the input until it is hidden.
void Trainer::open_modal(ui::WindowModel& w, std::function<void()> continuation) {
    create_window(*this, w);
    w.visible = true;
    modals_.push_back({&w, std::move(continuation)});
}

// A modal window that the logic has hidden hands control back to the code
// that opened it, once the handler that hid it has run to its end.
void Trainer::settle_modals() {
    // Goes from the top down and stops at the first window still visible. If two are hidden
    // together, the upper one's continuation runs first.
    while (!modals_.empty() && !modals_.back().window->visible) {
        // Moved out and popped before the call, so the continuation may open a new modal window
        // without disturbing the entry being settled. Once the run has finished, entries are
        // removed without being called.
        auto continuation = std::move(modals_.back().continuation);
        modals_.pop_back();
        if (continuation && !finished_) continuation();
    }
}

void load_window(Trainer& t, ui::WindowModel& w) {
    // Set before the load handler runs, so code called from it already finds the window marked as
    // created.
    w.created = true;
    if (auto* h = t.events.window(w.name); h && h->load) h->load(t);
}

void show_window(Trainer& t, ui::WindowModel& w) {
    create_window(t, w);
    // Waiting values are written before the window appears, so it does not open with old ones.
    write_pending_displays(t);
    w.visible = true;
}

}  // namespace velorin
