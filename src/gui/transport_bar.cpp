/*
 * Runs a replay's clock and shows its state. The clock is a pair: base_ms_, the session time at
 * the last change, and wall_, the wall time since then; target_ms() joins them by the speed.
 * set_paused() and set_speed() both fold the elapsed time into the base before they change the
 * rate, so the target never jumps. A message's end is kept in session time and is tested only in
 * show_position(), so that call is also what clears an old message.
 */
#include "gui/transport_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <cstdio>

#include "gui/window_placement.h"
#include "texts/messages.h"

namespace velorin::gui {

namespace {

// The speeds on offer. A starting speed that is not among them leaves the box without a selection,
// but the clock still runs at it.
constexpr std::array<int, 4> kSpeeds{1, 2, 4, 8};
// A message stays this long, in wall-clock time while the replay plays.
constexpr int64_t kMessageShownMs = 10000;
// The message's room, so that the bar keeps its size when one comes.
constexpr int kMessageLines = 2;

// Minutes are not carried into hours and part seconds are dropped: 3725900 ms gives 3725 s and so
// "62:05".
std::string clock_text(int64_t ms) {
    const int64_t seconds = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

QString text_of(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TransportBar::TransportBar(int language, const std::string& folder, int64_t length_ms, int speed)
    : QWidget(nullptr), language_(language), length_ms_(length_ms), speed_(speed) {
    setObjectName("Reproduccion");
    // The program's windows open over one another; the bar stays in reach.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(text_of(message_text("replay_title", language)));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 4);
    grid->setVerticalSpacing(4);
    pause_ = new QPushButton(this);
    pause_->setObjectName("Pausa");
    connect(pause_, &QPushButton::clicked, this, [this] { set_paused(!paused_); });
    auto* speed_label = new QLabel(text_of(message_text("replay_speed", language)), this);
    speeds_ = new QComboBox(this);
    speeds_->setObjectName("Velocidad");
    for (int s : kSpeeds) speeds_->addItem(QString("%1×").arg(s), s);
    speeds_->setCurrentIndex(speeds_->findData(speed));
    // Connected after the box is filled and set: the first item added already changes the current
    // index, and set_speed() would then read wall_ before it is started.
    connect(speeds_, &QComboBox::currentIndexChanged, this, [this](int i) { set_speed(speeds_->itemData(i).toInt()); });
    position_ = new QLabel(this);
    position_->setObjectName("Posicion");
    auto* folder_label = new QLabel(text_of(message_text("replay_folder", language, {{"folder", folder}})), this);
    folder_label->setObjectName("Carpeta");
    folder_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder_label->setWordWrap(true);
    message_ = new QLabel(this);
    message_->setObjectName("Mensaje");
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setMinimumHeight(kMessageLines * message_->fontMetrics().lineSpacing());
    grid->addWidget(pause_, 0, 0);
    grid->addWidget(speed_label, 0, 1, Qt::AlignRight);
    grid->addWidget(speeds_, 0, 2);
    grid->addWidget(position_, 0, 3);
    grid->addWidget(folder_label, 0, 4);
    grid->addWidget(message_, 1, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    // The clock has to run before set_paused(), which reads the elapsed time because paused_ is
    // still false.
    wall_.start();
    set_paused(false);
    show_position(0, false);
}

// With a base of 60000 ms, speed 4 and 2500 ms elapsed the target is 70000 ms. It is not limited
// to the session's length.
int64_t TransportBar::target_ms() const { return paused_ ? base_ms_ : base_ms_ + wall_.elapsed() * speed_; }

void TransportBar::set_paused(bool paused) {
    // The target is taken under the old state, before wall_ and paused_ change; otherwise the time
    // played since the last change would be lost.
    base_ms_ = target_ms();
    wall_.restart();
    paused_ = paused;
    pause_->setText(text_of(message_text(paused ? "replay_resume" : "replay_pause", language_)));
}

void TransportBar::set_speed(int speed) {
    base_ms_ = target_ms();
    wall_.restart();
    speed_ = speed;
}

void TransportBar::show_position(int64_t position_ms, bool finished) {
    if (position_ms >= message_until_ms_) message_->clear();
    if (finished) {
        position_->setText(text_of(message_text("replay_finished", language_)));
        pause_->setEnabled(false);
        speeds_->setEnabled(false);
        return;
    }
    position_->setText(text_of(message_text(
        "replay_position", language_, {{"position", clock_text(position_ms)}, {"length", clock_text(length_ms_)}})));
}

void TransportBar::show_message(const std::string& text) {
    message_->setText(text_of(message_text("replay_message", language_, {{"text", text}})));
    // At speed 4 a message shown at 70000 ms stays until 110000 ms, which is 10 s of wall time. A
    // later change of speed does not move this end.
    message_until_ms_ = target_ms() + kMessageShownMs * speed_;
}

QRect TransportBar::frame_at_bottom_of(const QRect& area) const {
    // Wrapped labels: the height the layout needs at the bar's whole width.
    const int width = client_of(QRect(0, 0, area.width(), area.height())).width();
    const int height = with_frame(QRect(0, 0, width, heightForWidth(width))).height();
    // QRect's bottom() is the last row inside, hence the + 1: for rows 0 to 767 and a height of
    // 100 the top is 668.
    return {area.left(), area.bottom() + 1 - height, area.width(), height};
}

}  // namespace velorin::gui
