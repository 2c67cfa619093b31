/*
 * Addresses the default line style element of a kind and level, with the same element name and
 * type map as the line width style command.
 */
#include "CktLineDashStyleStyleCommand.h"

#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktLineDashStyleStyleCommand::CktLineDashStyleStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultLineStyleElementName, CktLineStyleProperty::GetThisSchemaTypeMap())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEDASHSTYLE"));
}

CktLineDashStyleStyleCommand::~CktLineDashStyleStyleCommand() = default;
