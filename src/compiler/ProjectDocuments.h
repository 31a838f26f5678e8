#pragma once

#include "common/Result.h"
#include "common/XmlElement.h"
#include "project/ProjectFiles.h"

#include <optional>

namespace kalidor {

// The four files of a project, each parsed once for a compilation; nullopt for a file that is not
// there.
struct ProjectDocuments {
    std::optional<XmlElement> parGen;
    std::optional<XmlElement> snmpManager;
    std::optional<XmlElement> canReceive;
    std::optional<XmlElement> canSend;
};

// Reads and parses the four files; the first that cannot be read or parsed stops it, named.
Result<ProjectDocuments> readProjectDocuments(const ProjectFiles& files);

} // namespace kalidor
