#pragma once

#include <QString>

#include <array>
#include <optional>

namespace kalidor {

// The four fields of a device address, as typed.
using AddressFields = std::array<QString, 4>;

// Splits a stored address into the texts of the four fields: the parts before the first three
// dots, trimmed, and the rest. Nullopt unless each part reads as an integer 0..255.
std::optional<AddressFields> splitDeviceAddress(const QString& text);

// The address the fields make, joined with dots, texts as typed.
QString joinDeviceAddress(const AddressFields& fields);

} // namespace kalidor
