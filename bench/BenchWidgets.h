// What the window benchmarks share: message boxes and links that never wait, a paint watch, and
// a program state with a project open.
#pragma once

#include "project/ProgramState.h"
#include "widgets/LinkOpener.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace kalidor::bench {

// Answers nothing and shows nothing: a benchmark must never wait for a box.
class SilentBoxes : public MessageBoxes {
public:
    void error(QWidget*, const QString&) override { ++shown; }
    void warning(QWidget*, const QString&) override { ++shown; }
    void information(QWidget*, const QString&) override { ++shown; }
    bool question(QWidget*, const QString&) override { return ++shown, true; }
    bool warningQuestion(QWidget*, const QString&) override { return ++shown, true; }
    QString chooseFileToOpen(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFileToSave(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int shown = 0;
};

class NoLinks : public LinkOpener {
public:
    void open(const QUrl&) override {}
};

// Processes events until `widget` was painted once.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    void waitForPaint()
    {
        m_painted = false;
        while (!m_painted)
            QApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

inline ProgramState projectState(const QString& projectFolder)
{
    ProgramState state;
    state.projectFolder = projectFolder;
    state.setProjectFiles();
    return state;
}

// Runs the benchmarks of a window program on the offscreen platform.
inline int runWindowBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says on every window that it keeps no size hints; nothing else is lost.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && !message.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kalidor::bench
