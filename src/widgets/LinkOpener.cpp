/*
 * Opens links through the desktop's default handler, and builds the escaped anchor markup that a
 * rich-text label shows as a link.
 */
#include "widgets/LinkOpener.h"

#include <QDesktopServices>

namespace kalidor {

void DesktopLinkOpener::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

QString linkText(const QUrl& url, const QString& caption)
{
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), caption.toHtmlEscaped());
}

} // namespace kalidor
