/*
 * Shows a local HTML document in a window with a back and a close button. Signals keep the parts
 * in step: the browser's history enables the back button, and a change of page sets the window
 * title. The button captions stay empty until show_document() fills them, which it does on each
 * successful call, so a new language takes effect there.
 */
#include "gui/help_window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/window_title.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin::gui {

namespace {

constexpr int kCloseText = 33;
constexpr QSize kPreferredSize(900, 700);

}  // namespace

HelpWindow::HelpWindow() : browser_(new QTextBrowser(this)), back_(new QPushButton(this)), close_(new QPushButton(this)) {
    setObjectName("HelpWindow");
    setWindowFlag(Qt::Window);
    browser_->setObjectName("HelpBrowser");
    browser_->setOpenExternalLinks(true);  // web addresses go to the desktop's browser, if there is one
    back_->setObjectName("HelpBack");
    back_->setEnabled(false);
    close_->setObjectName("HelpClose");
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(window_title(browser_->documentTitle())); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);

    // Within the screen's free area, whatever its size.
    QSize size = kPreferredSize;
    // Width and height are capped separately: a free area of 800 x 600 gives 760 x 540, while a
    // large one, or no screen at all, leaves 900 x 700.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);
}

// A failed check returns before anything changes, so a window already open keeps its page and
// captions.
bool HelpWindow::show_document(const QString& document, int language) {
    const QFileInfo file(document);
    if (!file.isFile() || !file.isReadable()) return false;
    back_->setText(QString::fromStdString(message_text("help_back", language)));
    close_->setText(QString::fromStdString(TextTable::built_in().text(language, kCloseText)));
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    // source() follows the links taken, so after one the document is loaded again; if it is still
    // the current page, the reader's place in it is kept.
    if (browser_->source() != url) {
        browser_->clearHistory();
        browser_->setSource(url);
    }
    setWindowTitle(window_title(browser_->documentTitle()));
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace velorin::gui
