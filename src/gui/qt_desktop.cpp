#include "gui/qt_desktop.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include "app/scripted_desktop.h"
#include "files/utf8_path.h"
#include "gui/canvas_painter.h"
#include "gui/help_window.h"
#include "gui/window_title.h"
#include "texts/messages.h"
#include "texts/text_table.h"

#include <cmath>
#include <filesystem>
#include <random>
#include <utility>

namespace velorin::gui {

namespace {

QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        // The toolkit's error icon is its "critical" one.
        case MessageIcon::Error:
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qt_buttons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

std::pair<QMessageBox::StandardButton, QMessageBox::StandardButton> enter_and_escape(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
        case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
        case MessageButtons::Ok: break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

// "xlsx" for a first pattern "*.xlsx" (or "*.xlsx *.xls"); none for "*.*".
QString default_suffix(const std::vector<FileFilter>& filters) {
    if (filters.empty()) return {};
    const std::string& pattern = filters.front().pattern;
    const std::string first = pattern.substr(0, pattern.find(' '));
    if (!first.starts_with("*.") || first.find_first_of("*?[", 2) != std::string::npos) return {};
    return QString::fromStdString(first.substr(2));
}

Answer answer_of(int button) {
    switch (button) {
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Ok;
    }
}

// The language the window shows, read back from its caption (grafico's is
// text 131); the desktop is told no language of its own.
int language_of(const QWidget* window) {
    const std::string title = window ? window->windowTitle().toStdString() : std::string();
    for (int language = 0; language < kLanguageCount; ++language)
        if (TextTable::built_in().text(language, 131) == title) return language;
    return kSpanish;
}

QWidget* top_level(const std::string& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().toStdString() == name) return w;
    return nullptr;
}

}  // namespace

QtDesktop::QtDesktop(std::function<void()> after_answer) : after_answer_(std::move(after_answer)) {}

QtDesktop::~QtDesktop() = default;

void QtDesktop::answered(bool recorded, const ScenarioEvent& event, const std::function<void()>& act) {
    if (recorded && take_answer_) {
        take_answer_(event, act);
        return;
    }
    act();
    after_answer_();
}

void QtDesktop::message(const std::string& title, const std::string& text, MessageButtons buttons, MessageIcon icon,
                        std::function<void(Answer)> then) {
    show_message(title, text, buttons, icon, std::move(then), true);
}

void QtDesktop::show_message(const std::string& title, const std::string& text, MessageButtons buttons,
                             MessageIcon icon, std::function<void(Answer)> then, bool recorded) {
    if (unattended_) {
        unattended_(title + ": " + text);
        const Answer answer = answer_of(enter_and_escape(buttons).first);
        // Answered from the event loop, as a click would be, not inside the
        // handler that asked.
        QMetaObject::invokeMethod(
            qApp,
            [this, recorded, answer, then = std::move(then)] {
                answered(recorded, {0, 0, ScenarioEvent::Verb::Answer, answer_name(answer), {}, {}}, [&] {
                    if (then) then(answer);
                });
            },
            Qt::QueuedConnection);
        return;
    }
    auto* box = new QMessageBox(qt_icon(icon), window_title(title), QString::fromStdString(text),
                                qt_buttons(buttons));
    box->setObjectName("MessageBox");
    // Enter presses the first button, Escape the last (OK when it is alone).
    const auto [enter, escape] = enter_and_escape(buttons);
    box->setDefaultButton(enter);
    box->setEscapeButton(escape);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [this, box, recorded, then = std::move(then)](int) {
        QAbstractButton* clicked = box->clickedButton();
        const Answer answer = clicked ? answer_of(box->standardButton(clicked)) : Answer::Cancel;
        answered(recorded, {0, 0, ScenarioEvent::Verb::Answer, answer_name(answer), {}, {}}, [&] {
            if (then) then(answer);
        });
    });
    box->open();
}

void QtDesktop::open_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                 const std::string& initial_folder,
                                 std::function<void(std::optional<std::string>)> then) {
    file_dialog(false, title, filters, initial_folder, std::move(then), true);
}

void QtDesktop::save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                 const std::string& initial_folder,
                                 std::function<void(std::optional<std::string>)> then) {
    file_dialog(true, title, filters, initial_folder, std::move(then), true);
}

