#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace kalidor {

// What Update Device asks the updater to write into the device.
namespace UpdateOption {
constexpr int FirmwareAndConfiguration = 0;
constexpr int Firmware = 1;
constexpr int Configuration = 2;
} // namespace UpdateOption

inline const QString FirmwareFileName = QStringLiteral("Sim3804.sim");

// One job for the updater: the device, what to write and the folders the files are in.
struct UpdateJob {
    QString deviceAddress; // as typed in the four fields
    int updateOption = UpdateOption::FirmwareAndConfiguration;
    bool readBack = false;
    QString masterFolder;  // holds the firmware image
    QString projectFolder; // holds bin/bank.bin
};

// The job file Ethernet_Update.xml, in the program folder: the whole interface to the updater.
QString jobFilePath(const QString& programFolder);
// The updater, in the program folder, with the platform's executable suffix.
QString updaterProgramPath(const QString& programFolder);

// The bytes of the job file: the device and its ports, the protection values and one operation
// per image to write, every element in its fixed order.
QByteArray jobFileContent(const UpdateJob& job);

// Replaces the job file; nothing of an earlier job remains.
Status writeJobFile(const QString& path, const UpdateJob& job);

} // namespace kalidor
