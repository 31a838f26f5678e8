#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>

namespace kalidor {

struct ProgramState;

// Creates the project `name` (a folder under PROJECTS holding an empty bin folder) and makes it
// the open project. A failure carries the message to show, in the current language: text 107 for
// an empty name or one of blanks alone, 106 when a folder of that name exists, 105 when the folder
// cannot be created, followed by 1130 (what a name may not hold) when it would leave PROJECTS.
// The name is taken as typed; a name that would leave the PROJECTS folder (a path separator, "."
// or "..") cannot be created.
Status createProject(ProgramState& state, const QString& name);

// Whether `name` is one New Configuration accepts: not blank, and one folder level inside PROJECTS
// (no path separator, not "." or "..").
bool isProjectName(const QString& name);

// The project folders under `projectsFolder`, hidden ones and files left out, by name.
QStringList existingProjects(const QString& projectsFolder);

// The index of the first entry equal to `snc` when both are compared in upper case, or -1.
int findProject(const QStringList& SL, const QString& snc);

// The open project's folder name as it stands on disk (which may differ in letter case from
// projectName), or an empty text while no project is open.
QString openProjectFolderName(const ProgramState& state);

// Makes `name` the open project, or closes the project when `name` is empty. An opened project
// goes to the front of the recent projects.
void openProject(ProgramState& state, const QString& name);

constexpr int MaxRecentProjects = 8;
// Puts `name` at the front of the recent projects, once, keeping at most MaxRecentProjects.
void rememberRecentProject(ProgramState& state, const QString& name);

} // namespace kalidor
