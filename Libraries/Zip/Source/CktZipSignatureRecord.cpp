/*
 * Keeps the signature data found in an archive as an owned block of bytes, without interpreting
 * it. Initialize and Read both start with Empty, which frees the previous block, and Read reports
 * its outcome through m_signature.
 */
#include "CktZipSignatureRecord.h"

#include "CFile.h"
#include "CktZipByteOrder.h"

IMPLEMENT_RUNTIME_CLASS(CktZipSignatureRecord, CktZipRecord)

CktZipSignatureRecord::CktZipSignatureRecord() : CktZipRecord(Signature) {}

CktZipSignatureRecord::~CktZipSignatureRecord()
{
    Empty();
}

void CktZipSignatureRecord::Initialize(uint16_t length, const void* data)
{
    Empty();
    m_signature = Signature;
    m_data = CopyBlock(data, length);
    // Null data gives no block, so the length becomes 0 and never claims bytes that are not there.
    m_dataLength = m_data ? length : 0;
}

void CktZipSignatureRecord::Empty()
{
    delete[] m_data;
    m_data = nullptr;
    m_signature = 0;
    m_dataLength = 0;
}

void CktZipSignatureRecord::Read(CFile* file)
{
    Empty();
    unsigned char fixed[FixedSize];
    if (file->Read(fixed, FixedSize) != FixedSize)
        return;
    m_signature = CktZipByteOrder::Get32(fixed);
    if (m_signature != Signature)
        return;
    m_dataLength = CktZipByteOrder::Get16(fixed + 4);
    // When the file ends early, Empty frees the partly read block and resets the signature to 0.
    if (!ReadBlock(file, m_dataLength, m_data))
        Empty();
}

void CktZipSignatureRecord::Write(CFile*) {}

// Gives the size of the record as held, although Write puts nothing in the file.
uint32_t CktZipSignatureRecord::CalculateSize()
{
    return FixedSize + m_dataLength;
}
