// Bytes as text of hexadecimal digits and back, as RTF pictures and keychain records write them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CorvaneNSDataAdditions {
public:
    // Two lower-case digits per byte, in order, without separators.
    static std::string HexStringRepresentation(const std::vector<uint8_t>& bytes);
    // The bytes of the digit pairs (0-9, a-f, A-F); a pair with any other character, and a
    // last digit without its pair, end the bytes there.
    static std::vector<uint8_t> DataWithHexString(const std::string& text);
    // The value of a hexadecimal digit; -1 for any other character.
    static int HexDigitValue(char c);
};
