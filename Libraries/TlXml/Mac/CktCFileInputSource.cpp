/*
 * Lets the parser read from a CFile; the streams made here share that one file, which must outlive
 * them.
 */
#include "CktCFileInputSource.h"

#include "CktBinCFileInputStream.h"

#include <xercesc/util/PlatformUtils.hpp>

CktCFileInputSource::CktCFileInputSource(CFile* file)
    : xercesc::InputSource(xercesc::XMLPlatformUtils::fgMemoryManager), m_pFile(file)
{
}

CktCFileInputSource::~CktCFileInputSource() = default;

xercesc::BinInputStream* CktCFileInputSource::makeStream() const
{
    return new CktBinCFileInputStream(m_pFile);
}
