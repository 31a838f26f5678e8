#pragma once

#include "project/ProgramState.h"
#include "project/ProjectFiles.h"

#include "TestFiles.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

// A project folder in a temporary directory, with its bin folder, and small builders for the
// XML of its files.
class ProjectFixture {
public:
    ProjectFixture() { QDir(m_dir.path()).mkdir(QStringLiteral("bin")); }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& content) const { testfiles::write(filePath(name), content); }
    kalidor::ProjectFiles files() const { return kalidor::ProjectFiles::inFolder(path()); }
    // A program state with this project open, as the dialogs get it.
    kalidor::ProgramState openState() const
    {
        kalidor::ProgramState state;
        state.projectFolder = path();
        state.setProjectFiles();
        return state;
    }

private:
    QTemporaryDir m_dir;
};

using Attributes = std::initializer_list<std::pair<const char*, QString>>;

// One `row` element with the given attributes, in the given order.
inline QByteArray rowXml(Attributes attributes)
{
    QString row = QStringLiteral("<row");
    for (const auto& [name, value] : attributes)
        row += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value.toHtmlEscaped());
    return (row + QStringLiteral("/>")).toUtf8();
}

// A rule file: the root element holding `rows`.
inline QByteArray rulesXml(const char* root, const QList<QByteArray>& rows)
{
    QByteArray xml = "<" + QByteArray(root) + ">";
    for (const QByteArray& row : rows)
        xml += row;
    return xml + "</" + QByteArray(root) + ">";
}

// ParGen.xml holding the given elements.
inline QByteArray parGenXml(Attributes elements)
{
    QString xml = QStringLiteral("<Par_Gen>");
    for (const auto& [name, value] : elements)
        xml += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value.toHtmlEscaped());
    return (xml + QStringLiteral("</Par_Gen>")).toUtf8();
}
