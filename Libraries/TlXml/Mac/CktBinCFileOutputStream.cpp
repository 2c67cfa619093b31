/*
 * Passes bytes on to a CFile from its current position. Write and position errors reach the
 * caller, but those of the closing flush and rewind are dropped. Without a file the output is
 * discarded.
 */
#include "CktBinCFileOutputStream.h"

#include "CException.h"
#include "CFile.h"

#include <climits>

CktBinCFileOutputStream::CktBinCFileOutputStream(CFile* file) : m_pFile(file) {}

CktBinCFileOutputStream::~CktBinCFileOutputStream()
{
    if (m_pFile == nullptr)
        return;
    try {
        // If the flush throws, the rewind is skipped too.
        m_pFile->Flush();
        m_pFile->SeekToBegin();
    } catch (CException* e) {
        e->Delete();
    }
}

void CktBinCFileOutputStream::writeBytes(const XMLByte* const toGo, const XMLSize_t maxToWrite)
{
    if (m_pFile == nullptr)
        return;
    for (XMLSize_t done = 0; done < maxToWrite;) {
        const XMLSize_t rest = maxToWrite - done;
        // Where XMLSize_t is 64 bits, 5,000,000,000 bytes go out as 4,294,967,295 and then
        // 705,032,705.
        const unsigned chunk = rest > UINT_MAX ? UINT_MAX : static_cast<unsigned>(rest);
        m_pFile->Write(toGo + done, chunk);
        done += chunk;
    }
}

XMLFilePos CktBinCFileOutputStream::curPos() const
{
    return m_pFile != nullptr ? static_cast<XMLFilePos>(m_pFile->GetPosition()) : 0;
}
