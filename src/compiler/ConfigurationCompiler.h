#pragma once

#include "common/Result.h"
#include "compiler/ConfigRecord.h"
#include "compiler/StringPool.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kalidor {

// Whether the project's communication parameters were never confirmed (it has no ParGen.xml): the
// image then carries the compiler's defaults (192.168.2.205, 125 kbit/s, no station name), not
// what the communication dialog shows. Update Device and `kalidor-cli compile` warn with
// DefaultCommParamsWarningText.
bool usesDefaultCommParams(const ProjectFiles& files);
constexpr int DefaultCommParamsWarningText = 1109;

// Compiles a project into the configuration image. The tables are kept between compilations
// (one compiler serves the whole run) and reset at the start of each, so an image depends only on
// the files as they are at that moment.
class ConfigurationCompiler {
public:
    static constexpr int SnmpTableSize = 512; // the image's SNMP records
    static constexpr int CanTableSize = 896;  // the image's CAN records: 448 received, 448 sent

    ConfigurationCompiler();

    // Compiles the project. The project is first validated as `kalidor-cli check` does it, with
    // the messages of `texts`: a file that cannot be read or parsed, or that its dialog would
    // refuse, stops the compilation with an error naming the file, the row and the column; the
    // image is then empty. So the image only ever holds what the user wrote.
    Status Compile_Image(const ProjectFiles& files, const TextTable& texts);

    // The second stage of Compile_Image alone: loads the files as they stand and builds the image,
    // each value through its loader's fallback (low bits kept, "2c" read as version 1). Only the
    // loaders' own limits stop it (too many rules or frames, texts beyond the SNMP section, an
    // enabled rule without address). The program always compiles through Compile_Image; this
    // stage is the encoder, on its own for its tests.
    Status compileWithoutValidation(const ProjectFiles& files);

    // Writes the image of the last successful compilation, replacing the file only once it is
    // complete. A failure names the file and the reason.
    Status Write_Bank_File(const QString& path) const;

    // Compile_Image, then Write_Bank_File: what Update Device and `kalidor-cli compile` do. Nothing
    // is written when the compilation stops.
    Status compileAndWrite(const ProjectFiles& files, const TextTable& texts, const QString& imagePath);

    // The image of the last successful compilation (96256 bytes), empty after a failed one.
    QByteArray image() const;

    const ConfigRecord& record() const { return Config_Record; }
    const std::vector<SnmpRule>& snmpRules() const { return SNMP_Rule_Table; }
    const std::vector<CanFrame>& canFrames() const { return CAN_Frame_Table; }

private:
    void Clear_SNMP_Rules();
    void Clear_CAN_Frames();

    Status Load_Comm_Params(const QString& path);
    Status Load_SNMP_Rules(const QString& path);
    Status Load_CAN_Frames(const QString& receivePath, const QString& sendPath);

    int Build_SNMP_Section(std::uint32_t base, int pos);
    int Build_General_Block(int pos);
    int Build_CAN_Section(int pos);

    ConfigRecord Config_Record;
    std::vector<SnmpRule> SNMP_Rule_Table;
    std::vector<CanFrame> CAN_Frame_Table;
    StringPool String_Pool;
    std::vector<std::uint8_t> Image_Buffer;
    int Image_Length = 0;
};

} // namespace kalidor
