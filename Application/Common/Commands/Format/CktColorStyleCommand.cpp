/*
 * Ties the general style command to colours by giving it the default colour element name and the
 * schema type map of CktColorProperty.
 */
#include "CktColorStyleCommand.h"

#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktColorStyleCommand::CktColorStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultColorElementName, CktColorProperty::GetThisSchemaTypeMap())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLOR"));
}

CktColorStyleCommand::~CktColorStyleCommand() = default;
