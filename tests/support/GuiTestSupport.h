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

// Looks every 10 ms for a shown window that `find` gives and runs `action` on it once; the test
// fails with `missing`, instead of hanging, when none appears within `timeoutMs`.
inline void whenFound(std::function<QWidget*()> find, std::function<void(QWidget*)> action, int timeoutMs,
                      const char* missing)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, find, action, timeoutMs, missing] {
        *waited += 10;
        QWidget* found = find();
        if (found && found->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(found);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            QTest::qFail(missing, __FILE__, __LINE__);
        }
    });
    timer->start(10);
}

// Runs `action` on the next modal window as soon as it is shown (a dialog opened with exec()),
// so a test can fill and close it. The test fails, instead of hanging, when no modal window
// appears within `timeoutMs`, or when the window is still open `timeoutMs` after the action (a
// failed check inside the action left it open): the window is then closed. With `objectName`,
// only a modal window of that name counts (one opened from another modal window).
inline void whenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 3000,
                           const QString& objectName = QString())
{
    whenFound(
        [objectName]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && (objectName.isEmpty() || modal->objectName() == objectName) ? modal : nullptr;
        },
        [action, timeoutMs](QWidget* modal) {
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
        },
        timeoutMs, "no modal window appeared");
}

// Runs `action` on the next popup menu as soon as it is shown (a menu opened with exec()).
inline void whenMenuShown(std::function<void(QMenu*)> action, int timeoutMs = 3000)
{
    whenFound([] { return static_cast<QWidget*>(qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
              [action](QWidget* menu) { action(static_cast<QMenu*>(menu)); }, timeoutMs, "no menu appeared");
}
