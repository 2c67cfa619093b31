/*
 * Holds the closing record of a zip archive in memory and converts it to and from its on-disk
 * bytes. A record to write is filled in two steps: PreInitialize clears everything and sets the
 * disk numbers and comment, then PostInitialize adds the entry counts and the directory's size and
 * offset. Read fills the same fields from a file and reports its outcome through m_signature
 * alone. Write and CalculateSize both measure the comment from its text, so they agree with each
 * other.
 */
#include "CktZipDirectoryRecord.h"

#include "CFile.h"
#include "CktZipByteOrder.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktZipDirectoryRecord, CktZipRecord)

CktZipDirectoryRecord::CktZipDirectoryRecord() : CktZipRecord(Signature) {}

CktZipDirectoryRecord::~CktZipDirectoryRecord()
{
    Empty();
}

// Must run before PostInitialize, because Empty also zeroes the counts, size and offset set there.
void CktZipDirectoryRecord::PreInitialize(uint16_t diskNumber, uint16_t directoryStartDisk, const CString& comment)
{
    Empty();
    // Empty has zeroed the signature, and Write emits whatever m_signature holds.
    m_signature = Signature;
    m_diskNumber = diskNumber;
    m_directoryStartDisk = directoryStartDisk;
    m_comment = comment;
    m_commentLength = static_cast<uint16_t>(Utf8Field(comment).size());
}

void CktZipDirectoryRecord::PostInitialize(uint16_t entriesOnDisk, uint16_t totalEntries, uint32_t directorySize,
                                           uint32_t directoryOffset)
{
    m_entriesOnDisk = entriesOnDisk;
    m_totalEntries = totalEntries;
    m_directorySize = directorySize;
    m_directoryOffset = directoryOffset;
}

void CktZipDirectoryRecord::Empty()
{
    m_signature = 0;
    m_diskNumber = m_directoryStartDisk = m_entriesOnDisk = m_totalEntries = 0;
    m_directorySize = m_directoryOffset = 0;
    m_commentLength = 0;
    m_comment.Empty();
}

// There is no return value: the caller compares m_signature with Signature. It is 0 after a short
// read, and the foreign value, with the other fields still cleared, when another record stands
// here.
void CktZipDirectoryRecord::Read(CFile* file)
{
    Empty();
    unsigned char fixed[FixedSize];
    if (file->Read(fixed, FixedSize) != FixedSize)
        return;
    m_signature = CktZipByteOrder::Get32(fixed);
    if (m_signature != Signature)
        return;
    m_diskNumber = CktZipByteOrder::Get16(fixed + 4);
    m_directoryStartDisk = CktZipByteOrder::Get16(fixed + 6);
    m_entriesOnDisk = CktZipByteOrder::Get16(fixed + 8);
    m_totalEntries = CktZipByteOrder::Get16(fixed + 10);
    m_directorySize = CktZipByteOrder::Get32(fixed + 12);
    m_directoryOffset = CktZipByteOrder::Get32(fixed + 16);
    m_commentLength = CktZipByteOrder::Get16(fixed + 20);
    // A comment cut short by the end of the file discards the whole record, so a half-read one
    // never shows a valid signature.
    if (!ReadText(file, m_commentLength, m_comment))
        Empty();
}

// Builds the record in one buffer and writes it with a single call. A 5-byte comment gives 27
// bytes: the length 5 at offset 20 and the text from offset 22.
void CktZipDirectoryRecord::Write(CFile* file)
{
    const std::vector<char> comment = Utf8Field(m_comment);
    std::vector<unsigned char> bytes(FixedSize + comment.size());
    unsigned char* fixed = bytes.data();
    CktZipByteOrder::Put32(fixed, m_signature);
    CktZipByteOrder::Put16(fixed + 4, m_diskNumber);
    CktZipByteOrder::Put16(fixed + 6, m_directoryStartDisk);
    CktZipByteOrder::Put16(fixed + 8, m_entriesOnDisk);
    CktZipByteOrder::Put16(fixed + 10, m_totalEntries);
    CktZipByteOrder::Put32(fixed + 12, m_directorySize);
    CktZipByteOrder::Put32(fixed + 16, m_directoryOffset);
    // The length comes from the bytes just encoded, not from m_commentLength, so it matches the
    // text that follows even if m_comment was changed directly. Utf8Field caps it at 65535, so the
    // cast loses nothing.
    CktZipByteOrder::Put16(fixed + 20, static_cast<uint16_t>(comment.size()));
    std::copy(comment.begin(), comment.end(), fixed + FixedSize);
    file->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

uint32_t CktZipDirectoryRecord::CalculateSize()
{
    return FixedSize + static_cast<uint32_t>(Utf8Field(m_comment).size());
}
