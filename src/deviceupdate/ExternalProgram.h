#pragma once

#include <QString>

namespace kalidor {

// How long Update Device waits for the external updater before it lets it run on its own.
constexpr int StartProgramLimitMs = 150000;

struct ProgramRun {
    enum class Outcome {
        NotStarted,  // the program could not be started (missing, not executable)
        Ended,       // it ended within the limit
        StillRunning // the limit passed; it goes on running on its own
    };
    Outcome outcome = Outcome::NotStarted;
    qint64 processId = 0;
};

// Starts `program` with the parameter string `parameters` (split as a command line would be),
// its window hidden when `hidden` is set, and waits until it ends or `limitMs` pass. The wait
// runs the event loop, so windows keep painting; the caller keeps the user's input away (a modal
// busy indicator). A program still running at the limit is left running, never killed.
ProgramRun startProgramAndWait(const QString& program, const QString& parameters, bool hidden, int limitMs);

} // namespace kalidor
