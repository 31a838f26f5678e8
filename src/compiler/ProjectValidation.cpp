#include "compiler/ProjectValidation.h"

#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "comm/CommValidation.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValidation.h"

namespace kalidor {

namespace {

// The element of ParGen.xml behind a field number of the communication validation.
QString commFieldElement(int field)
{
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

FileCheck checkCommParams(const QString& path, const TextTable& texts)
{
    FileCheck check{FileNames::ParGen, path, {}, {}, {}};
    const Result<CommParams> params = readCommParamsFile(path);
    if (!params) {
        check.readError = params.error();
        return check;
    }
    check.failure = validateCommParams(params.value(), texts);
    if (check.failure)
        check.where = commFieldElement(check.failure->field);
    return check;
}

template <typename Validate>
FileCheck checkRuleFile(const QString& fileName, const QString& path, const RuleFileLayout& layout, Validate validate)
{
    FileCheck check{fileName, path, {}, {}, {}};
    const Result<QList<RuleRow>> rows = readRuleFile(path, layout);
    if (!rows) {
        check.readError = rows.error();
        return check;
    }
    check.failure = validate(rows.value());
    if (check.failure && check.failure->column > 0)
        check.where = layout.attribute(check.failure->column);
    return check;
}

} // namespace

QString FileCheck::failureText() const
{
    if (!failure)
        return QString();
    if (where.isEmpty())
        return failure->message;
    const bool isRow = failure->row > 0;
    return QStringLiteral("%1 (%2 %3)")
        .arg(failure->message, isRow ? QStringLiteral("column") : QStringLiteral("element"), where);
}

QList<FileCheck> validateProject(const ProjectFiles& files, const TextTable& texts)
{
    return {
        checkCommParams(files.parGen, texts),
        checkRuleFile(FileNames::SnmpManager, files.snmpManager, snmpRulesLayout(),
                      [&](const QList<RuleRow>& rows) { return validateSnmpRules(rows, texts, RowSource::File); }),
        checkRuleFile(FileNames::CanReceiveFrames, files.canReceive, receiveFramesLayout(),
                      [&](const QList<RuleRow>& rows) {
                          return validateCanFrames(rows, CanDirection::Receive, texts, RowSource::File);
                      }),
        checkRuleFile(FileNames::CanSendFrames, files.canSend, sendFramesLayout(),
                      [&](const QList<RuleRow>& rows) {
                          return validateCanFrames(rows, CanDirection::Send, texts, RowSource::File);
                      }),
    };
}

} // namespace kalidor
