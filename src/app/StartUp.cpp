#include "app/StartUp.h"

#include "app/ProgramFolders.h"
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
    state.Program_Folder = QDir::toNativeSeparators(folders.dataFolder);
    state.executableFolder = folders.executableFolder;
    state.shippedLanguageFolder = folders.shippedLanguageFolder;
    state.Master_Folder = ensureFolder(state.Program_Folder, FileNames::Master);
    state.Projects_Folder = ensureFolder(state.Program_Folder, FileNames::Projects);
    state.Language_Folder = ensureFolder(state.Program_Folder, FileNames::Language);

    if (const QString notice = readSettingsFile(state, state.settingsFile()); !notice.isEmpty())
        notices.append(notice);

    state.Window_Title = WindowTitle;
    state.SW_Code = SoftwareCode;
    state.SW_Desc = SoftwareDescription;

    Load_Language(state);

    // Only a name New Configuration could have made opens a project: a settings file naming
    // "../../elsewhere" never steers the image into another folder.
    if (!state.Project_Name.isEmpty() && !isProjectName(state.Project_Name)) {
        notices.append(QStringLiteral("%1 names the project \"%2\", which is no folder of %3; no project is open.")
                           .arg(QDir::toNativeSeparators(state.settingsFile()), state.Project_Name,
                                QDir::toNativeSeparators(state.Projects_Folder)));
        state.Project_Name.clear();
    }
    // The name is kept even when its folder is gone, so the next save writes it back.
    const QString lastProject = joinPath(state.Projects_Folder, state.Project_Name);
    if (!state.Project_Name.isEmpty() && QFileInfo(lastProject).isDir())
        state.Project_Folder = lastProject;
    else
        state.Project_Folder.clear();
    state.Set_Files();
    state.Row_Clipboard.clear();
    return notices;
}

bool updateCheckEnabled(const ProgramState& state)
{
    return state.Enable_Internet && state.Enable_Update;
}

ActiveConfigurationText activeConfigurationText(const ProgramState& state)
{
    if (state.projectOpen())
        return {state.Text_Table.text(11), state.Project_Name};
    return {state.Text_Table.text(9), state.Text_Table.text(10)};
}

} // namespace kalidor
