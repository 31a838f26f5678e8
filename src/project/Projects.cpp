#include "project/Projects.h"

#include "common/TextRules.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

namespace {

// A name that is one folder level inside PROJECTS and nothing else.
bool staysInsideProjects(const QString& name)
{
    return !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

bool isProjectName(const QString& name)
{
    return !trimBlanks(name).isEmpty() && staysInsideProjects(name);
}

Status createProject(ProgramState& state, const QString& name)
{
    const auto refused = [&](int text) { return Status::failure(state.texts.text(text)); };
    // A name of blanks alone would make a folder that shows as nothing.
    if (trimBlanks(name).isEmpty())
        return refused(TextId::ProjectNameEmpty);
    const QString folder = joinPath(state.projectsFolder, name);
    if (QFileInfo::exists(folder))
        return refused(TextId::ProjectExists);
    // Say what is wrong with a name rather than only that the folder was not made.
    if (!staysInsideProjects(name)) {
        return Status::failure(state.texts.text(TextId::ProjectNotCreated) + u'\n' +
                               state.texts.text(TextId::ProjectNameNotAllowed));
    }
    if (!QDir(state.projectsFolder).mkdir(name))
        return refused(TextId::ProjectNotCreated);
    // A project without its bin folder still works until Update Device, which reports the
    // missing folder when it writes bank.bin.
    QDir(folder).mkpath(FileNames::Bin);
    state.projectName = name;
    state.projectFolder = folder;
    state.setProjectFiles();
    rememberRecentProject(state, name);
    return Status::success();
}

QStringList existingProjects(const QString& projectsFolder)
{
    // Hidden and system entries are left out by not asking for them.
    return QDir(projectsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

int findProject(const QStringList& SL, const QString& snc)
{
    const QString wanted = snc.toUpper();
    for (qsizetype i = 0; i < SL.size(); ++i) {
        if (SL.at(i).toUpper() == wanted)
            return int(i);
    }
    return -1;
}

QString openProjectFolderName(const ProgramState& state)
{
    if (!state.projectOpen())
        return QString();
    return state.projectFolder.mid(joinPath(state.projectsFolder, QString()).size());
}

void openProject(ProgramState& state, const QString& name)
{
    state.projectName = name;
    state.projectFolder = name.isEmpty() ? QString() : joinPath(state.projectsFolder, name);
    state.setProjectFiles();
    if (!name.isEmpty())
        rememberRecentProject(state, name);
}

void rememberRecentProject(ProgramState& state, const QString& name)
{
    state.recentProjects.removeAll(name);
    state.recentProjects.prepend(name);
    while (state.recentProjects.size() > MaxRecentProjects)
        state.recentProjects.removeLast();
}

} // namespace kalidor
