#pragma once

#include "ui/LinkOpener.h"

#include <QApplication>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

// Records the addresses a window asks to open instead of starting a browser.
class RecordingLinkOpener : public kalidor::LinkOpener {
public:
    void open(const QUrl& url) override { opened.append(url); }
    QList<QUrl> opened;
};

// Runs `action` on the next modal window as soon as it is shown (a dialog opened with exec()),
// so a test can fill and close it. Gives up after `timeoutMs`.
inline void whenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 5000)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        *waited += 10;
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}
