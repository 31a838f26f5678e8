#include "app/UpdateCheck.h"

#include "common/TextRules.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <utility>

namespace kalidor {

int versionNumber(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    const QString number = trimBlanks(blank < 0 ? QStringView(text) : QStringView(text).mid(blank + 1));
    if (number.size() < 5)
        return -1;
    const QString digits = number.left(1) + number.mid(2, 3);
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    return digits.toInt();
}

bool answerIsNewer(const QString& answer, const QString& ownVersion)
{
    const QString trimmed = trimBlanks(answer);
    const QString upper = upperAscii(trimmed);
    if (upper.isEmpty() || upper == QLatin1String("VER. 0.000"))
        return false;
    const int own = versionNumber(ownVersion);
    const int offered = versionNumber(trimmed);
    return own != -1 && offered != -1 && offered > own;
}

QUrl updateCheckUrl(const QUrl& site, const QString& softwareCode)
{
    QUrl url = site;
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + QStringLiteral("home/download/GetversionSW.asp"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("nomesw"), softwareCode);
    url.setQuery(query);
    return url;
}

UpdateCheck::UpdateCheck(QUrl url, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
{
    // Straight to the maker's server, without a proxy or cookies.
    m_network.setProxy(QNetworkProxy::NoProxy);
    m_network.setCookieJar(nullptr);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &UpdateCheck::giveUp);
}

void UpdateCheck::giveUp()
{
    // abort() finishes the reply at once, which reports it as a failed check.
    if (m_reply)
        m_reply->abort();
}

void UpdateCheck::checkVersion()
{
    if (m_reply) {
        // The earlier check ends unheard.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    QNetworkRequest request(m_url);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // A redirect is no answer: Qt 6 would follow it by default.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    m_body.clear();
    // The answer is taken as it comes: never more than the bound in memory, and a flood ends the
    // check at once.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_reply)
            return;
        m_body += reply->read(MaxAnswerBytes + 1 - m_body.size());
        if (m_body.size() > MaxAnswerBytes)
            giveUp();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { answered(reply); });
    m_deadline.start(m_timeoutMs);
}

void UpdateCheck::answered(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply.clear();
    m_deadline.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Any failure (no connection, time-out, an error status, a redirect, an answer beyond the
    // bound) is an empty answer.
    const bool answered = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (answered)
        m_body += reply->read(MaxAnswerBytes + 1 - m_body.size());
    const QByteArray body = std::exchange(m_body, QByteArray());
    emit finished(answered && body.size() <= MaxAnswerBytes && answerIsNewer(QString::fromLatin1(body)));
}

} // namespace kalidor
