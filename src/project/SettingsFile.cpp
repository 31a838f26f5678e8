#include "project/SettingsFile.h"

#include "common/FileSaving.h"
#include "common/XmlElement.h"
#include "common/XmlOutput.h"
#include "project/ProgramState.h"
#include "project/Projects.h"

#include <QDir>

namespace kalidor {

namespace {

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

const QString WindowGroup = QStringLiteral("windows");
const QString RecentGroup = QStringLiteral("recent");
const QString RecentProject = QStringLiteral("project");

const QString FlagSet = QStringLiteral("1");
const QString FlagClear = QStringLiteral("0");

QString valueOf(const XmlElement& root, const QString& group, const QString& name, const QString& fallback)
{
    const XmlElement* groupElement = root.child(group);
    const XmlElement* valueElement = groupElement ? groupElement->child(name) : nullptr;
    if (!valueElement)
        return fallback;
    return valueElement->plainText().value_or(fallback);
}

bool flagOf(const XmlElement& root, const QString& name)
{
    return valueOf(root, FlagGroup, name, FlagClear) == FlagSet;
}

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
}

} // namespace

QString readSettingsFile(ProgramState& state, const QString& path)
{
    setDefaults(state);
    state.settingsKeptAs.clear();
    const Result<std::optional<XmlElement>> document = readOptionalXmlFile(path);
    if (!document) {
        // The file is kept under a new name before the defaults are saved over it at close.
        const Result<QString> kept = keepAside(path);
        if (kept)
            state.settingsKeptAs = kept.value();
        return QStringLiteral("%1\nThe settings start from their defaults. %2")
            .arg(document.error(),
                 kept
                     ? QStringLiteral("The unreadable file was kept as\n%1").arg(QDir::toNativeSeparators(kept.value()))
                     : QStringLiteral("The unreadable file could not be moved aside and will be replaced at close."));
    }
    if (!document.value())
        return QString();
    const XmlElement& root = *document.value();
    state.projectName = valueOf(root, ProjectGroup, ProjectName, QString());
    state.lastDeviceAddress = valueOf(root, AddressGroup, Address, DefaultIpAddress);
    state.languageName = valueOf(root, LanguageGroup, Language, DefaultLanguageName);
    state.internetEnabled = flagOf(root, EnableInternet);
    state.updateCheckAllowed = flagOf(root, EnableUpdate);
    state.enterJumpEnabled = flagOf(root, JumpField);
    state.doubleClickAutoSize = flagOf(root, AutoSize);
    state.recentProjects.clear();
    if (const XmlElement* recent = root.child(RecentGroup)) {
        for (const XmlElement& project : recent->children) {
            const QString name = project.plainText().value_or(QString());
            // Only names New Configuration would make, as for the last project.
            if (project.name == RecentProject && isProjectName(name) && !state.recentProjects.contains(name) &&
                state.recentProjects.size() < MaxRecentProjects)
                state.recentProjects.append(name);
        }
    }
    state.windowGeometries.clear();
    if (const XmlElement* windows = root.child(WindowGroup)) {
        for (const XmlElement& window : windows->children) {
            // "x y width height"; anything else is left out.
            const QStringList numbers = window.plainText().value_or(QString()).split(u' ', Qt::SkipEmptyParts);
            QList<int> values;
            for (const QString& number : numbers) {
                bool ok = false;
                values.append(number.toInt(&ok));
                if (!ok) {
                    values.clear();
                    break;
                }
            }
            if (values.size() == 4 && values[2] > 0 && values[3] > 0)
                state.windowGeometries.insert(window.name, QRect(values[0], values[1], values[2], values[3]));
        }
    }
    return QString();
}

QByteArray settingsFileContent(const ProgramState& state)
{
    return buildXml([&](QXmlStreamWriter& xml) {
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
        if (!state.recentProjects.isEmpty()) {
            xml.writeStartElement(RecentGroup);
            for (const QString& name : state.recentProjects)
                writeTextElement(xml, RecentProject, name);
            xml.writeEndElement();
        }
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
    const QString path = state.settingsFile();
    const QByteArray content = settingsFileContent(state);
    const auto write = [&] { return saveReadableFile(path, content); };
    if (state.settingsKeptAs.isEmpty())
        return write();
    // Until a new file is written, the unreadable one kept at the start is the only settings file:
    // a failed save puts it back, and the next save moves it to the same place again.
    const UnreadableReplacement replaced = replaceUnreadableFile(path, write, state.settingsKeptAs);
    if (replaced.status) {
        state.settingsKeptAs.clear();
        return replaced.status;
    }
    if (replaced.putBack)
        return Status::failure(replaced.status.error() +
                               QStringLiteral("\nThe unreadable settings file is back in its place."));
    if (!replaced.keptAs.isEmpty())
        return Status::failure(replaced.status.error() + QStringLiteral("\nThe unreadable settings file is kept as\n%1")
                                                             .arg(QDir::toNativeSeparators(replaced.keptAs)));
    return replaced.status;
}

} // namespace kalidor
