/*
 * Holds one pointer to the installed factory, set by Install and handed out by Get; it is null
 * until something is installed and is not deleted here.
 */
#include "CktCommandFactory.h"
#include "CktCommand.h"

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

// Null means there is no such command.
std::unique_ptr<CktCommand> CktCommandFactory::CreateEditAttachmentCommand(CktDocument*, CktTopic*)
{
    return nullptr;
}

std::unique_ptr<CktCommand> CktCommandFactory::CreateOpenHyperlinkCommand(CktDocument*)
{
    return nullptr;
}
