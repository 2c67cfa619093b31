/*
 * Keeps the one installed factory, which CktGraphicsImage fetches through Get for each image it
 * makes, and answers icon requests with null for factories that make no icons.
 */
#include "CktGraphicsImageFactory.h"

namespace CktGraphicsImageFactoryDetail {

CktGraphicsImageFactory* g_installed = nullptr;

}  // namespace CktGraphicsImageFactoryDetail

CktGraphicsImageFactory::~CktGraphicsImageFactory() = default;

CktGraphicsImage* CktGraphicsImageFactory::CreateFileIcon(const CString&)
{
    return nullptr;
}

CktGraphicsImage* CktGraphicsImageFactory::CreateURLApplicationIcon(const CString&)
{
    return nullptr;
}

CktGraphicsImageFactory* CktGraphicsImageFactory::Get()
{
    return CktGraphicsImageFactoryDetail::g_installed;
}

void CktGraphicsImageFactory::Install(CktGraphicsImageFactory* factory)
{
    // The factory replaced is not deleted; null leaves none installed.
    CktGraphicsImageFactoryDetail::g_installed = factory;
}
