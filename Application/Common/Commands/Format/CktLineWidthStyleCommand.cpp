/*
 * Addresses the default line style element of a kind and level, which also holds the dash style;
 * the accessors touch only the width.
 */
#include "CktLineWidthStyleCommand.h"

#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktLineWidthStyleCommand::CktLineWidthStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultLineStyleElementName, CktLineStyleProperty::GetThisSchemaTypeMap())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEWIDTH"));
}

CktLineWidthStyleCommand::~CktLineWidthStyleCommand() = default;
