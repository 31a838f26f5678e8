#include "lang/LanguageFile.h"

#include "common/Paths.h"
#include "common/TextRules.h"
#include "lang/TextFileDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kalidor {

namespace {

const QString VersionMark = QStringLiteral("//VERSION");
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
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(number).hasMatch())
        return -1;
    bool ok = false;
    const int index = number.toInt(&ok, 10);
    return ok ? index : -1;
}

// The entry text of a line, or nullopt when the line leaves its entry unchanged.
std::optional<QString> lineText(QStringView line, qsizetype equalsAt)
{
    QString text = trimBlanks(line.mid(equalsAt + 1));
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype remarkAt = text.indexOf(RemarkMark);
    if (remarkAt >= 0) {
        text = trimBlanks(QStringView(text).left(remarkAt));
        if (text.isEmpty())
            return std::nullopt;
    }
    if (text.startsWith(GuardMark))
        text.remove(0, 1);
    const qsizetype guardAt = text.indexOf(GuardMark);
    if (guardAt >= 0)
        text.truncate(guardAt);
    return text;
}

void applyTextLine(TextTable& table, QStringView line)
{
    const qsizetype equalsAt = line.indexOf(u'=');
    if (equalsAt < 0)
        return;
    const int index = lineIndex(line, equalsAt);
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
    for (const QStringView rawLine : content.split(lineBreak)) {
        const QString line = trimBlanks(rawLine);
        if (line.startsWith(QLatin1String("STR"), Qt::CaseSensitive))
            applyTextLine(table, line);
        else if (!version && line.startsWith(VersionMark, Qt::CaseInsensitive))
            version = trimBlanks(QStringView(line).mid(VersionMark.size()));
    }
    return version;
}

std::optional<QString> Read_Language_File(TextTable& table, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return applyLanguageText(table, decodeTextFile(bytes)).value_or(NoLanguageVersion);
}

LoadedLanguage loadLanguage(TextTable& table, const QString& languageFolder, const QString& name)
{
    table.resetToDefaults();
    const auto languageFile = [&](const QString& language) {
        return joinPath(languageFolder, language + QStringLiteral(".lng"));
    };
    const auto loaded = [&](const QString& language) {
        return LoadedLanguage{language, Read_Language_File(table, languageFile(language)).value_or(NoLanguageVersion)};
    };
    if (QFileInfo(languageFile(name)).isFile())
        return loaded(name);
    if (QFileInfo(languageFile(DefaultLanguageName)).isFile())
        return loaded(DefaultLanguageName);
    return {DefaultLanguageName, NoLanguageVersion};
}

} // namespace kalidor
