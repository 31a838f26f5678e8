/*
 * Parses the four project files in a fixed order (ParGen, SNMP manager, CAN receive, CAN send),
 * each path paired with the slot it fills. The first read or parse failure returns its error and
 * leaves the later files unread.
 */
#include "compiler/ProjectDocuments.h"

namespace kalidor {

Result<ProjectDocuments> readProjectDocuments(const ProjectFiles& files)
{
    ProjectDocuments documents;
    const std::pair<const QString*, std::optional<XmlElement>*> parts[] = {
        {&files.parGen, &documents.parGen},
        {&files.snmpManager, &documents.snmpManager},
        {&files.canReceive, &documents.canReceive},
        {&files.canSend, &documents.canSend},
    };
    for (const auto& [path, document] : parts) {
        Result<std::optional<XmlElement>> read = readOptionalXmlFile(*path);
        if (!read)
            return Result<ProjectDocuments>::failure(read.error());
        *document = std::move(read.value());
    }
    return Result<ProjectDocuments>::success(std::move(documents));
}

} // namespace kalidor
