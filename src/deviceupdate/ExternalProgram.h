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
    int exitCode = 0;     // when it Ended
    bool crashed = false; // when it Ended: by a signal or a crash, not by its own exit
    QString output;       // what it printed until it ended or the limit passed, at most MaxOutput
};

// The part of a program's output kept for the report; the rest is read and dropped.
constexpr qsizetype MaxProgramOutput = 64 * 1024;

// Starts `program` with the parameter string `parameters` (split as a command line would be),
// its window hidden when `hidden` is set, and waits until it ends or `limitMs` pass. The wait
// runs the event loop, so windows keep painting; the caller keeps the user's input away (a modal
// busy indicator). Its output is read as it comes (so a full pipe never stalls it) and kept for
// the report up to MaxProgramOutput. A program still running at the limit is left running, never
// killed.
ProgramRun startProgramAndWait(const QString& program, const QString& parameters, bool hidden, int limitMs);

} // namespace kalidor
