/*
 * Front end of the command-line program. runCli hands the arguments to dispatch, which matches the
 * first word against the command names and passes the rest to that command's run function; runCli
 * then makes control characters in both output streams visible. The helpers here give the commands
 * a shared parser (readCommandLine, with readOperandAndJson and readTableArguments built on it)
 * and shared outcomes. A usage error adds the full usage text, and other errors carry a
 * "kalidor-cli:" prefix. Each outcome holds an exit code, the standard output text and the
 * standard error text.
 */
#include "cli/Cli.h"

#include "cli/Commands.h"

#include "app/ProgramFolders.h"
#include "common/ControlEscapes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalidor {

namespace {

// Printed on help, on an empty command line (there as an error) and after every usage error.
const QString Usage =
    QStringLiteral("Usage: kalidor-cli COMMAND [ARGUMENTS]\n"
                   "\n"
                   "Works on Kalidor projects without the graphical program.\n"
                   "\n"
                   "Commands:\n"
                   "  compile PROJECT_FOLDER [--output FILE]\n"
                   "      Validate the project as check does, compile it into its configuration image, as\n"
                   "      Update Device does, and write PROJECT_FOLDER/bin/bank.bin (or FILE; - for standard\n"
                   "      output). Only a regular file is replaced, never a link, a device or a FIFO.\n"
                   "      Exit 0 on success, 2 on failure.\n"
                   "  check PROJECT_FOLDER\n"
                   "      Validate ParGen.xml, SNMP_Manager.xml, CAN_Rec_Frames.xml and CAN_Send_Frames.xml as\n"
                   "      their dialogs do, every row the image would hold, printing one line\n"
                   "      FILE: MESSAGE per file that fails. Exit 0 when all pass, 1 when one fails, 2 when\n"
                   "      a file cannot be read.\n"
                   "  map PROJECT_FOLDER [--json]\n"
                   "      Show who writes and who reads each position of the device's data array (received\n"
                   "      frames and Get rules write, sent frames, Set and Trap rules read) and the findings:\n"
                   "      conflicts (two writers), unfed reads, values past the last position.\n"
                   "      Exit 0 without conflicts, 1 with one or more, 2 when a file cannot be read.\n"
                   "  export PROJECT_FOLDER snmp|receive|send [--output FILE]\n"
                   "      Write the rows of SNMP_Manager.xml, CAN_Rec_Frames.xml or CAN_Send_Frames.xml as a\n"
                   "      CSV file for a spreadsheet (UTF-8, a first line of the XML attribute names) to\n"
                   "      standard output or FILE. Exit 0 on success, 2 when a file cannot be read or written.\n"
                   "  import PROJECT_FOLDER snmp|receive|send CSV_FILE\n"
                   "      Replace the table's file with the rows of a CSV file (comma, semicolon or tab\n"
                   "      separated; columns named by their XML attribute names, in any order) once they\n"
                   "      pass the dialog's validation; nothing is written otherwise. Exit 0 on success, 1\n"
                   "      when the CSV file is refused (the line and column are named), 2 when a file cannot\n"
                   "      be read or written.\n"
                   "  dump IMAGE_FILE [--json]\n"
                   "      Decode a configuration image: general block, checksum, SNMP rules, CAN frames.\n"
                   "  ping ADDRESS\n"
                   "      Test with ICMP echo that a device answers, as Update Device does (two replies,\n"
                   "      400 ms per attempt, 5 s at most). Exit 0 when it answers, 1 when it stays\n"
                   "      silent, 2 when the address cannot be resolved or no echo can be sent.\n"
                   "  probe PROJECT_FOLDER --row N [--port P] [--value V] [--inform] [--yes] [--json]\n"
                   "      Try SNMP rule N of SNMP_Manager.xml on its agent, with the rule's version,\n"
                   "      community or v3 user, security level, protocols and pass phrases (UDP port 161,\n"
                   "      162 for a trap, or P): the object's type and value and whether the rule's Type\n"
                   "      and Number_Bytes fit it, or the failure. A Set rule reads the object, and with\n"
                   "      --yes writes V (or the value it holds); a Trap rule sends a test trap with --yes\n"
                   "      only (--inform: an inform, answered by the receiver; versions 2c and 3). A value\n"
                   "      must fit the rule's Type and Number_Bytes. Version-3 traps go out from the engine\n"
                   "      ID kept in Kalidor.xml. Pass phrases and communities are never printed (--json\n"
                   "      shows ***); --json gives a verdict and a reason code.\n"
                   "      Exit 0 when the agent answered as the rule expects, 1 when it answered\n"
                   "      otherwise, 2 when it could not be reached.\n"
                   "  texts --template\n"
                   "      Print a language file holding every built-in English text with its index: the\n"
                   "      start of a translation (save it as LANGUAGE/<Language>.lng, UTF-8).\n"
                   "  texts --check FILE\n"
                   "      Report the lines of a language file that the program would ignore or misread.\n"
                   "      Exit 0 when there are none, 1 otherwise.\n"
                   "\n"
                   "Options:\n"
                   "  --           End of the options: what follows is a file or folder name.\n"
                   "  -h, --help   Show this help and exit.\n"
                   "  --version    Show the version and the data folder in use, and exit.\n");

} // namespace

