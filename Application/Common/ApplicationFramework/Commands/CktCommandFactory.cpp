#include "CktCommandFactory.h"

namespace CktCommandFactoryDetail {

CktCommandFactory* g_installed = nullptr;

}  // namespace CktCommandFactoryDetail

CktCommandFactory::~CktCommandFactory() = default;

CktCommandFactory* CktCommandFactory::Get()
{
    return CktCommandFactoryDetail::g_installed;
}

void CktCommandFactory::Install(CktCommandFactory* factory)
{
    CktCommandFactoryDetail::g_installed = factory;
}
