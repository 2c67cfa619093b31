/*
 * Hands formatter output to a CFile and latches the first file error in m_failed. From then on
 * writes and flushes do nothing until SetFile clears the flag, so one HasFailed check at the end
 * covers the whole output.
 */
#include "CktCFileFormatTarget.h"

#include "CFile.h"
#include "CFileException.h"

#include <climits>

const char16_t CktCFileFormatTarget::WriteFailedMessage[] =
    u"The Xerces write was unable to write the file.  ThoughtLoom may have run out of memory.";

CktCFileFormatTarget::CktCFileFormatTarget(CFile* file) : m_pFile(file) {}

// Neither flushes nor rewinds the file, so buffered bytes depend on an earlier flush call.
CktCFileFormatTarget::~CktCFileFormatTarget() = default;

void CktCFileFormatTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const)
{
    if (m_failed || m_pFile == nullptr)
        return;
    try {
        for (XMLSize_t done = 0; done < count;) {
            const XMLSize_t rest = count - done;
            const unsigned chunk = rest > UINT_MAX ? UINT_MAX : static_cast<unsigned>(rest);
            m_pFile->Write(toWrite + done, chunk);
            done += chunk;
        }
    } catch (CFileException* e) {
        // Only CFileException is absorbed; other exceptions pass through. Chunks written before
        // the error stay in the file.
        e->Delete();
        m_failed = true;
    }
}

void CktCFileFormatTarget::flush()
{
    if (m_failed || m_pFile == nullptr)
        return;
    try {
        m_pFile->Flush();
    } catch (CFileException* e) {
        e->Delete();
        m_failed = true;
    }
}
