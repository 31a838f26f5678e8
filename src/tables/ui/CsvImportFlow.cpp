/*
 * Runs a CSV import step by step, calling the target's prepare and then its apply. It stops at the
 * first cancel, refusal, failure or declined question, with a message where one applies.
 */
#include "tables/ui/CsvImportFlow.h"

#include "common/FileReading.h"
#include "lang/TextId.h"
#include "widgets/MessageBoxes.h"

namespace kalidor {

QString runCsvImport(const CsvImportTarget& target, MessageBoxes& messageBoxes, const TextTable& texts, QWidget* parent)
{
    const QString path =
        messageBoxes.chooseFileToOpen(parent, target.caption, target.folder, texts.text(TextId::CsvFileFilter));
    // Cancel returns the empty path. Every later exit returns the chosen path, even after an error
    // or a declined question.
    if (path.isEmpty())
        return path;
    const Result<QByteArray> csv = readRegularFile(path);
    if (!csv) {
        messageBoxes.error(parent, csv.error());
        return path;
    }
    const Result<CsvImport> import = target.prepare(csv.value(), path);
    if (!import) {
        messageBoxes.error(parent, import.error());
        return path;
    }
    // Rows that match the current ones end the flow with a notice, without asking the user.
    if (import.value().changesNothing()) {
        messageBoxes.information(parent, texts.text(TextId::ImportSame));
        return path;
    }
    if (!messageBoxes.question(parent, csvImportQuestion(import.value(), texts)))
        return path;
    const Result<ImportWritten> written = target.apply(import.value());
    if (!written) {
        messageBoxes.error(parent, written.error());
        return path;
    }
    // Only targets that write a project file get the notice after the write.
    if (target.noticeAfter)
        messageBoxes.information(parent, csvImportNotice(import.value(), written.value(), texts));
    return path;
}

} // namespace kalidor
