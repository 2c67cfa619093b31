/*
 * Feeds the Xerces parser from a CFile, reading on from wherever the file stands once the
 * constructor has checked its position. CFile exceptions end here: the constructor and readBytes
 * replace them with Xerces exceptions, while curPos answers 0. Without a file the stream reads as
 * empty.
 */
#include "CktBinCFileInputStream.h"

#include "CException.h"
#include "CFile.h"

#include <xercesc/util/RuntimeException.hpp>

#include <climits>

CktBinCFileInputStream::CktBinCFileInputStream(CFile* file) : m_pFile(file)
{
    if (m_pFile == nullptr)
        return;
    try {
        m_start = static_cast<int64_t>(m_pFile->GetPosition());
        m_length = static_cast<int64_t>(m_pFile->GetLength());
        // A file at position 500 of 500 would read as empty, so it restarts at 0; one at 200 of
        // 500 is read from 200.
        if (m_start >= m_length) {
            m_pFile->SeekToBegin();
            m_start = 0;
        }
        return;
    } catch (CException* e) {
        e->Delete();
    }
    throw xercesc::RuntimeException(__FILE__, __LINE__, xercesc::XMLExcepts::File_CouldNotGetCurPos);
}

CktBinCFileInputStream::~CktBinCFileInputStream()
{
    if (m_pFile == nullptr)
        return;
    try {
        // Goes to 0, not to m_start, and swallows a failure because a destructor must not throw.
        m_pFile->SeekToBegin();
    } catch (CException* e) {
        e->Delete();
    }
}

XMLFilePos CktBinCFileInputStream::curPos() const
{
    if (m_pFile == nullptr)
        return 0;
    try {
        return static_cast<XMLFilePos>(m_pFile->GetPosition());
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

XMLSize_t CktBinCFileInputStream::readBytes(XMLByte* const toFill, const XMLSize_t maxToRead)
{
    if (m_pFile == nullptr)
        return 0;
    // CFile takes an unsigned count; a larger request is shortened and the parser asks again.
    const unsigned count = maxToRead > UINT_MAX ? UINT_MAX : static_cast<unsigned>(maxToRead);
    try {
        return m_pFile->Read(toFill, count);
    } catch (CException* e) {
        e->Delete();
    }
    throw xercesc::RuntimeException(__FILE__, __LINE__, xercesc::XMLExcepts::File_CouldNotReadFromFile);
}

const XMLCh* CktBinCFileInputStream::getContentType() const
{
    return nullptr;
}
