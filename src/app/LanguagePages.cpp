/*
 * Finds the language files to offer, in one folder or merged over several, and derives each
 * language's name and flag picture. It also cuts the sorted list into pages of six. languagePage
 * takes the list listLanguageFiles returns and a page number counted from 1.
 */
#include "app/LanguagePages.h"

#include "common/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

QStringList listLanguageFiles(const QString& folder)
{
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // The permission bits, not the user's rights: a read-only file stays out even for an administrator.
        if (entry.isSymLink() || !entry.isFile() || !entry.permission(QFile::WriteOwner))
            continue;
        files.append(entry.fileName());
    }
    return files;
}

QStringList listLanguageFiles(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& file : listLanguageFiles(folder)) {
            // The duplicate test ignores case and keeps the spelling found first. If "English.lng"
            // comes from the first folder, "english.lng" in a later folder is dropped; the merged
            // list is then sorted again.
            if (!files.contains(file, Qt::CaseInsensitive))
                files.append(file);
        }
    }
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

QString languageNameOf(const QString& fileName)
{
    // Drops the last four characters, the ".lng": "Italiano.lng" gives "Italiano".
    return fileName.left(fileName.size() - 4);
}

QString flagPicture(const QString& folder, const QString& languageName)
{
    for (const QString& candidate : {languageName + QStringLiteral(".bmp"), QStringLiteral("DefaultFlag.bmp")}) {
        const QString path = joinPath(folder, candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// The language's own picture is sought in every folder before the default is tried in any. A
// NAME.bmp in the last folder therefore beats DefaultFlag.bmp in the first.
QString flagPicture(const QStringList& folders, const QString& languageName)
{
    for (const QString& candidate : {languageName, QStringLiteral("DefaultFlag")}) {
        for (const QString& folder : folders) {
            const QString path = joinPath(folder, candidate + QStringLiteral(".bmp"));
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return QString();
}

LanguagePage languagePage(const QStringList& files, int page)
{
    LanguagePage shown;
    shown.page = page;
    // Rounds up: 13 files give (13 + 5) / 6 = 3 pages.
    shown.pages = int((files.size() + LanguagePage::Slots - 1) / LanguagePage::Slots);
    shown.showPrevious = page != 1;
    // Page 1 of 3 hides Previous and shows Next; page 3 of 3 shows Previous and hides Next.
    shown.showNext = page != shown.pages;
    // The first slot's index is (page - 1) * 6, so page 3 starts at index 12 and, with 13 files,
    // holds one name. The loop also stops at the end of the list.
    const qsizetype first = qsizetype(page - 1) * LanguagePage::Slots;
    for (qsizetype i = first; i < files.size() && i < first + LanguagePage::Slots; ++i)
        shown.names.append(languageNameOf(files.at(i)));
    return shown;
}

} // namespace kalidor
