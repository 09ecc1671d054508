/*
 * Takes the language name and the decimal separator from Qt's locale data, on every platform but
 * Windows.
 */
#ifndef _WIN32
#include <QLocale>
#include <QString>

#include "cli/system_regional.h"

namespace velorin {

Regional regional_settings(const std::optional<std::string>& locale_name) {
    const QLocale locale = locale_name ? QLocale(QString::fromStdString(*locale_name)) : QLocale::system();
    Regional r;
    r.language_name = QLocale::languageToString(locale.language()).toStdString();
    const QString point = locale.decimalPoint();
    r.decimal_separator = point.isEmpty() ? '.' : point.at(0).toLatin1();
    // toLatin1 gives 0 for a character outside Latin-1; a point stands in for it.
    if (r.decimal_separator == 0) r.decimal_separator = '.';
    return r;
}

}  // namespace velorin
#endif
