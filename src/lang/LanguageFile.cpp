/*
 * Reads the program's language files into a TextTable and helps write them. Each line "STR<index>
 * = <text>" replaces one entry, and the first "//VERSION" or "//LOCALE" line gives the file's
 * version or locale. lineIndex and lineText split a line the same way for the reader and for
 * languageFileProblems. loadLanguage resets the table, then tries the requested language and then
 * DefaultLanguageName, looking through the language folders in turn. languageFileTemplate writes
 * the default texts so that the reader gives them back unchanged.
 */
#include "lang/LanguageFile.h"

#include "common/FileReading.h"
#include "common/Paths.h"
#include "common/TextRules.h"
#include "lang/TextFileDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace kalidor {

namespace {

const QString VersionMark = QStringLiteral("//VERSION");
const QString LocaleMark = QStringLiteral("//LOCALE");
const QString RemarkMark = QStringLiteral("/#/");
constexpr QChar GuardMark = QChar(0x00B6); // ¶

// The index between "STR" and the first "=", or -1 when there is none.
int lineIndex(QStringView line, qsizetype equalsAt)
{
    // The character in front of the "=" is dropped whatever it is: the files put a blank there.
    const qsizetype length = equalsAt - 3 - 1;
    if (length <= 0)
        return -1;
    const QString number = trimBlanks(line.mid(3, length));
    // A sign is accepted; a negative index is then rejected by the callers' range check.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(number).hasMatch())
        return -1;
    bool ok = false;
    const int index = number.toInt(&ok, 10);
    // toInt fails on a number too large for int, which also gives -1.
    return ok ? index : -1;
}

// The entry text of a line, or nullopt when the line leaves its entry unchanged.
std::optional<QString> lineText(QStringView line, qsizetype equalsAt)
{
    QString text = trimBlanks(line.mid(equalsAt + 1));
    if (text.isEmpty())
        return std::nullopt;
    // The remark is cut first, e.g. "Hello /#/ note" gives "Hello"; a line holding only a remark
    // leaves its entry unchanged.
    const qsizetype remarkAt = text.indexOf(RemarkMark);
    if (remarkAt >= 0) {
        text = trimBlanks(QStringView(text).left(remarkAt));
        if (text.isEmpty())
            return std::nullopt;
    }
    // Then the guards: "¶ a ¶" loses its first mark, is cut at the next one and gives " a ", with
    // its blanks kept.
    if (text.startsWith(GuardMark))
        text.remove(0, 1);
    const qsizetype guardAt = text.indexOf(GuardMark);
    if (guardAt >= 0)
        text.truncate(guardAt);
    return text;
}

void applyTextLine(TextTable& table, QStringView line)
{
    // Only the first "=" splits the line, so the text may hold more of them.
    const qsizetype equalsAt = line.indexOf(u'=');
    if (equalsAt < 0)
        return;
    const int index = lineIndex(line, equalsAt);
    // Lines outside 0 to TextTable::Size - 1 are skipped.
    if (index < 0 || index >= TextTable::Size)
        return;
    if (const std::optional<QString> text = lineText(line, equalsAt))
        table.replace(index, *text);
}

} // namespace

std::optional<QString> applyLanguageText(TextTable& table, QStringView content)
{
    std::optional<QString> version;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // A later line for the same index replaces the earlier one. STR is case-sensitive and the
    // marks are not, and only the first //VERSION line counts, wherever it stands.
    for (const QStringView rawLine : content.split(lineBreak)) {
        const QString line = trimBlanks(rawLine);
        if (line.startsWith(QLatin1String("STR"), Qt::CaseSensitive))
            applyTextLine(table, line);
        else if (!version && line.startsWith(VersionMark, Qt::CaseInsensitive))
            version = trimBlanks(QStringView(line).mid(VersionMark.size()));
    }
    return version;
}

QString languageFileLocale(QStringView content)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QStringView rawLine : content.split(lineBreak)) {
        const QString line = trimBlanks(rawLine);
        if (line.startsWith(LocaleMark, Qt::CaseInsensitive))
            return trimBlanks(QStringView(line).mid(LocaleMark.size()));
    }
    return QString();
}

