#include "app/StartUp.h"

#include "app/ProgramFolders.h"
#include "lang/TextId.h"
#include "project/ProgramLanguage.h"
#include "project/ProgramState.h"
#include "project/Projects.h"
#include "project/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

namespace {

// Creates one folder level when it is missing. A folder that cannot be made is not an error here:
// whatever later needs it reports the failure with the file it could not write.
QString ensureFolder(const QString& parent, const QString& name)
{
    const QString folder = joinPath(parent, name);
    if (!QFileInfo(folder).isDir())
        QDir(parent).mkdir(name);
    return folder;
}

} // namespace

QStringList startUp(ProgramState& state, const QString& programFolder)
{
    ProgramFolders portable;
    portable.executableFolder = QDir::toNativeSeparators(programFolder);
    portable.dataFolder = portable.executableFolder;
    return startUp(state, portable);
}

QStringList startUp(ProgramState& state, const ProgramFolders& folders)
{
    QStringList notices;
    // An installed program's data folder may not exist yet.
    QDir().mkpath(folders.dataFolder);
    state.programFolder = QDir::toNativeSeparators(folders.dataFolder);
    state.executableFolder = folders.executableFolder;
    state.shippedLanguageFolder = folders.shippedLanguageFolder;
    state.masterFolder = ensureFolder(state.programFolder, FileNames::Master);
    state.projectsFolder = ensureFolder(state.programFolder, FileNames::Projects);
    state.languageFolder = ensureFolder(state.programFolder, FileNames::Language);

    if (const QString notice = readSettingsFile(state, state.settingsFile()); !notice.isEmpty())
        notices.append(notice);

    state.windowTitle = WindowTitle;
    state.softwareCode = SoftwareCode;
    state.softwareDescription = SoftwareDescription;

    loadProgramLanguage(state);

    // Only a name New Configuration could have made opens a project: a settings file naming
    // "../../elsewhere" never steers the image into another folder.
    if (!state.projectName.isEmpty() && !isProjectName(state.projectName)) {
        notices.append(QStringLiteral("%1 names the project \"%2\", which is no folder of %3; no project is open.")
                           .arg(QDir::toNativeSeparators(state.settingsFile()), state.projectName,
                                QDir::toNativeSeparators(state.projectsFolder)));
        state.projectName.clear();
    }
    // The name is kept even when its folder is gone, so the next save writes it back.
    const QString lastProject = joinPath(state.projectsFolder, state.projectName);
    if (!state.projectName.isEmpty() && QFileInfo(lastProject).isDir()) {
        state.projectFolder = lastProject;
        rememberRecentProject(state, state.projectName);
    } else
        state.projectFolder.clear();
    state.setProjectFiles();
    state.rowClipboard.clear();
    return notices;
}

bool updateCheckEnabled(const ProgramState& state)
{
    return state.internetEnabled && state.updateCheckAllowed;
}

ActiveConfigurationText activeConfigurationText(const ProgramState& state)
{
    if (state.projectOpen())
        return {state.texts.text(TextId::OpenedConfiguration), state.projectName};
    return {state.texts.text(TextId::NoConfiguration), state.texts.text(TextId::NoConfigurationLine2)};
}

} // namespace kalidor
