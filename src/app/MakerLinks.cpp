/*
 * Builds the maker's web addresses from the site set at build time. Each page path is appended
 * under the site's own path, and the home page carries the software code as a query.
 */
#include "app/MakerLinks.h"

#include <QUrlQuery>

namespace kalidor {

namespace {

QUrl pageOfSite(const QString& path)
{
    QUrl url = makerSite();
    QString base = url.path();
    // Adds the slash, so a site path without one gets the page placed under it rather than glued
    // onto its last segment.
    if (!base.endsWith(u'/'))
        base += u'/';
    url.setPath(base + path);
    return url;
}

} // namespace

QUrl makerSite()
{
    return QUrl(QStringLiteral(KALIDOR_MAKER_SITE));
}

QUrl makerHomePage(const QString& softwareCode)
{
    QUrl url = pageOfSite(QStringLiteral("HOME/default.asp"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("frompg"), softwareCode);
    url.setQuery(query);
    return url;
}

QUrl makerDownloadPage()
{
    QUrl url = pageOfSite(QStringLiteral("Home/download/download.asp"));
    url.setFragment(QStringLiteral("TQ3804"));
    return url;
}

} // namespace kalidor
