/*
 * Packs a list of paths into one byte block and reads such a block back. Make writes a fixed
 * 16-byte header and sends each name through PutUnit. Parse takes the start of the names from the
 * offset in the header, so a longer header is accepted too.
 */
#include "CktFileNameBlock.h"

#include <cstdint>

namespace {

constexpr uint32_t FileNameBlockHeaderSize = 16;

void PutUnit(std::vector<unsigned char>& block, char16_t unit)
{
    // Low byte first whatever the machine's byte order: 0x0041 is stored as 41 00.
    block.push_back(static_cast<unsigned char>(unit & 0xFF));
    block.push_back(static_cast<unsigned char>(unit >> 8));
}

}  // namespace

std::vector<unsigned char> CktFileNameBlock::Make(const std::vector<CString>& fileNames)
{
    std::vector<unsigned char> block = {FileNameBlockHeaderSize, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    for (const CString& name : fileNames) {
        for (int index = 0; index < name.GetLength(); ++index)
            PutUnit(block, name.GetAt(index));
        PutUnit(block, 0);
    }
    // Directly after the last name's zero, this second zero reads as an empty name, which is what
    // makes Parse return true.
    PutUnit(block, 0);
    return block;
}

bool CktFileNameBlock::Parse(const std::vector<unsigned char>& block, std::vector<CString>& fileNames)
{
    fileNames.clear();
    if (block.size() < FileNameBlockHeaderSize)
        return false;
    const uint64_t offset = static_cast<uint64_t>(block[0]) | static_cast<uint64_t>(block[1]) << 8 |
                            static_cast<uint64_t>(block[2]) << 16 | static_cast<uint64_t>(block[3]) << 24;
    size_t at = static_cast<size_t>(offset);
    // An offset equal to the block size passes here, but the loop then finds no closing name and
    // the result is still false.
    if (offset < FileNameBlockHeaderSize || offset > block.size())
        return false;
    std::u16string name;
    while (at + 2 <= block.size()) {
        const char16_t unit = static_cast<char16_t>(block[at] | block[at + 1] << 8);
        at += 2;
        if (unit != 0) {
            name.push_back(unit);
            continue;
        }
        if (name.empty())
            return true;
        // CString does not copy UTF-16 text it is made from.
        CString copy;
        copy.Append(CString(name.c_str(), static_cast<unsigned long>(name.size())));
        fileNames.push_back(copy);
        name.clear();
    }
    // No closing empty name: the block was cut short.
    fileNames.clear();
    return false;
}
