#pragma once
// The help, shown by the program itself so that it works on a PC without a
// web browser: a text browser with the document, its links, and a button
// back to where a link was followed from. Tab goes from the text to the
// buttons; Escape closes the window.

#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace velorin::gui {

class HelpWindow : public QWidget {
public:
    HelpWindow();

    // Shows `document` (an HTML file) in the captions of `language`, brings
    // the window to the front; false when the file cannot be read.
    bool show_document(const QString& document, int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* close_;
};

}  // namespace velorin::gui
