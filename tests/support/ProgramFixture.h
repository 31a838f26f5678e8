/*
 * Gives a test a started program: the temporary folder exists empty before the constructor body
 * runs, the optional callback fills it, kalidor::startUp reads it into the state, and only then is
 * the main window built over that state, the scripted boxes and the link recorder.
 */
#pragma once

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "project/ProgramState.h"

#include "GuiTestSupport.h"
#include "ScriptedMessageBoxes.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A program folder in a temporary directory, started up, with its main window.
struct Program {
    explicit Program(const std::function<void(const QTemporaryDir&)>& prepare = {})
    {
        if (prepare)
            prepare(folder);
        kalidor::startUp(state, folder.path());
        window = std::make_unique<kalidor::MainWindow>(state, boxes, links);
    }

    QString labelText(const char* name) const
    {
        const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label yields a marker naming it, so a comparison fails showing that name
        // instead of dereferencing null.
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QString path(const QString& relative) const { return folder.filePath(relative); }

    QTemporaryDir folder;
    kalidor::ProgramState state;
    ScriptedMessageBoxes boxes;
    RecordingLinkOpener links;
    // Declared last, so it is destroyed first, before the state, boxes and recorder it was given.
    std::unique_ptr<kalidor::MainWindow> window;
};
