/*
 * Running the command commits the reflector of the text property given at construction, or does
 * nothing for null. The property is not owned and must still exist when Execute runs.
 */
#include "CktSynchronizeTextPropertyCommand.h"

#include "CktTextProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktSynchronizeTextPropertyCommand, CktCommand)

CktSynchronizeTextPropertyCommand::CktSynchronizeTextPropertyCommand(CktDocument* document, CktTextProperty* text)
    : CktCommand(document), m_pText(text)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
}

CktSynchronizeTextPropertyCommand::~CktSynchronizeTextPropertyCommand() = default;

void CktSynchronizeTextPropertyCommand::Execute()
{
    if (m_pText != nullptr)
        m_pText->CommitReflector();
}
