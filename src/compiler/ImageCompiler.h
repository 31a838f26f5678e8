#pragma once

#include "common/FileSaving.h"
#include "common/Result.h"
#include "compiler/ProjectDocuments.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"

#include <QByteArray>
#include <QString>

namespace kalidor {

// Whether the project's communication parameters were never confirmed (it has no ParGen.xml): the
// image then carries the device's defaults (DeviceDefaults), not what the communication dialog
// shows. Update Device and `kalidor-cli compile` warn with defaultCommParamsWarning.
bool usesDefaultCommParams(const ProjectFiles& files);
// The warning, in the language of `texts`, naming the default address and bit rate.
QString defaultCommParamsWarning(const TextTable& texts);

// Compiles a project into its configuration image (ImageLayout::Length bytes). The project is first
// validated as `kalidor-cli check` does it, with the messages of `texts`: a file that cannot be read
// or parsed, or that its dialog would refuse, stops the compilation with an error naming the file,
// the row and the column. So the image only ever holds what the user wrote. Each compilation
// depends on the files as they are at that moment and on nothing else.
Result<QByteArray> compileImage(const ProjectFiles& files, const TextTable& texts);

// The stages of compileImage after the validation, alone: each file loaded into its value, each
// value through its loader's fallback (low bits kept, "2c" read as version 1), then the image laid
// out from those values. Only the loaders' own limits stop it (too many rules or frames, texts
// beyond the SNMP section, an enabled rule without address). The program always compiles through
// compileImage; this is the encoder, on its own for its tests.
Result<QByteArray> compileWithoutValidation(const ProjectFiles& files);

// compileImage and compileWithoutValidation on the project's files already read and parsed; `files`
// names them in the messages.
Result<QByteArray> compileDocuments(const ProjectFiles& files, const ProjectDocuments& documents,
                                    const TextTable& texts);
Result<QByteArray> encodeDocuments(const ProjectFiles& files, const ProjectDocuments& documents);

// Writes an image, replacing the file only once it is complete (see saveFile). A failure names the
// file and the reason. The project's bin/bank.bin is written with SaveFolder::RealFolder: bin is
// opened once, as a folder that is no link, and the file is made and renamed in it, so a bin
// swapped for a link after prepareBankFile looked at it is refused.
Status writeBankFile(const QString& path, const QByteArray& image, SaveFolder folder = SaveFolder::AsNamed);

// compileImage, then writeBankFile: what Update Device and `kalidor-cli compile` do. Nothing is
// written when the compilation stops. Gives the image written.
Result<QByteArray> compileAndWriteBankFile(const ProjectFiles& files, const TextTable& texts, const QString& imagePath,
                                           SaveFolder folder = SaveFolder::AsNamed);

} // namespace kalidor
