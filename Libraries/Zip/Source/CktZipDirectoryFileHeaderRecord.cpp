/*
 * Converts one central directory header between its fields and its bytes in a file. For writing,
 * PreInitialize comes first because it resets the whole record; Initialize then adds CRC and
 * sizes, PostInitialize the local header offset, and Write emits the result. Read fills the same
 * fields from a file and shows failure through m_signature, not through a result. The record owns
 * m_extra, which Empty frees, so the destructor, PreInitialize and Read go through Empty.
 */
#include "CktZipDirectoryFileHeaderRecord.h"

#include "CFile.h"
#include "CktZipByteOrder.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktZipDirectoryFileHeaderRecord, CktZipRecord)

CktZipDirectoryFileHeaderRecord::CktZipDirectoryFileHeaderRecord() : CktZipRecord(Signature) {}

CktZipDirectoryFileHeaderRecord::~CktZipDirectoryFileHeaderRecord()
{
    Empty();
}

void CktZipDirectoryFileHeaderRecord::PreInitialize(uint16_t versionMadeBy, uint16_t versionNeeded, uint16_t flags,
                                                    uint16_t method, uint16_t time, uint16_t date,
                                                    uint16_t extraLength, uint16_t diskNumberStart,
                                                    uint16_t internalAttributes, uint32_t externalAttributes,
                                                    const CString& name, const CString& comment, const void* extra)
{
    // This also clears m_name, m_comment and m_extra, so the arguments must not refer to this
    // record's own members.
    Empty();
    m_signature = Signature;
    m_versionMadeBy = versionMadeBy;
    m_versionNeeded = versionNeeded;
    m_flags = flags;
    m_method = method;
    m_time = time;
    m_date = date;
    m_diskNumberStart = diskNumberStart;
    m_internalAttributes = internalAttributes;
    m_externalAttributes = externalAttributes;
    m_name = name;
    m_comment = comment;
    // Lengths count UTF-8 bytes, not characters: five letters of which one takes two bytes give 6.
    m_nameLength = static_cast<uint16_t>(Utf8Field(name).size());
    m_commentLength = static_cast<uint16_t>(Utf8Field(comment).size());
    m_extra = CopyBlock(extra, extraLength);
    // Keeps length and pointer consistent: a null m_extra goes with 0, whatever length was passed.
    m_extraLength = m_extra ? extraLength : 0;
}

void CktZipDirectoryFileHeaderRecord::Initialize(uint32_t crc, uint32_t compressedSize, uint32_t uncompressedSize)
{
    m_crc = crc;
    m_compressedSize = compressedSize;
    m_uncompressedSize = uncompressedSize;
}

void CktZipDirectoryFileHeaderRecord::PostInitialize(uint32_t localHeaderOffset)
{
    m_localHeaderOffset = localHeaderOffset;
}

void CktZipDirectoryFileHeaderRecord::Empty()
{
    delete[] m_extra;
    m_extra = nullptr;
    m_signature = 0;
    m_versionMadeBy = m_versionNeeded = m_flags = m_method = m_time = m_date = 0;
    m_crc = m_compressedSize = m_uncompressedSize = 0;
    m_nameLength = m_extraLength = m_commentLength = 0;
    m_diskNumberStart = m_internalAttributes = 0;
    m_externalAttributes = m_localHeaderOffset = 0;
    m_name.Empty();
    m_comment.Empty();
}

