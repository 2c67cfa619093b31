/*
 * Binds a style command to the default connection style element of a kind and level; the index
 * goes through to the base as its last argument to select one relationship end.
 */
#include "CktIndexedConnectionStyleStyleCommand.h"

#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktIndexedConnectionStyleStyleCommand::CktIndexedConnectionStyleStyleCommand(uint32_t index, CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultConnectionStyleElementName, CktConnectionStyleProperty::GetThisSchemaTypeMap(), index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CONNECTIONSHAPE"));
}

CktIndexedConnectionStyleStyleCommand::~CktIndexedConnectionStyleStyleCommand() = default;
