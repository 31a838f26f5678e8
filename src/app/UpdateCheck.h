#pragma once

#include "project/ProgramVersion.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

namespace kalidor {

// A version text "VER. d.ddd" as a number (1.234 gives 1234), or -1: the text after the first
// blank, trimmed, read without its second character; fewer than five characters or anything but
// digits give -1.
int versionNumber(const QString& text);

// Whether the server's answer names a newer version than `ownVersion`. An empty answer, one
// that reads "VER. 0.000" in any letter case, or one that is no version reports nothing.
bool answerIsNewer(const QString& answer, const QString& ownVersion = ProgramVersionText);

// The address the update check asks: the maker's site, path home/download/GetversionSW.asp,
// query nomesw=TQ3804.
QUrl updateCheckUrl(const QUrl& site, const QString& softwareCode);

// Asks the maker's web server whether a newer version of the program exists, without freezing
// the windows: the request runs on the event loop and `finished` reports. Only the answer of the
// latest check counts. A check ends quietly as "no update" when the whole answer has not arrived
// within the time-out (counted from the request, however slowly bytes trickle in) or grows
// beyond MaxAnswerBytes: a few characters are expected.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr qint64 MaxAnswerBytes = 64 * 1024;

    explicit UpdateCheck(QUrl url, QObject* parent = nullptr);

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    void setUrl(const QUrl& url) { m_url = url; }
    // Starts a check; an earlier one still running is dropped and will not report.
    void checkVersion();
    bool running() const { return !m_reply.isNull(); }

signals:
    void finished(bool newerVersion);

private:
    void answered(QNetworkReply* reply);
    // Ends the running check as a failed one.
    void giveUp();

    QUrl m_url;
    int m_timeoutMs = DefaultTimeoutMs;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QByteArray m_body; // the answer of the running check, so far
};

} // namespace kalidor
