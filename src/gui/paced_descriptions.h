#pragma once
// Accessible descriptions that follow a figure changing many times a second
// (a gauge's reading) without flooding a screen reader: each widget's new
// description is set at once when its last one is at least `interval` old,
// otherwise when that time has passed, as the newest text by then.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>

class QWidget;

namespace velorin::gui {

class PacedDescriptions : public QObject {
public:
    PacedDescriptions(QObject* parent, int interval_ms);

    void set(QWidget* widget, const QString& description);

private:
    struct Entry {
        QElapsedTimer published;
        QString pending;
        bool waiting = false;
    };
    void publish(QWidget* widget, Entry& entry);
    void publish_due();

    int interval_ms_;
    std::map<QWidget*, Entry> entries_;
    QTimer due_;
};

}  // namespace velorin::gui
