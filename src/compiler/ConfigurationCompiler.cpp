/*
 * Compiles a project in two stages within one object. Compile_Image validates every file and stops
 * at the first read error or refused file. compileWithoutValidation then resets the tables, the
 * string pool and the buffer, and loads the communication parameters, the SNMP rules and the CAN
 * frames, each loader running only if the one before succeeded. It lays out the SNMP section, the
 * general block and the CAN section one after the other, each builder starting at the offset the
 * previous one returned. Image_Length marks the finished image: it stays zero until the layout
 * completes, so image() and Write_Bank_File have nothing to give after a failed compilation.
 */
#include "compiler/ConfigurationCompiler.h"

#include "common/FileReading.h"
#include "common/FileSaving.h"
#include "compiler/ImageLayout.h"
#include "compiler/ProjectValidation.h"

#include <QDir>

#include <algorithm>

namespace kalidor {

bool usesDefaultCommParams(const ProjectFiles& files)
{
    // Only a file that is not there: one that cannot be read stops the compilation instead.
    const Result<FilePresence> presence = probeFile(files.parGen);
    // A probe that fails gives false, so no warning is shown for a file that only cannot be read.
    return presence && presence.value() == FilePresence::Missing;
}

ConfigurationCompiler::ConfigurationCompiler()
    : SNMP_Rule_Table(SnmpTableSize)
    , CAN_Frame_Table(CanTableSize)
    , Image_Buffer(ImageLayout::BufferSize, 0)
{}

void ConfigurationCompiler::Clear_SNMP_Rules()
{
    std::fill(SNMP_Rule_Table.begin(), SNMP_Rule_Table.end(), SnmpRule{});
}

void ConfigurationCompiler::Clear_CAN_Frames()
{
    std::fill(CAN_Frame_Table.begin(), CAN_Frame_Table.end(), CanFrame{});
}

Status ConfigurationCompiler::Compile_Image(const ProjectFiles& files, const TextTable& texts)
{
    // Reset before validation, so a project refused here leaves the image empty rather than the
    // previous one.
    Image_Length = 0;
    for (const FileCheck& file : validateProject(files, texts)) {
        if (!file.readError.isEmpty())
            return Status::failure(file.readError);
        if (file.failure)
            return Status::failure(
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.path), file.failureText()));
    }
    return compileWithoutValidation(files);
}

Status ConfigurationCompiler::compileWithoutValidation(const ProjectFiles& files)
{
    // Everything a former compilation left is cleared, so the new image depends only on the
    // current files.
    String_Pool.clear();
    Config_Record.Set_Default_Config();
    Clear_SNMP_Rules();
    Clear_CAN_Frames();
    Image_Length = 0;
    std::fill(Image_Buffer.begin(), Image_Buffer.end(), 0);

    Status loaded = Load_Comm_Params(files.parGen);
    if (loaded)
        loaded = Load_SNMP_Rules(files.snmpManager);
    if (loaded)
        loaded = Load_CAN_Frames(files.canReceive, files.canSend);
    // The pool is emptied on failure too; Image_Length is already zero, so no partial image is
    // visible.
    if (!loaded) {
        String_Pool.clear();
        return loaded;
    }

    // The SNMP section starts at SnmpSectionOffset. Each later section begins where the one before
    // ended.
    int pos = Build_SNMP_Section(Config_Record.u32(ConfigRecord::SNMP_Section_Address), ImageLayout::SnmpSectionOffset);
    pos = Build_General_Block(pos);
    pos = Build_CAN_Section(pos);
    Image_Length = pos;
    String_Pool.clear();
    return Status::success();
}

int ConfigurationCompiler::Build_General_Block(int pos)
{
    const auto& record = Config_Record.bytes();
    std::uint8_t* block = Image_Buffer.data() + pos;
    // The record is split at SplitAt, and the gap is put between head and tail so the tail ends
    // right before the checksum.
    constexpr int gap = ImageLayout::ChecksumOffset - ConfigRecord::Size; // 1424 zero bytes
    // Sums the record's bytes only, not the gap. The sum is unsigned 32-bit and wraps on overflow.
    std::uint32_t sum = 0;
    for (int i = 0; i < ConfigRecord::SplitAt; ++i) {
        block[i] = record[i];
        sum += record[i];
    }
    std::fill(block + ConfigRecord::SplitAt, block + ConfigRecord::SplitAt + gap, 0);
    for (int i = ConfigRecord::SplitAt; i < ConfigRecord::Size; ++i) {
        block[i + gap] = record[i];
        sum += record[i];
    }
    putU32(block + ImageLayout::ChecksumOffset, sum);
    return pos + ImageLayout::GeneralBlockSize;
}

Status ConfigurationCompiler::compileAndWrite(const ProjectFiles& files, const TextTable& texts,
                                              const QString& imagePath)
{
    const Status compiled = Compile_Image(files, texts);
    // The file is only written after a successful compilation; otherwise the compilation's error
    // is returned.
    return compiled ? Write_Bank_File(imagePath) : compiled;
}

QByteArray ConfigurationCompiler::image() const
{
    // Only the first Image_Length bytes are copied, so after a failure this is an empty array.
    return QByteArray(reinterpret_cast<const char*>(Image_Buffer.data()), Image_Length);
}

Status ConfigurationCompiler::Write_Bank_File(const QString& path) const
{
    // Zero length is the only test for a compiled image.
    if (Image_Length == 0)
        return Status::failure(QStringLiteral("Nothing to write to %1: the project was not compiled").arg(path));
    return saveFile(path, image());
}

} // namespace kalidor
