#include "snmpclient/MibStaging.h"

#include "common/ControlEscapes.h"
#include "common/ErrorWording.h"
#include "common/FileErrors.h"
#include "common/FileReading.h"
#include "lang/TextId.h"
#include "snmpclient/MibOutline.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>

namespace kalidor {

namespace {

// The names MIB collections give their files.
const QStringList MibFilePatterns{QStringLiteral("*.txt"), QStringLiteral("*.mib"), QStringLiteral("*.my"),
                                  QStringLiteral("*.smi"), QStringLiteral("*-MIB"), QStringLiteral("*-SMI"),
                                  QStringLiteral("*-TC")};

// Unreadable files named one per line before the rest is counted on one more.
constexpr int ListedUnreadable = 10;

// A copy's name in the private folder: its place among the copies, all names of one length, so
// that no name is the start of another.
// (MibLimits::files stays below 100,000.)
QString stagedName(qsizetype index)
{
    return QStringLiteral("%1.mib").arg(index, 5, 10, QLatin1Char('0'));
}
constexpr qsizetype StagedNameLength = 9;

// For each file, the longest chain of files its imports lead through, itself included. Every
// file of an import loop counts once for each member of the loop, so the figure is never below the
// depth net-snmp's parser recurses to, in whatever order it meets the files. Tarjan's strongly
// connected components, without recursion: the figures are made for chains of any length.
QList<int> importDepths(const QList<QList<qsizetype>>& imports)
{
    const qsizetype count = imports.size();
    QList<int> order(count, -1); // when a file was reached, -1: not yet
    QList<int> low(count, 0);
    QList<int> component(count, -1);
    QList<int> componentDepth;
    QList<bool> onStack(count, false);
    QList<qsizetype> stack;
    QList<std::pair<qsizetype, qsizetype>> calls; // file, next import to follow
    int reached = 0;
    QList<int> depths(count, 0);
    for (qsizetype root = 0; root < count; ++root) {
        if (order[root] >= 0)
            continue;
        const auto reach = [&](qsizetype file) {
            order[file] = low[file] = reached++;
            stack.append(file);
            onStack[file] = true;
            calls.append({file, 0});
        };
        reach(root);
        while (!calls.isEmpty()) {
            auto& [file, next] = calls.last();
            if (next < imports[file].size()) {
                const qsizetype target = imports[file][next++];
                if (order[target] < 0)
                    reach(target);
                else if (onStack[target])
                    low[file] = std::min(low[file], order[target]);
                continue;
            }
            const qsizetype done = file;
            calls.removeLast();
            if (!calls.isEmpty())
                low[calls.last().first] = std::min(low[calls.last().first], low[done]);
            if (low[done] != order[done])
                continue;
            // `done` heads a component: its members are on the stack down to it. Whatever they
            // import outside the component has its figure already.
            const qsizetype first = stack.lastIndexOf(done);
            const QList<qsizetype> members = stack.mid(first);
            stack.resize(first);
            int below = 0;
            for (const qsizetype member : members) {
                onStack[member] = false;
                for (const qsizetype target : imports[member]) {
                    if (component[target] >= 0)
                        below = std::max(below, componentDepth[component[target]]);
                }
            }
            const int depth = int(members.size()) + below;
            for (const qsizetype member : members) {
                component[member] = int(componentDepth.size());
                depths[member] = depth;
            }
            componentDepth.append(depth);
        }
    }
    return depths;
}

} // namespace

QStringList MibStaging::mibFiles(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // System: FIFOs, sockets, devices and dangling links too, so that they are named as left out.
        for (const QString& name : dir.entryList(MibFilePatterns, QDir::Files | QDir::System, QDir::Name))
            files.append(dir.filePath(name));
    }
    return files;
}

QString MibStaging::skippedLine(const QString& reason, const QStringList& files, const TextTable& texts)
{
    QString line = reason + shownPath(files.value(0));
    if (files.size() > 1)
        line += texts.text(TextId::MibAndMore).arg(files.size() - 1);
    return oneLine(line);
}

