#include "gui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "gui/driving_area.h"
#include "gui/image_widget.h"
#include "gui/picture_widget.h"

namespace velorin::gui {

namespace {

// A widget whose value is its description: what the picture shows now.
class DescribedWidget : public QAccessibleWidget {
public:
    DescribedWidget(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return widget()->accessibleDescription();
        // A label that is pressed like a button is named by its caption.
        const auto* label = qobject_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && label != nullptr) return label->text();
        return QAccessibleWidget::text(t);
    }
};

// A window of the program: a dialog while it holds the other windows' input.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return widget()->windowModality() == Qt::NonModal ? QAccessible::Window : QAccessible::Dialog;
    }
};

// A lamp of the on-screen panel: a picture named by its meaning, described
// as on or off, and checked while it is lit.
class LampAccessible : public QAccessibleWidget {
public:
    explicit LampAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = widget()->property("lit").toBool();
        return s;
    }
};

QAccessibleInterface* factory(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    // The program's own windows (not Qt's dialogs, which say what they are).
    if (widget->isWindow() && (class_name == "QWidget" || class_name.startsWith("velorin::")))
        return new WindowAccessible(widget);
    if (dynamic_cast<PictureWidget*>(widget) || dynamic_cast<DrivingArea*>(widget))
        return new DescribedWidget(widget, QAccessible::Canvas);
    if (widget->property(kPressableProperty).toBool()) return new DescribedWidget(widget, QAccessible::Button);
    if (dynamic_cast<ImageWidget*>(widget)) return new DescribedWidget(widget, QAccessible::Graphic);
    if (widget->property("lit").isValid()) return new LampAccessible(widget);
    return nullptr;
}

}  // namespace

void install_accessibility() { QAccessible::installFactory(factory); }

}  // namespace velorin::gui
