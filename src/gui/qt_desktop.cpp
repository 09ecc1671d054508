#include "gui/qt_desktop.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

#include "gui/canvas_painter.h"

namespace velorin::gui {

namespace {

QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Error: return QMessageBox::Warning;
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

Answer answer_of(int button) {
    switch (button) {
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Ok;
    }
}

}  // namespace

void QtDesktop::message(const std::string& title, const std::string& text, MessageButtons buttons, MessageIcon icon,
                        std::function<void(Answer)> then) {
    auto* box = new QMessageBox(qt_icon(icon), QString::fromStdString(title), QString::fromStdString(text),
                                qt_buttons(buttons));
    box->setObjectName("MessageBox");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [this, box, then = std::move(then)](int) {
        QAbstractButton* clicked = box->clickedButton();
        const Answer answer = clicked ? answer_of(box->standardButton(clicked)) : Answer::Cancel;
        if (then) then(answer);
        after_answer_();
    });
    box->open();
}

void QtDesktop::open_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                 const std::string& initial_folder,
                                 std::function<void(std::optional<std::string>)> then) {
    file_dialog(false, title, filters, initial_folder, std::move(then));
}

void QtDesktop::save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                 const std::string& initial_folder,
                                 std::function<void(std::optional<std::string>)> then) {
    file_dialog(true, title, filters, initial_folder, std::move(then));
}

void QtDesktop::file_dialog(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                            const std::string& initial_folder,
                            std::function<void(std::optional<std::string>)> then) {
    QStringList filter_list;
    for (const FileFilter& f : filters)
        filter_list << QString::fromStdString(f.description + " (" + f.pattern + ")");
    auto* dialog = new QFileDialog(nullptr, QString::fromStdString(title), QString::fromStdString(initial_folder));
    dialog->setObjectName("FileDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setNameFilters(filter_list);
    dialog->setFileMode(QFileDialog::AnyFile);  // a new file name may be typed
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    auto shared_then = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(then));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [this, shared_then](const QString& file) {
        if (*shared_then) (*shared_then)(file.toStdString());
        *shared_then = nullptr;
        after_answer_();
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [this, shared_then] {
        if (*shared_then) (*shared_then)(std::nullopt);
        *shared_then = nullptr;
        after_answer_();
    });
    dialog->open();
}

bool QtDesktop::open_document(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtDesktop::start_editor(const std::string& path) {
#ifdef _WIN32
    return QProcess::startDetached("notepad.exe", {QString::fromStdString(path)});
#else
    // The file's own name goes as one argument: nothing in it is read as a command.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
#endif
}

void QtDesktop::print(const std::string&, const ui::Canvas& canvas) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid()) return;  // no printer: nothing happens
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double pixel_scale = printer.resolution() / 96.0;
    paint_canvas(painter, canvas, QRectF(0, 0, page.width(), page.height()), pixel_scale);
    painter.end();
}

LocalTime QtDesktop::local_time() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
            now.time().second()};
}

}  // namespace velorin::gui