MibStaging::MibStaging(const QStringList& folders, const TextTable& texts, QDeadlineTimer deadline,
                       const MibLimits& limits)
    : m_folders(folders)
{
    struct Candidate {
        QString path;
        QByteArray bytes;
        MibOutline outline;
    };
    QList<Candidate> accepted;
    QStringList unreadable;
    QStringList tooMany;
    QStringList tooMuch;
    QStringList tooManyDefinitions;
    QStringList tooManyInAll;
    QStringList timeUp;
    qint64 totalSize = 0;
    qint64 totalDefinitions = 0;
    for (const QString& path : mibFiles(folders)) {
        if (deadline.hasExpired()) {
            timeUp.append(path);
            continue;
        }
        if (accepted.size() >= limits.files) {
            tooMany.append(path);
            continue;
        }
        Result<QByteArray> read = readRegularFile(path, limits.fileSize, FileLinks::Refuse);
        if (!read) {
            unreadable.append(read.error());
            continue;
        }
        if (totalSize + read.value().size() > limits.totalSize) {
            tooMuch.append(path);
            continue;
        }
        MibOutline outline = mibOutline(read.value());
        if (outline.definitions > limits.fileDefinitions) {
            tooManyDefinitions.append(path);
            continue;
        }
        if (totalDefinitions + outline.definitions > limits.totalDefinitions) {
            tooManyInAll.append(path);
            continue;
        }
        totalSize += read.value().size();
        totalDefinitions += outline.definitions;
        accepted.append({path, std::move(read.value()), std::move(outline)});
    }

    // Which files define each module: an import leads to every one of them.
    QHash<QString, QList<qsizetype>> definedIn;
    for (qsizetype i = 0; i < accepted.size(); ++i) {
        for (const QString& module : accepted.at(i).outline.modules)
            definedIn[module].append(i);
    }
    QList<QList<qsizetype>> imports(accepted.size());
    for (qsizetype i = 0; i < accepted.size(); ++i) {
        for (const QString& module : accepted.at(i).outline.imports)
            imports[i].append(definedIn.value(module));
    }
    const QList<int> depths = importDepths(imports);
    QList<const Candidate*> staged;
    QStringList tooDeep;
    for (qsizetype i = 0; i < accepted.size(); ++i) {
        if (depths.at(i) > limits.importDepth)
            tooDeep.append(accepted.at(i).path);
        else
            staged.append(&accepted.at(i));
    }

    for (qsizetype i = 0; i < std::min<qsizetype>(ListedUnreadable, unreadable.size()); ++i)
        m_problems.append(oneLine(unreadable.at(i)));
    if (unreadable.size() > ListedUnreadable)
        m_problems.append(oneLine(unreadable.at(ListedUnreadable) +
                                  texts.text(TextId::MibAndMore).arg(unreadable.size() - ListedUnreadable - 1)));
    const auto skipped = [&](const QStringList& files, int textId, qint64 bound) {
        if (!files.isEmpty())
            m_problems.append(skippedLine(texts.text(textId).arg(bound), files, texts));
    };
    skipped(tooMany, TextId::MibTooManyFiles, limits.files);
    skipped(tooMuch, TextId::MibTooMuchInAll, limits.totalSize);
    skipped(tooManyDefinitions, TextId::MibTooManyDefinitions, limits.fileDefinitions);
    skipped(tooManyInAll, TextId::MibTooManyInAll, limits.totalDefinitions);
    skipped(tooDeep, TextId::MibTooDeep, limits.importDepth);
    skipped(timeUp, TextId::MibTimeUp, limits.loadTime.count());

    auto dir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("kalidor-mibs-XXXXXX")));
    if (!dir->isValid()) {
        m_problems.append(oneLine(texts.text(TextId::MibNoTemporaryFolder) + shownPath(QDir::tempPath()) +
                                  QStringLiteral(": ") + dir->errorString()));
        return;
    }
    for (const Candidate* candidate : staged) {
        // A new file in a folder of our own, gone with it: nothing to keep safe on the disk.
        const QString copy = dir->filePath(stagedName(m_files.size()));
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(candidate->bytes) != candidate->bytes.size() || !file.flush()) {
            m_problems.append(oneLine(errorText(ErrorText::CannotWrite).arg(shownPath(copy), file.errorString())));
            continue;
        }
        m_files.append({copy, candidate->path});
    }
    m_dir = std::move(dir);
}

QString MibStaging::folder() const
{
    return m_dir ? m_dir->path() : QString();
}

QString MibStaging::shownLine(const QString& line) const
{
    if (!m_dir)
        return oneLine(line);
    const QString prefix = m_dir->path() + u'/';
    QString shown = line;
    qsizetype at = 0;
    while ((at = shown.indexOf(prefix, at)) >= 0) {
        const qsizetype nameAt = at + prefix.size();
        bool number = false;
        const qsizetype index = shown.mid(nameAt, StagedNameLength - 4).toInt(&number);
        if (number && index >= 0 && index < m_files.size() &&
            QStringView(shown).mid(nameAt, StagedNameLength) == stagedName(index)) {
            const QString original = shownPath(m_files.at(index).original);
            shown.replace(at, prefix.size() + StagedNameLength, original);
            at += original.size();
        } else {
            at = nameAt;
        }
    }
    // The private folder alone (the parser's search path) stands for the user's folders.
    QStringList folders;
    for (const QString& folder : m_folders)
        folders.append(shownPath(folder));
    shown.replace(m_dir->path(), folders.join(QDir::listSeparator()));
    return oneLine(shown);
}

} // namespace kalidor
