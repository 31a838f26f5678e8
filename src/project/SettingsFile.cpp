/*
 * Reads and writes the program's XML settings file into and out of ProgramState. readSettingsFile
 * first resets the state to defaults, then applySettings copies each value found, with a fallback
 * for each missing one. An unreadable file is moved aside, and its new place is remembered in
 * settingsKeptAs. settingsFileContent writes the state back in the same groups, and saveSettings
 * stores it, keeping an engine ID already on disk and using replaceUnreadableFile while a
 * kept-aside file exists. keptSnmpEngineId makes and saves an engine ID on first use.
 */
#include "project/SettingsFile.h"

#include "common/ErrorWording.h"
#include "common/FileSaving.h"
#include "common/XmlElement.h"
#include "common/XmlOutput.h"
#include "project/ProgramState.h"
#include "project/Projects.h"
#include "project/SnmpEngineId.h"

#include <QDir>

namespace kalidor {

namespace {

// Element names of the settings file: the root, then groups each holding named value elements;
// reading and writing both use these names, so renaming one leaves values in existing files
// unread.
const QString Root = QStringLiteral("Conf_Settings");
const QString ProjectGroup = QStringLiteral("lastproj");
const QString ProjectName = QStringLiteral("projectname");
const QString AddressGroup = QStringLiteral("lastipadd");
const QString Address = QStringLiteral("ipaddress");
const QString LanguageGroup = QStringLiteral("lastlang");
const QString Language = QStringLiteral("language");
const QString FlagGroup = QStringLiteral("lastinternet");
const QString EnableInternet = QStringLiteral("enable_internet");
const QString EnableUpdate = QStringLiteral("enable_update");
const QString JumpField = QStringLiteral("enable_jump_field_tables");
const QString AutoSize = QStringLiteral("Double_Click_Auto_Size");

const QString SnmpGroup = QStringLiteral("snmp");
const QString EngineId = QStringLiteral("engineid");

const QString WindowGroup = QStringLiteral("windows");
const QString RecentGroup = QStringLiteral("recent");
const QString RecentProject = QStringLiteral("project");

const QString FlagSet = QStringLiteral("1");
const QString FlagClear = QStringLiteral("0");

// Looks up the element name inside group; a missing group or element, or a plainText with no
// value, yields fallback.
QString valueOf(const XmlElement& root, const QString& group, const QString& name, const QString& fallback)
{
    const XmlElement* groupElement = root.child(group);
    const XmlElement* valueElement = groupElement ? groupElement->child(name) : nullptr;
    if (!valueElement)
        return fallback;
    return valueElement->plainText().value_or(fallback);
}

// A flag is on only when its text is exactly 1; other text such as true, or a missing element,
// reads as off.
bool flagOf(const XmlElement& root, const QString& name)
{
    return valueOf(root, FlagGroup, name, FlagClear) == FlagSet;
}

// "x y width height" of a window that can be placed: a place or a size far off any screen (and
// QRect's own arithmetic, which overflows near the ends of int) is left out.
std::optional<QRect> windowGeometryOf(const QString& text)
{
    constexpr int Limit = 100000;
    // Repeated blanks are allowed since empty parts are skipped, but exactly four numbers are
    // needed, so "10 20 300" is refused.
    const QStringList numbers = text.split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers.at(i).toInt(&ok);
        // x and y must lie in -100000..100000 and width and height in 1..100000, so "10 20 0 300"
        // is refused for its zero width while "-5 0 640 480" is kept.
        if (!ok || values[i] < (i < 2 ? -Limit : 1) || values[i] > Limit)
            return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

// Hexadecimal digits of 5 to 32 bytes; anything else is left out (and a new ID made when needed).
QByteArray engineIdOf(const XmlElement& root)
{
    const QByteArray text = valueOf(root, SnmpGroup, EngineId, QString()).toLatin1();
    const QByteArray id = QByteArray::fromHex(text);
    // fromHex skips characters that are not hex digits, so the ID is encoded again and compared
    // with the text regardless of case; "0a1B" matches "0A1B", while "0a-1b" does not and gives an
    // empty ID.
    return id.toHex().toUpper() == text.toUpper() && isSnmpEngineId(id) ? id : QByteArray();
}

// Clears the values the settings file can hold, so missing or unreadable values fall back;
// recentProjects and windowGeometries are reset only in applySettings.
void setDefaults(ProgramState& state)
{
    state.projectName.clear();
    state.projectFolder.clear();
    state.lastDeviceAddress = DefaultIpAddress;
    state.languageName = DefaultLanguageName;
    state.internetEnabled = false;
    state.updateCheckAllowed = false;
    state.enterJumpEnabled = false;
    state.doubleClickAutoSize = false;
    state.snmpEngineId.clear();
}

} // namespace

QString readSettingsFile(ProgramState& state, const QString& path)
{
    // Defaults come first, so a missing file leaves them and applySettings only overrides what it
    // finds.
    setDefaults(state);
    state.settingsKeptAs.clear();
    const Result<std::optional<XmlElement>> document = readOptionalXmlFile(path);
    if (!document) {
        // The file is kept under a new name before the defaults are saved over it at close.
        const Result<QString> kept = keepAside(path);
        // Only a successful move is recorded, and saveSettings goes through replaceUnreadableFile
        // only then; otherwise the next save simply writes over path.
        if (kept)
            state.settingsKeptAs = kept.value();
        // The returned text is the message to show: the read error, then where the file went or
        // that it will be overwritten. An empty return means there is nothing to show.
        return QStringLiteral("%1\nThe settings start from their defaults. %2")
            .arg(document.error(),
                 kept
                     ? QStringLiteral("The unreadable file was kept as\n%1").arg(QDir::toNativeSeparators(kept.value()))
                     : QStringLiteral("The unreadable file could not be moved aside and will be replaced at close."));
    }
    // An absent file leaves the defaults in place and returns no message.
    if (document.value())
        applySettings(state, *document.value());
    return QString();
}

void applySettings(ProgramState& state, const XmlElement& root)
{
    // An absent project name gives an empty one; this name is taken as stored, unlike recent
    // projects, which must pass isProjectName.
    state.projectName = valueOf(root, ProjectGroup, ProjectName, QString());
    state.lastDeviceAddress = valueOf(root, AddressGroup, Address, DefaultIpAddress);
    state.languageName = valueOf(root, LanguageGroup, Language, DefaultLanguageName);
    state.internetEnabled = flagOf(root, EnableInternet);
    state.updateCheckAllowed = flagOf(root, EnableUpdate);
    state.enterJumpEnabled = flagOf(root, JumpField);
    state.doubleClickAutoSize = flagOf(root, AutoSize);
    // An ID that is not valid hex of an allowed length reads as empty, so keptSnmpEngineId makes a
    // new one when asked.
    state.snmpEngineId = engineIdOf(root);
    state.recentProjects.clear();
    // Drops children that are not project elements, names New Configuration would refuse,
    // duplicates, and any name beyond the eighth, keeping file order; with nine valid names, the
    // ninth is left out.
    if (const XmlElement* recent = root.child(RecentGroup)) {
        for (const XmlElement& project : recent->children) {
            const QString name = project.plainText().value_or(QString());
            // Only names New Configuration would make, as for the last project.
            if (project.name == RecentProject && isProjectName(name) && !state.recentProjects.contains(name) &&
                state.recentProjects.size() < MaxRecentProjects)
                state.recentProjects.append(name);
        }
    }
    // Each child's element name is the dialog's object name; an entry whose text fails
    // windowGeometryOf is skipped, and a later element of the same name overwrites an earlier one.
    state.windowGeometries.clear();
    if (const XmlElement* windows = root.child(WindowGroup)) {
        for (const XmlElement& window : windows->children) {
            if (const std::optional<QRect> geometry = windowGeometryOf(window.plainText().value_or(QString())))
                state.windowGeometries.insert(window.name, *geometry);
        }
    }
}

QByteArray settingsFileContent(const ProgramState& state)
{
    return buildXml([&](QXmlStreamWriter& xml) {
        // Writes one group element holding a text element for each name and value pair.
        const auto group = [&](const QString& groupName, std::initializer_list<std::pair<QString, QString>> values) {
            xml.writeStartElement(groupName);
            for (const auto& [name, text] : values)
                writeTextElement(xml, name, text);
            xml.writeEndElement();
        };
        const auto flag = [](bool set) { return set ? FlagSet : FlagClear; };

        xml.writeStartElement(Root);
        group(ProjectGroup, {{ProjectName, state.projectName}});
        group(AddressGroup, {{Address, state.lastDeviceAddress}});
        group(LanguageGroup, {{Language, state.languageName}});
        group(FlagGroup, {{EnableInternet, flag(state.internetEnabled)},
                          {EnableUpdate, flag(state.updateCheckAllowed)},
                          {JumpField, flag(state.enterJumpEnabled)},
                          {AutoSize, flag(state.doubleClickAutoSize)}});
        // Only when there is something to keep: the file is otherwise as it always was.
        if (!state.snmpEngineId.isEmpty())
            group(SnmpGroup, {{EngineId, QString::fromLatin1(state.snmpEngineId.toHex().toUpper())}});
        // Recent projects are written newest first, the order in which applySettings reads them
        // back.
        if (!state.recentProjects.isEmpty()) {
            xml.writeStartElement(RecentGroup);
            for (const QString& name : state.recentProjects)
                writeTextElement(xml, RecentProject, name);
            xml.writeEndElement();
        }
        // QMap iterates by key, so dialogs are written in sorted object-name order, each as "x y
        // width height", e.g. "10 20 640 480", which windowGeometryOf parses back.
        if (!state.windowGeometries.isEmpty()) {
            xml.writeStartElement(WindowGroup);
            for (auto window = state.windowGeometries.cbegin(); window != state.windowGeometries.cend(); ++window) {
                const QRect& r = window.value();
                writeTextElement(xml, window.key(),
                                 QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

Status saveSettings(ProgramState& state)
{
    // kalidor-cli may have made the engine ID while this program ran without one: it stays.
    ProgramState keeping = state;
    // Only the copy takes the ID read back from disk; state.snmpEngineId stays empty, and an
    // unreadable or absent file gives no ID.
    if (state.snmpEngineId.isEmpty()) {
        const Result<std::optional<XmlElement>> document = readOptionalXmlFile(state.settingsFile());
        keeping.snmpEngineId = document && document.value() ? engineIdOf(*document.value()) : QByteArray();
    }
    const QString path = state.settingsFile();
    const QByteArray content = settingsFileContent(keeping);
    const auto write = [&] { return saveReadableFile(path, content); };
    if (state.settingsKeptAs.isEmpty())
        return write();
    // Until a new file is written, the unreadable one kept at the start is the only settings file:
    // a failed save puts it back, and the next save moves it to the same place again.
    const UnreadableReplacement replaced = replaceUnreadableFile(path, write, state.settingsKeptAs);
    // Success means the new file is in place, so the kept-aside file is no longer needed for
    // restoring and settingsKeptAs is cleared.
    if (replaced.status) {
        state.settingsKeptAs.clear();
        return replaced.status;
    }
    // On failure the message adds what became of the old file: back in place, kept under keptAs,
    // or nothing more when neither applies.
    if (replaced.putBack)
        return Status::failure(replaced.status.error() + u'\n' + errorText(ErrorText::SettingsBackInPlace));
    if (!replaced.keptAs.isEmpty())
        return Status::failure(replaced.status.error() + u'\n' + errorText(ErrorText::SettingsKeptAs) + u'\n' +
                               QDir::toNativeSeparators(replaced.keptAs));
    return replaced.status;
}

// Returns the engine ID, making and saving one the first time; the new ID stays in state only when
// the save succeeds, so a failed save leads to a different ID on the next call.
Result<QByteArray> keptSnmpEngineId(ProgramState& state)
{
    if (!state.snmpEngineId.isEmpty())
        return Result<QByteArray>::success(state.snmpEngineId);
    state.snmpEngineId = newSnmpEngineId();
    if (const Status saved = saveSettings(state); !saved) {
        state.snmpEngineId.clear();
        return Result<QByteArray>::failure(saved.error());
    }
    return Result<QByteArray>::success(state.snmpEngineId);
}

} // namespace kalidor
