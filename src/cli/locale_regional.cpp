/*
 * Reads a locale's language and decimal separator through Qt's QLocale, from a given name or the
 * system locale.
 */
#ifndef _WIN32
// Windows has its own (locale_regional_windows.cpp), so velorin-sim needs no Qt there.
#include "cli/locale_regional.h"

#include <QLocale>
#include <QString>

namespace velorin {

Regional regional_settings(const std::optional<std::string>& name) {
    const QLocale locale = name ? QLocale(QString::fromStdString(*name)) : QLocale::system();
    Regional r;
    r.language_name = QLocale::languageToString(locale.language()).toStdString();
    const QString point = locale.decimalPoint();
    r.decimal_separator = point.isEmpty() ? '.' : point.at(0).toLatin1();
    // toLatin1 gives 0 for a character outside Latin-1, so such a separator falls back to a period
    // too.
    if (r.decimal_separator == 0) r.decimal_separator = '.';
    return r;
}

std::string process_locale_name() { return QLocale::system().name().toStdString(); }

}  // namespace velorin
#endif
