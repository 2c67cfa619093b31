/*
 * Supplies the variable-length parts of the records: encoding text for writing, and reading or
 * copying text and byte blocks. Lengths are limited to 16 bits. Blocks come from new[] and belong
 * to the record that receives them.
 */
#include "CktZipRecord.h"

#include "CFile.h"
#include "CString.h"

#include <cstring>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktZipRecord, CObject)

std::vector<char> CktZipRecord::Utf8Field(const CString& text)
{
    StUTF8Buffer utf8(text);
    const char* bytes = utf8.Get() ? utf8.Get() : "";
    // The text ends at its first null character, so anything after one is not stored.
    size_t length = std::strlen(bytes);
    if (length > 0xFFFF) {
        length = 0xFFFF;
        // Never split a character: step back over continuation bytes.
        while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80)
            --length;
    }
    // The bytes are copied because the converter's buffer does not outlive this function.
    return std::vector<char>(bytes, bytes + length);
}

// On failure text is left unchanged, and the calling record empties itself.
bool CktZipRecord::ReadText(CFile* file, uint16_t count, CString& text)
{
    if (count == 0) {
        text.Empty();
        return true;
    }
    std::unique_ptr<char[]> bytes(new char[count]);
    if (file->Read(bytes.get(), count) != count)
        return false;
    text = CString(bytes.get(), static_cast<unsigned long>(count));
    return true;
}

// The old pointer is overwritten without being freed, so the caller has to release its block
// first. After a failed read block still points to the new memory, which the caller must free with
// delete[].
bool CktZipRecord::ReadBlock(CFile* file, uint16_t count, unsigned char*& block)
{
    block = nullptr;
    if (count == 0)
        return true;
    block = new unsigned char[count];
    if (file->Read(block, count) != count)
        return false;
    return true;
}

unsigned char* CktZipRecord::CopyBlock(const void* bytes, uint16_t count)
{
    if (count == 0 || !bytes)
        return nullptr;
    unsigned char* block = new unsigned char[count];
    std::memcpy(block, bytes, count);
    return block;
}
