#pragma once

#include <QString>
#include <QUrl>

namespace kalidor {

// Opens web addresses in the user's default browser. Windows get it handed in, so tests can
// see which address a click opens without starting a browser.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

// The rich text of a label that links to `url` with `caption`, both escaped.
QString linkText(const QUrl& url, const QString& caption);

// The real one, through the desktop's default browser.
class DesktopLinkOpener : public LinkOpener {
public:
    void open(const QUrl& url) override;
};

} // namespace kalidor
