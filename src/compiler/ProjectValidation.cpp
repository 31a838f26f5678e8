/*
 * Checks the four project files and reports one FileCheck for each, in the order ParGen, SNMP
 * manager, CAN receive, CAN send. validateDocuments runs the communication check and the three
 * rule-table checks on documents already parsed. Each check keeps the first failure and, where
 * that failure names a field or a column, the element or attribute it belongs to. validateProject
 * parses the files itself, so a file that cannot be read does not stop the others from being
 * checked.
 */
#include "compiler/ProjectValidation.h"

#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "comm/CommParamsFile.h"
#include "comm/CommValidation.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValidation.h"

namespace kalidor {

namespace {

// The element of ParGen.xml behind a field number of the communication validation.
QString commFieldElement(int field)
{
    // Field numbers run in consecutive blocks (address, mask, gateway), each indexing its own
    // element list; field CommField::Mask + 2, for example, gives ParGenElement::Mask[2]. Any
    // other field that is not the station name gives an empty name, and failureText then shows the
    // message alone.
    if (field >= CommField::Address && field < CommField::Mask)
        return ParGenElement::Address[std::size_t(field - CommField::Address)];
    if (field >= CommField::Mask && field < CommField::Gateway)
        return ParGenElement::Mask[std::size_t(field - CommField::Mask)];
    if (field >= CommField::Gateway && field < CommField::Count)
        return ParGenElement::Gateway[std::size_t(field - CommField::Gateway)];
    if (field == CommField::StationName)
        return ParGenElement::StationName;
    return QString();
}

FileCheck checkCommParams(const QString& path, const std::optional<XmlElement>& document, const TextTable& texts)
{
    FileCheck check{FileNames::ParGen, path, {}, {}, {}};
    check.failure = validateCommParams(commParamsOf(document), texts);
    if (check.failure)
        check.where = commFieldElement(check.failure->field);
    return check;
}

template <typename Validate>
FileCheck checkRuleFile(const QString& fileName, const QString& path, const std::optional<XmlElement>& document,
                        const RuleFileLayout& layout, Validate validate)
{
    FileCheck check{fileName, path, {}, {}, {}};
    check.failure = validate(ruleRowsOf(document, layout));
    // A column of zero or less names no attribute, so where stays empty.
    if (check.failure && check.failure->column > 0)
        check.where = layout.attribute(check.failure->column);
    return check;
}

// A file that could not be read or parsed, as its check.
FileCheck unreadable(const QString& fileName, const QString& path, const QString& error)
{
    return FileCheck{fileName, path, error, {}, {}};
}

} // namespace

QString FileCheck::failureText() const
{
    if (!failure)
        return QString();
    if (where.isEmpty())
        return failure->message;
    // A failure with a row number lies in a table cell and is labelled a column, otherwise an
    // element: message M on row 3 in attribute Position reads "M (column Position)".
    const bool isRow = failure->row > 0;
    return QStringLiteral("%1 (%2 %3)")
        .arg(failure->message, isRow ? QStringLiteral("column") : QStringLiteral("element"), where);
}

QList<FileCheck> validateDocuments(const ProjectFiles& files, const ProjectDocuments& documents, const TextTable& texts)
{
    return {
        checkCommParams(files.parGen, documents.parGen, texts),
        checkRuleFile(FileNames::SnmpManager, files.snmpManager, documents.snmpManager, snmpRulesLayout(),
                      [&](const QList<RuleRow>& rows) {
                          // The room is counted from the attributes as stored, missing ones included.
                          const auto stored = [&](qsizetype index, int column) {
                              // The index is taken as the row's position among the children of the
                              // SNMP document. The text comes from that element itself rather than
                              // from the row the validation was given.
                              return RowAttributes(documents.snmpManager->children.at(std::size_t(index)),
                                                   snmpRulesLayout())
                                  .text(column);
                          };
                          return validateSnmpRules(rows, texts, RowSource::File, stored);
                      }),
        checkRuleFile(FileNames::CanReceiveFrames, files.canReceive, documents.canReceive, receiveFramesLayout(),
                      [&](const QList<RuleRow>& rows) {
                          return validateCanFrames(rows, CanDirection::Receive, texts, RowSource::File);
                      }),
        checkRuleFile(FileNames::CanSendFrames, files.canSend, documents.canSend, sendFramesLayout(),
                      [&](const QList<RuleRow>& rows) {
                          return validateCanFrames(rows, CanDirection::Send, texts, RowSource::File);
                      }),
    };
}

QList<FileCheck> validateProject(const ProjectFiles& files, const TextTable& texts)
{
    // Each file on its own: one that cannot be read does not keep the others from their check.
    const std::pair<QString, const QString*> names[] = {{FileNames::ParGen, &files.parGen},
                                                        {FileNames::SnmpManager, &files.snmpManager},
                                                        {FileNames::CanReceiveFrames, &files.canReceive},
                                                        {FileNames::CanSendFrames, &files.canSend}};
    ProjectDocuments documents;
    std::optional<XmlElement>* parsed[] = {&documents.parGen, &documents.snmpManager, &documents.canReceive,
                                           &documents.canSend};
    QStringList errors;
    for (int i = 0; i < 4; ++i) {
        Result<std::optional<XmlElement>> read = readOptionalXmlFile(*names[i].second);
        // errors holds one entry per file, in the order of names and of the checks
        // validateDocuments returns; an empty entry marks a file that was read.
        errors.append(read ? QString() : read.error());
        // A failed read leaves its document nullopt, so validateDocuments first treats that file
        // as absent.
        if (read)
            *parsed[i] = std::move(read.value());
    }
    QList<FileCheck> checks = validateDocuments(files, documents, texts);
    for (int i = 0; i < 4; ++i) {
        // The check made on the absent document is replaced by the read error for that file.
        if (!errors.at(i).isEmpty())
            checks[i] = unreadable(names[i].first, *names[i].second, errors.at(i));
    }
    return checks;
}

} // namespace kalidor
