/*
 * Runs a CSV export from start to end: it asks for a path, saves the bytes, and then shows either
 * the error or the row count with the path.
 */
#include "tables/ui/CsvExportFlow.h"

#include "common/FileSaving.h"
#include "lang/TextId.h"
#include "tables/TableChanges.h"
#include "widgets/MessageBoxes.h"

namespace kalidor {

QString runCsvExport(const QByteArray& csv, qsizetype rows, const QString& caption, const QString& suggested,
                     MessageBoxes& messageBoxes, const TextTable& texts, QWidget* parent)
{
    const QString path = messageBoxes.chooseFileToSave(parent, caption, suggested, texts.text(TextId::CsvFileFilter));
    // A cancelled chooser returns empty and shows no message.
    if (path.isEmpty())
        return QString();
    // On a failed save the error is shown and the empty return tells the caller nothing was
    // written.
    if (const Status saved = saveFile(path, csv); !saved) {
        messageBoxes.error(parent, saved.error());
        return QString();
    }
    messageBoxes.information(parent, rowsWrittenText(rows, path, texts));
    return path;
}

} // namespace kalidor
