/*
 * Opens a link through the desktop's default handler for its scheme.
 */
#include "ui/LinkOpener.h"

#include <QDesktopServices>

namespace kalidor {

void DesktopLinkOpener::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace kalidor