void CktZipDirectoryFileHeaderRecord::Read(CFile* file)
{
    Empty();
    unsigned char fixed[FixedSize];
    if (file->Read(fixed, FixedSize) != FixedSize)
        return;
    m_signature = CktZipByteOrder::Get32(fixed);
    // A different signature stays in m_signature while the other fields are empty, so a caller can
    // see what was met; a short read leaves 0 instead.
    if (m_signature != Signature)
        return;
    m_versionMadeBy = CktZipByteOrder::Get16(fixed + 4);
    m_versionNeeded = CktZipByteOrder::Get16(fixed + 6);
    m_flags = CktZipByteOrder::Get16(fixed + 8);
    m_method = CktZipByteOrder::Get16(fixed + 10);
    m_time = CktZipByteOrder::Get16(fixed + 12);
    m_date = CktZipByteOrder::Get16(fixed + 14);
    m_crc = CktZipByteOrder::Get32(fixed + 16);
    m_compressedSize = CktZipByteOrder::Get32(fixed + 20);
    m_uncompressedSize = CktZipByteOrder::Get32(fixed + 24);
    m_nameLength = CktZipByteOrder::Get16(fixed + 28);
    m_extraLength = CktZipByteOrder::Get16(fixed + 30);
    m_commentLength = CktZipByteOrder::Get16(fixed + 32);
    m_diskNumberStart = CktZipByteOrder::Get16(fixed + 34);
    m_internalAttributes = CktZipByteOrder::Get16(fixed + 36);
    m_externalAttributes = CktZipByteOrder::Get32(fixed + 38);
    // The last fixed field: offset 42 plus 4 bytes gives FixedSize, 46.
    m_localHeaderOffset = CktZipByteOrder::Get32(fixed + 42);
    // The three parts follow in file order and the first failure stops the chain; Empty then frees
    // an extra field already read and sets the signature to 0.
    if (!ReadText(file, m_nameLength, m_name) || !ReadBlock(file, m_extraLength, m_extra) ||
        !ReadText(file, m_commentLength, m_comment))
        Empty();
}

void CktZipDirectoryFileHeaderRecord::Write(CFile* file)
{
    // Lengths are taken from the encoded texts, not from m_nameLength and m_commentLength, so a
    // name changed after Read or PreInitialize is written with its own length.
    const std::vector<char> name = Utf8Field(m_name);
    const std::vector<char> comment = Utf8Field(m_comment);
    const uint16_t extraLength = m_extra ? m_extraLength : 0;
    // A 5-byte name, a 4-byte extra field and no comment make 46 + 5 + 4 = 55 bytes, written in
    // one call below.
    std::vector<unsigned char> bytes(FixedSize + name.size() + extraLength + comment.size());
    unsigned char* fixed = bytes.data();
    CktZipByteOrder::Put32(fixed, m_signature);
    CktZipByteOrder::Put16(fixed + 4, m_versionMadeBy);
    CktZipByteOrder::Put16(fixed + 6, m_versionNeeded);
    CktZipByteOrder::Put16(fixed + 8, m_flags);
    CktZipByteOrder::Put16(fixed + 10, m_method);
    CktZipByteOrder::Put16(fixed + 12, m_time);
    CktZipByteOrder::Put16(fixed + 14, m_date);
    CktZipByteOrder::Put32(fixed + 16, m_crc);
    CktZipByteOrder::Put32(fixed + 20, m_compressedSize);
    CktZipByteOrder::Put32(fixed + 24, m_uncompressedSize);
    CktZipByteOrder::Put16(fixed + 28, static_cast<uint16_t>(name.size()));
    CktZipByteOrder::Put16(fixed + 30, extraLength);
    CktZipByteOrder::Put16(fixed + 32, static_cast<uint16_t>(comment.size()));
    CktZipByteOrder::Put16(fixed + 34, m_diskNumberStart);
    CktZipByteOrder::Put16(fixed + 36, m_internalAttributes);
    CktZipByteOrder::Put32(fixed + 38, m_externalAttributes);
    CktZipByteOrder::Put32(fixed + 42, m_localHeaderOffset);
    unsigned char* next = std::copy(name.begin(), name.end(), fixed + FixedSize);
    // With a null m_extra the length is 0, so this copies nothing.
    next = std::copy(m_extra, m_extra + extraLength, next);
    std::copy(comment.begin(), comment.end(), next);
    file->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

// Must follow the same rules as Write, encoded texts and no extra length for a null m_extra, or a
// size computed in advance would differ from the bytes written.
uint32_t CktZipDirectoryFileHeaderRecord::CalculateSize()
{
    return FixedSize + static_cast<uint32_t>(Utf8Field(m_name).size() + Utf8Field(m_comment).size()) +
           (m_extra ? m_extraLength : 0);
}
