/*
 * Stateless conversion between bytes and hexadecimal text, where decoding stops at the digit
 * lookup's -1, so malformed input yields a shorter result, not an error.
 */
#include "CorvaneNSDataAdditions.h"

int CorvaneNSDataAdditions::HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string CorvaneNSDataAdditions::HexStringRepresentation(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

std::vector<uint8_t> CorvaneNSDataAdditions::DataWithHexString(const std::string& text)
{
    std::vector<uint8_t> bytes;
    // Written as i + 1 because size() - 1 would wrap around for empty text.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            break;
        // Both digits are 0 to 15 here, so "4F" gives 4 << 4 | 15 = 79.
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}
