#pragma once

#include <QString>

namespace kalidor {

// Where the program keeps its data. A copy of the program in a folder of its own ("portable": the
// build tree, a copied folder) keeps MASTER, PROJECTS, LANGUAGE and Kalidor.xml beside its
// executable. An installed program (marked by kalidor.installed beside the executable, or whose
// folder cannot be written) keeps them in the user's data folder, and finds the language files it
// was shipped with under <prefix>/share/kalidor/LANGUAGE.
struct ProgramFolders {
    QString executableFolder;
    QString dataFolder;
    QString shippedLanguageFolder; // empty for a portable copy
    bool installed = false;
};

inline const QString InstalledMarker = QStringLiteral("kalidor.installed");

ProgramFolders locateProgramFolders(const QString& executableFolder);

// What `--version` prints: the program, its version and the data folder in use.
QString versionReport(const QString& programName, const ProgramFolders& folders);

} // namespace kalidor
