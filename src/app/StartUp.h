#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

struct ProgramFolders;
struct ProgramState;

// Brings the program state up for a program kept in `programFolder`: creates the MASTER,
// PROJECTS and LANGUAGE folders when missing, reads Kalidor.xml, loads the language and
// reopens the last project when its folder still exists.
// Returns what the user should be told (a settings file that could not be read), or nothing.
QStringList startUp(ProgramState& state, const QString& programFolder);
// The same for the folders an installed or portable program uses.
QStringList startUp(ProgramState& state, const ProgramFolders& folders);

// Whether the periodic update check runs: only while internet access and the check are allowed.
bool updateCheckEnabled(const ProgramState& state);

// The two lines of the main window's active-configuration box, in the current language.
struct ActiveConfigurationText {
    QString firstLine;
    QString secondLine;
};
ActiveConfigurationText activeConfigurationText(const ProgramState& state);

} // namespace kalidor
