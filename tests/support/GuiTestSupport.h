#pragma once

#include "widgets/LinkOpener.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QTest>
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
// so a test can fill and close it. The test fails, instead of hanging, when no modal window
// appears within `timeoutMs`, or when the window is still open `timeoutMs` after the action (a
// failed check inside the action left it open): the window is then closed. With `objectName`,
// only a modal window of that name counts (one opened from another modal window).
inline void whenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 3000,
                           const QString& objectName = QString())
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs, objectName] {
        QWidget* modal = QApplication::activeModalWidget();
        *waited += 10;
        if (modal && modal->isVisible() && (objectName.isEmpty() || modal->objectName() == objectName)) {
            timer->stop();
            timer->deleteLater();
            QPointer<QWidget> shown = modal;
            QTimer::singleShot(timeoutMs, [shown] {
                if (!shown || !shown->isVisible() || QApplication::activeModalWidget() != shown)
                    return;
                QTest::qFail("the modal window was left open", __FILE__, __LINE__);
                if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
                    dialog->reject();
                else
                    shown->close();
            });
            action(modal);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            QTest::qFail("no modal window appeared", __FILE__, __LINE__);
        }
    });
    timer->start(10);
}

// Runs `action` on the next popup menu as soon as it is shown (a menu opened with exec()).
inline void whenMenuShown(std::function<void(QMenu*)> action, int timeoutMs = 3000)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs] {
        *waited += 10;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && menu->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(menu);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            QTest::qFail("no menu appeared", __FILE__, __LINE__);
        }
    });
    timer->start(10);
}
