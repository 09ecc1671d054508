/*
 * Limits how often each widget's accessible description is replaced. A text either goes out at
 * once or waits in its widget's entry, and one single-shot timer, set for the earliest due entry,
 * serves them all.
 */
#include "gui/paced_descriptions.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

namespace velorin::gui {

PacedDescriptions::PacedDescriptions(QObject* parent, int interval_ms) : QObject(parent), interval_ms_(interval_ms) {
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, [this] { publish_due(); });
}

void PacedDescriptions::set(QWidget* widget, const QString& description) {
    Entry& entry = entries_[widget];
    // While a text waits, even one equal to the description shown must go on, to replace the older
    // pending text.
    if (!entry.waiting && widget->accessibleDescription() == description) return;
    entry.pending = description;
    if (!entry.published.isValid() || entry.published.elapsed() >= interval_ms_) return publish(widget, entry);
    entry.waiting = true;
    const int left = static_cast<int>(interval_ms_ - entry.published.elapsed());
    // With an interval of 500 and 200 ms gone, 300 are left: a timer with 400 remaining is brought
    // forward, one with 100 is kept.
    if (!due_.isActive() || due_.remainingTime() > left) due_.start(std::max(0, left));
}

void PacedDescriptions::publish(QWidget* widget, Entry& entry) {
    entry.waiting = false;
    entry.published.start();
    widget->setAccessibleDescription(entry.pending);
    // Said as a change, so that a screen reader reads the new text out.
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void PacedDescriptions::publish_due() {
    int next = -1;
    for (auto& [widget, entry] : entries_) {
        if (!entry.waiting) continue;
        const qint64 left = interval_ms_ - entry.published.elapsed();
        if (left <= 0)
            publish(widget, entry);
        else if (next < 0 || left < next)
            next = static_cast<int>(left);
    }
    // Entries not yet due still wait, so the timer restarts for the nearest of them.
    if (next >= 0) due_.start(next);
}

}  // namespace velorin::gui