void QtDesktop::file_dialog(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                            const std::string& initial_folder,
                            std::function<void(std::optional<std::string>)> then, bool recorded) {
    // The list shows each description once: as written where it names its
    // own pattern (the text table's do), else followed by its pattern. The
    // pattern the dialog goes by comes last, hidden.
    QStringList filter_list;
    for (const FileFilter& f : filters) {
        const bool named = f.description.find('(') != std::string::npos;
        const std::string shown = named ? f.description : f.description + " (" + f.pattern + ")";
        filter_list << QString::fromStdString(shown + " (" + f.pattern + ")");
    }
    auto* dialog = new QFileDialog(nullptr, window_title(title), QString::fromStdString(initial_folder));
    dialog->setObjectName("FileDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(filter_list);
    dialog->setFileMode(QFileDialog::AnyFile);  // a new file name may be typed
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name typed without an extension gets the first file type's, before
    // the dialog asks whether to replace an existing file of that name.
    if (save) dialog->setDefaultSuffix(default_suffix(filters));
    auto shared_then = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(then));
    auto answer = [this, shared_then, recorded](std::optional<std::string> path) {
        answered(recorded, {0, 0, ScenarioEvent::Verb::Dialog, path.value_or("cancel"), {}, {}}, [&] {
            if (*shared_then) (*shared_then)(path);
            *shared_then = nullptr;
        });
    };
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [answer](const QString& file) { answer(QDir::toNativeSeparators(file).toStdString()); });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] { answer(std::nullopt); });
    dialog->open();
}

bool QtDesktop::open_document(const std::string& path) {
    const QString document = QString::fromStdString(path);
    const QString suffix = QFileInfo(document).suffix().toLower();
    if (suffix != "html" && suffix != "htm") return QDesktopServices::openUrl(QUrl::fromLocalFile(document));
    if (!help_) help_ = std::make_unique<HelpWindow>();
    return help_->show_document(document, language_of(top_level("grafico")));
}

bool QtDesktop::start_editor(const std::string& path) {
#ifdef _WIN32
    return QProcess::startDetached("notepad.exe", {QString::fromStdString(path)});
#else
    // The file's own name goes as one argument: nothing in it is read as a command.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
#endif
}

namespace {

// The image to print: the canvas painted at the size of the window's print
// buffer (Picture2), in pixels, four times over for the printer's finer dots.
QImage print_image(const QWidget* window, const ui::Canvas& canvas) {
    QSize size(855, 452);  // Picture2 at 96 DPI, if the window is not on screen
    if (window) {
        if (const QWidget* buffer = window->findChild<QWidget*>("Picture2"))
            size = buffer->size();
    }
    constexpr int kOversampling = 4;
    QImage image(size * kOversampling, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Fonts given in points keep their size relative to the drawing.
    const int dots_per_metre = static_cast<int>(std::lround(96.0 * kOversampling / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint_canvas(painter, canvas, QRectF(0, 0, image.width(), image.height()), kOversampling);
    return image;
}

// The image on the landscape page, as large as the printable area allows,
// its proportions kept, centred.
bool print_on(QPrinter& printer, const QImage& image) {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double r = static_cast<double>(image.height()) / image.width();
    const double R = page.height() / page.width();
    double w = 0, h = 0;
    if (r > R) {
        h = page.height();
        w = h / r;
    } else {
        w = page.width();
        h = w * r;
    }
    // The painter's origin is the printable area's top-left corner.
    const QRectF target((page.width() - w) / 2, (page.height() - h) / 2, w, h);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}

// Written beside the target and renamed over it: a failed print leaves an
// existing file as it was.
bool print_to_pdf(const QImage& image, const std::string& path) {
    const std::filesystem::path target = path_from_utf8(path);
    const std::filesystem::path temporary =
        target.parent_path() / path_from_utf8("." + utf8_of(target.filename()) + "." + std::to_string(std::random_device{}()) + ".tmp");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(utf8_of(temporary)));
    std::error_code ec;
    if (!print_on(printer, image) || !std::filesystem::exists(temporary, ec)) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

}  // namespace

void QtDesktop::print(const std::string& window, const ui::Canvas& canvas) {
    const QWidget* owner = top_level(window);
    const QImage image = print_image(owner, canvas);
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        QPrinter printer(QPrinter::HighResolution);
        if (printer.isValid()) print_on(printer, image);  // printer errors are not reported
        return;
    }
    // No printer: the print can still go to a PDF file.
    const int language = language_of(owner);
    file_dialog(true, message_text("test_print_no_printer", language),
                {{message_text("test_print_pdf_files", language), "*.pdf"}}, QDir::homePath().toStdString(),
                [this, image, language](std::optional<std::string> path) {
                    if (!path) return;
                    const bool saved = print_to_pdf(image, *path);
                    show_message(TextTable::built_in().text(language, 105),
                                 message_text(saved ? "test_print_pdf_saved" : "test_print_pdf_failed", language,
                                              {{"file", *path}}),
                                 MessageButtons::Ok, saved ? MessageIcon::Information : MessageIcon::Error, {}, false);
                },
                false);
}

LocalTime QtDesktop::local_time() { return local_time_before(0); }

LocalTime QtDesktop::local_time_before(int64_t ms) {
    const QDateTime then = QDateTime::currentDateTime().addMSecs(-ms);
    return {then.date().year(), then.date().month(),  then.date().day(),  then.time().hour(),
            then.time().minute(), then.time().second(), then.time().msec()};
}

}  // namespace velorin::gui
