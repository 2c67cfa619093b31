#include "CktXmlMemoryFile.h"

#include <cstdlib>

IMPLEMENT_RUNTIME_CLASS(CktXmlMemoryFile, CMemFile)

CktXmlMemoryFile::CktXmlMemoryFile() : CMemFile(1024) {}

CktXmlMemoryFile::CktXmlMemoryFile(unsigned initialSize, unsigned growBytes) : CMemFile(growBytes)
{
    if (initialSize == 0)
        return;
    unsigned char* buffer = static_cast<unsigned char*>(std::calloc(initialSize, 1));
    if (buffer == nullptr)
        return;
    Attach(buffer, initialSize, growBytes);
    m_autoDelete = true;
}

CktXmlMemoryFile::CktXmlMemoryFile(unsigned char* data, unsigned length, unsigned growBytes)
    : CMemFile(data, length, growBytes)
{
}

CktXmlMemoryFile::~CktXmlMemoryFile() = default;

void CktXmlMemoryFile::FitToLength()
{
    if (!m_autoDelete || m_growBytes == 0 || m_pBuffer == nullptr || m_fileSize == 0 || m_fileSize == m_bufferSize)
        return;
    if (unsigned char* fitted = Realloc(m_pBuffer, m_fileSize)) {
        m_pBuffer = fitted;
        m_bufferSize = m_fileSize;
    }
}
