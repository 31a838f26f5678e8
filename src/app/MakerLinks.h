#pragma once

#include <QString>
#include <QUrl>

namespace kalidor {

// The maker's web site, fixed when the program is built (CMake: KALIDOR_MAKER_SITE).
QUrl makerSite();
// The maker's home page, telling which program sent the visitor.
QUrl makerHomePage(const QString& softwareCode);
// The maker's download page, at this device's entry.
QUrl makerDownloadPage();

} // namespace kalidor
