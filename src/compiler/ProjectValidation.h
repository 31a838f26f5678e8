#pragma once

#include "common/ValidationFailure.h"
#include "compiler/ProjectDocuments.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"

#include <QList>
#include <QString>

#include <optional>

namespace kalidor {

// How one project file fared: it could not be read (readError), or its first validation failure,
// or neither.
struct FileCheck {
    QString fileName; // ParGen.xml, SNMP_Manager.xml, ...
    QString path;
    QString readError;
    std::optional<ValidationFailure> failure;
    QString where; // the attribute or element the failure is in, when it names one

    bool passed() const { return readError.isEmpty() && !failure; }
    // "MESSAGE (column Position)", or the message alone when no column or element is named.
    QString failureText() const;
};

// Validates the four files of a project with the dialogs' own rules, on every row the compiler
// puts into the image (all rows of a file, not only those a dialog would save). `kalidor-cli
// check` reports these; the compiler refuses a project that fails any of them.
QList<FileCheck> validateProject(const ProjectFiles& files, const TextTable& texts);
// The same on files parsed already (a compilation parses each file once).
QList<FileCheck> validateDocuments(const ProjectFiles& files, const ProjectDocuments& documents,
                                   const TextTable& texts);

} // namespace kalidor
