#pragma once
// The strip of a replay along the bottom of the screen: pause and resume, the
// speed, the position in the session, the folder the replay's files go to,
// and for a while the last message the program showed (a replay answers
// message boxes from the log, unseen). The program's windows open above it.

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace velorin::gui {

class TransportBar : public QWidget {
    Q_OBJECT
public:
    TransportBar(int language, const std::string& folder, int64_t length_ms, int speed);

    // Where the replay should stand now, in the session's milliseconds.
    int64_t target_ms() const;
    void show_position(int64_t position_ms, bool finished);
    // Shown whole, for 10 s of the replay's own time at its speed (longer
    // while paused).
    void show_message(const std::string& text);
    // Where the bar's frame goes: along the bottom of `area`, its whole width.
    QRect frame_at_bottom_of(const QRect& area) const;

private:
    void set_paused(bool paused);
    void set_speed(int speed);

    int language_;
    int64_t length_ms_;
    QElapsedTimer wall_;
    int64_t base_ms_ = 0;
    int speed_ = 1;
    bool paused_ = false;
    int64_t message_until_ms_ = 0;
    QPushButton* pause_ = nullptr;
    QComboBox* speeds_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace velorin::gui
