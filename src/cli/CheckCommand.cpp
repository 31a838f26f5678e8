#include "cli/Commands.h"

#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "compiler/ConfigurationCompiler.h"
#include "params/CommValidation.h"
#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValidation.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace kalidor {

namespace {

// Reads one file as its dialog would and validates it; the result's failure is what the dialog
// would show on OK.
using FileCheck = std::function<Result<std::optional<ValidationFailure>>()>;

template <typename Read, typename Validate> FileCheck checkOf(Read read, Validate validate)
{
    return [read, validate]() -> Result<std::optional<ValidationFailure>> {
        const auto loaded = read();
        if (!loaded)
            return Result<std::optional<ValidationFailure>>::failure(loaded.error());
        return Result<std::optional<ValidationFailure>>::success(validate(loaded.value()));
    };
}

} // namespace

CliOutcome runCheck(const QStringList& arguments)
{
    if (arguments.size() != 1 || arguments.first().startsWith(u'-'))
        return usageError(QStringLiteral("check needs exactly one project folder"));
    const QString projectFolder = arguments.first();
    if (!QFileInfo(projectFolder).isDir())
        return {CliExit::Error, QString(),
                QStringLiteral("kalidor-cli: no project folder at %1\n").arg(QDir::toNativeSeparators(projectFolder))};

    const TextTable texts; // the built-in English texts
    const ProjectFiles files = ProjectFiles::inFolder(projectFolder);
    const std::pair<QString, FileCheck> checks[] = {
        {FileNames::ParGen, checkOf([&] { return readCommParamsFile(files.parGen); },
                                    [&](const CommParams& params) { return validateCommParams(params, texts); })},
        {FileNames::SnmpManager, checkOf([&] { return readRuleFile(files.snmpManager, snmpRulesLayout()); },
                                         [&](const QList<RuleRow>& rows) { return validateSnmpRules(rows, texts); })},
        {FileNames::CanReceiveFrames,
         checkOf([&] { return readRuleFile(files.canReceive, receiveFramesLayout()); },
                 [&](const QList<RuleRow>& rows) { return validateCanFrames(rows, CanDirection::Receive, texts); })},
        {FileNames::CanSendFrames,
         checkOf([&] { return readRuleFile(files.canSend, sendFramesLayout()); },
                 [&](const QList<RuleRow>& rows) { return validateCanFrames(rows, CanDirection::Send, texts); })},
    };

    CliOutcome outcome;
    for (const auto& [fileName, check] : checks) {
        const Result<std::optional<ValidationFailure>> result = check();
        if (!result) {
            outcome.errors += QStringLiteral("kalidor-cli: %1\n").arg(result.error());
            outcome.exitCode = CliExit::Error;
        } else if (result.value()) {
            outcome.output += QStringLiteral("%1: %2\n").arg(fileName, result.value()->message);
            outcome.exitCode = std::max(outcome.exitCode, CliExit::Failed);
        }
    }
    return outcome;
}

} // namespace kalidor
