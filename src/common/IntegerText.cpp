/*
 * Parses a signed 32-bit integer from text. It allows leading spaces, an optional sign, and a
 * decimal or hex prefix; nothing may follow the digits. readInteger does the work. toIntOrDefault
 * and readsAsIntegerIn only turn its empty result into a fallback or a range test.
 */
#include "common/IntegerText.h"

#include <cstdint>
#include <limits>

namespace kalidor {

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // A digit must also be below the base. In base 10, 'a' gives 10 and is rejected.
    return value < base ? value : -1;
}

} // namespace

std::optional<int> readInteger(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only U+0020 is skipped; a leading tab makes the text unreadable.
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Empty text or a lone prefix ("-", "$", "0x") gives no value.
    if (i == n)
        return std::nullopt;

    // One past INT32_MAX, so that the most negative value still fits before the sign is applied.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the 64-bit magnitude can never overflow. "99999999999"
        // stops at its tenth digit.
        if (magnitude > limit)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // "2147483648" reaches the limit and is refused here, while "-2147483648" becomes INT32_MIN.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int toIntOrDefault(QStringView text, int fallback)
{
    return readInteger(text).value_or(fallback);
}

bool readsAsIntegerIn(QStringView text, int low, int high)
{
    const std::optional<int> value = readInteger(text);
    return value && *value >= low && *value <= high;
}

} // namespace kalidor
