/*
 * A command container that adds only its display name; the commands put into it do the work.
 */
#include "CktTextModificationCommand.h"

#include <CoreFoundation/CFString.h>

CktTextModificationCommand::CktTextModificationCommand(CktDocument* document) : CktCommandContainer(document, true)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
}

CktTextModificationCommand::~CktTextModificationCommand() = default;
