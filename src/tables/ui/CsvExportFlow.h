#pragma once

#include "lang/TextTable.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace kalidor {

class MessageBoxes;

// A CSV export, the same from a rule dialog and from the Tools menu: the user chooses where
// (`suggested` first), the bytes are saved as every file is, and the rows written are told, or
// the failure. Returns the file written, empty when none was.
QString runCsvExport(const QByteArray& csv, qsizetype rows, const QString& caption, const QString& suggested,
                     MessageBoxes& messageBoxes, const TextTable& texts, QWidget* parent);

} // namespace kalidor
