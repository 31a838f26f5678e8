// The configuration image decoder, on inputs made image-sized so that every record is reached.
#include "device/ImageDecoder.h"
#include "device/ImageLayout.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace kalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray image(reinterpret_cast<const char*>(data), qsizetype(size));
    decodeImage(image); // as given: any size but 96256 is refused
    // The input spread over an image: it lands on the general block and the records.
    QByteArray whole(ImageLayout::Length, '\0');
    for (qsizetype i = 0; i < image.size(); ++i)
        whole[(i * 7919) % ImageLayout::Length] = image[i];
    if (const Result<DecodedImage> decoded = decodeImage(whole)) {
        for (const DecodedImage::SnmpRule& rule : decoded.value().snmpRules)
            snmpFlagNames(rule.flags);
    }
    return 0;
}