CliOutcome usageError(const QString& message)
{
    // Exit code Error and nothing on standard output; standard error gets the message, a blank
    // line, then the usage.
    return {CliExit::Error, QString(), QStringLiteral("kalidor-cli: %1\n\n").arg(message) + Usage};
}

CommandLine readCommandLine(const QString& command, const QStringList& arguments, const QStringList& operandNames,
                            const QStringList& valueOptions, const QStringList& flagOptions)
{
    CommandLine read;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" is never an option, so it can be an operand or a value. After "--" no
        // argument is an option.
        const bool option = !optionsEnded && argument.startsWith(u'-') && argument != QLatin1String("-");
        if (option && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (option && flagOptions.contains(argument)) {
            read.flags.append(argument);
        } else if (option && valueOptions.contains(argument)) {
            // A value option takes the next argument as its value even when that starts with "-".
            // As the last argument, the option is a usage error.
            if (++i == arguments.size()) {
                read.usage = usageError(QStringLiteral("%1 needs a value").arg(argument));
                return read;
            }
            read.values.insert(argument, arguments.at(i));
        } else if (!option && read.operands.size() < operandNames.size()) {
            read.operands.append(argument);
        } else {
            // Reached by an unknown option, or by an operand beyond the count of operandNames.
            read.usage = usageError(QStringLiteral("%1: unexpected argument '%2'").arg(command, argument));
            return read;
        }
    }
    // A shortfall names the first operand not given. For example, export with the names {a project
    // folder, a table} and one operand reports "export needs a table (snmp, receive or send)".
    if (read.operands.size() < operandNames.size())
        read.usage = usageError(QStringLiteral("%1 needs %2").arg(command, operandNames.at(read.operands.size())));
    return read;
}

OperandArguments readOperandAndJson(const QString& command, const QStringList& arguments, const QString& missingOperand)
{
    const CommandLine read = readCommandLine(command, arguments, {missingOperand}, {}, {QStringLiteral("--json")});
    // value(0) gives an empty operand when it is missing; usage is then set by readCommandLine.
    return {read.operands.value(0), read.flags.contains(QLatin1String("--json")), read.usage};
}

CliOutcome noProjectFolder(const QString& projectFolder)
{
    // Native separators show the path the way the user's platform writes it.
    return {CliExit::Error, QString(),
            QStringLiteral("kalidor-cli: no project folder at %1\n").arg(QDir::toNativeSeparators(projectFolder))};
}

