#include "CktAttributedStringFactory.h"

namespace CktAttributedStringFactoryDetail {

CktAttributedStringFactory* g_installed = nullptr;

}  // namespace CktAttributedStringFactoryDetail

CktAttributedStringFactory::~CktAttributedStringFactory() = default;

CktAttributedStringFactory* CktAttributedStringFactory::Get()
{
    return CktAttributedStringFactoryDetail::g_installed;
}

void CktAttributedStringFactory::Install(CktAttributedStringFactory* factory)
{
    CktAttributedStringFactoryDetail::g_installed = factory;
}