// nullopt means the file could not be read; a readable file without a version line gives
// NoLanguageVersion.
std::optional<QString> readLanguageFile(TextTable& table, const QString& path)
{
    const Result<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return std::nullopt;
    return applyLanguageText(table, decodeTextFile(bytes.value())).value_or(NoLanguageVersion);
}

bool isLanguageName(const QString& name)
{
    // Rejects blank names, path separators, a leading dot and NUL, so the name stays one file name
    // inside a language folder.
    return !trimBlanks(name).isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.') &&
           !name.contains(QChar(0));
}

LoadedLanguage loadLanguage(TextTable& table, const QStringList& languageFolders, const QString& name)
{
    // The reset comes first, so entries the file lacks keep their defaults and nothing of an
    // earlier language stays.
    table.resetToDefaults();
    const auto languageFile = [&](const QString& language) {
        for (const QString& folder : languageFolders) {
            const QString path = joinPath(folder, language + QStringLiteral(".lng"));
            // The first folder that holds the file wins.
            if (QFileInfo(path).isFile())
                return path;
        }
        return QString();
    };
    // A name that is not valid or not found falls through to the default. A file that is found but
    // cannot be read ends the search with that language, no version and the defaults. When neither
    // file is found, the result names the default language.
    for (const QString& language : {name, DefaultLanguageName}) {
        if (!isLanguageName(language))
            continue;
        const QString path = languageFile(language);
        if (path.isEmpty())
            continue;
        const Result<QByteArray> bytes = readRegularFile(path);
        if (!bytes)
            return {language, NoLanguageVersion, QString()};
        const QString content = decodeTextFile(bytes.value());
        return {language, applyLanguageText(table, content).value_or(NoLanguageVersion), languageFileLocale(content)};
    }
    return {DefaultLanguageName, NoLanguageVersion, QString()};
}

QString languageFileTemplate(const QString& version)
{
    // A byte-order mark: the reader then takes the file as UTF-8, guard marks included.
    QString text = QChar(0xFEFF) + VersionMark + u' ' + version + u'\n';
    for (int index = 0; index < TextTable::Size; ++index) {
        const QString entry = defaultText(index);
        // A blank default is left out, since the reader would leave its entry unchanged anyway.
        if (trimBlanks(entry).isEmpty())
            continue;
        // The reader trims a text: blanks at its ends survive only between two guard marks.
        const bool guarded = entry != trimBlanks(entry) || entry.contains(RemarkMark) || entry.startsWith(GuardMark);
        // The blank before "=" is the character lineIndex drops; e.g. index 5 with " x" is written
        // "STR5 = ¶ x¶".
        text += QStringLiteral("STR%1 = %2\n").arg(index).arg(guarded ? GuardMark + entry + GuardMark : entry);
    }
    return text;
}

QStringList languageFileProblems(QStringView content)
{
    QStringList problems;
    QHash<int, int> seenAt; // index -> line
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    int lineNumber = 0;
    for (const QStringView rawLine : content.split(lineBreak)) {
        ++lineNumber;
        const QString line = trimBlanks(rawLine);
        if (!line.startsWith(QLatin1String("STR"), Qt::CaseSensitive))
            continue;
        const auto problem = [&](const QString& what) {
            problems.append(QStringLiteral("line %1: %2: %3").arg(lineNumber).arg(what, line));
        };
        const qsizetype equalsAt = line.indexOf(u'=');
        if (equalsAt < 0) {
            problem(QStringLiteral("no \"=\", the line is ignored"));
            continue;
        }
        // Checks the character the reader drops; equalsAt > 3 leaves "STR=" to the index check.
        if (equalsAt > 3 && line.at(equalsAt - 1) != u' ' && line.at(equalsAt - 1) != u'\t') {
            problem(QStringLiteral("the character in front of \"=\" is dropped; write one blank there"));
            continue;
        }
        const int index = lineIndex(line, equalsAt);
        if (index < 0 || index >= TextTable::Size) {
            problem(QStringLiteral("no index from 0 to %1, the line is ignored").arg(TextTable::Size - 1));
            continue;
        }
        // A repeated index is reported, and the later line wins, as in applyLanguageText.
        if (const auto earlier = seenAt.constFind(index); earlier != seenAt.constEnd())
            problem(QStringLiteral("index %1 was given on line %2 already; this line wins").arg(index).arg(*earlier));
        seenAt.insert(index, lineNumber);
    }
    return problems;
}

} // namespace kalidor