TableArguments readTableArguments(const QString& command, const QStringList& arguments, const QStringList& moreOperands,
                                  const QStringList& valueOptions)
{
    TableArguments read;
    // The folder and the table are always the first two operands; a command's further operands
    // follow them.
    read.line = readCommandLine(
        command, arguments,
        QStringList{QStringLiteral("a project folder"), QStringLiteral("a table (snmp, receive or send)")} +
            moreOperands,
        valueOptions);
    // The operands are read only after parsing succeeded, so at(0) and at(1) both exist.
    if (read.line.usage) {
        read.failure = read.line.usage;
        return read;
    }
    const QString& projectFolder = read.line.operands.at(0);
    const QString& name = read.line.operands.at(1);
    const std::optional<RuleTable> table = ruleTableNamed(name);
    // An unknown table is reported ahead of a missing project folder.
    if (!table)
        read.failure = usageError(QStringLiteral("unknown table '%1': snmp, receive or send").arg(name));
    else if (!QFileInfo(projectFolder).isDir())
        read.failure = noProjectFolder(projectFolder);
    read.table = table.value_or(RuleTable::Snmp);
    read.files = ProjectFiles::inFolder(projectFolder);
    return read;
}

CliOutcome commandError(const QString& message, int exitCode, const QString& earlier)
{
    // earlier is standard error text already gathered, and it is kept ahead of the new message.
    return {exitCode, QString(), earlier + QStringLiteral("kalidor-cli: %1\n").arg(message)};
}

QString rowsText(qsizetype count)
{
    // rowsText(1) is "1 row" and rowsText(3) is "3 rows".
    return count == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(count);
}

QString withVisibleControls(const QString& text)
{
    // Newline and tab are handed to escapedControls together with the text, since output needs
    // them for its lines and columns.
    return escapedControls(text, u"\n\t");
}

QString jsonOutput(const QJsonObject& object)
{
    // Qt writes C0 controls as \u escapes but DEL and C1 as they are; written as \u escapes too they
    // reach no terminal, and the text stays JSON (outside strings the document has none of them).
    const QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    QString escaped;
    escaped.reserve(json.size());
    for (const QChar c : json) {
        if (isControlCharacter(c) && c != u'\n')
            escaped += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

namespace {

CliOutcome dispatch(const QStringList& arguments)
{
    // With no command at all, the usage goes to standard error with exit Error.
    if (arguments.isEmpty())
        return {CliExit::Error, QString(), Usage};
    const QString& command = arguments.first();
    const QStringList rest = arguments.mid(1);
    // help, -h and --help are tested before any command name, and they print the usage on standard
    // output with exit Ok.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help"))
        return {CliExit::Ok, Usage, QString()};
    if (command == QLatin1String("--version"))
        return {
            CliExit::Ok,
            versionReport(QStringLiteral("kalidor-cli"), locateProgramFolders(QCoreApplication::applicationDirPath())),
            QString()};
    if (command == QLatin1String("compile"))
        return runCompile(rest);
    if (command == QLatin1String("check"))
        return runCheck(rest);
    if (command == QLatin1String("dump"))
        return runDump(rest);
    if (command == QLatin1String("export"))
        return runExport(rest);
    if (command == QLatin1String("import"))
        return runImport(rest);
    if (command == QLatin1String("map"))
        return runMap(rest);
    if (command == QLatin1String("ping"))
        return runPing(rest);
    if (command == QLatin1String("probe"))
        return runProbe(rest);
    if (command == QLatin1String("texts"))
        return runTexts(rest);
    // Any other first word gets a usage error naming it.
    return usageError(QStringLiteral("unknown command '%1'").arg(command));
}

} // namespace

CliOutcome runCli(const QStringList& arguments)
{
    // File names and texts from project files are echoed: an escape sequence in them must not
    // reach the terminal.
    CliOutcome outcome = dispatch(arguments);
    // Escaping runs after dispatch on whatever the command produced, so no command has to escape
    // the file names and texts it echoes.
    outcome.output = withVisibleControls(outcome.output);
    outcome.errors = withVisibleControls(outcome.errors);
    return outcome;
}

} // namespace kalidor
