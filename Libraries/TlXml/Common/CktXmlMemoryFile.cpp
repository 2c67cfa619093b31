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
