/*
 * Addresses the default relationship line shape element of a kind and level; the type map passed
 * here belongs to the property class the accessors use.
 */
#include "CktLineShapeStyleCommand.h"

#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktLineShapeStyleCommand::CktLineShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultRelationshipLineShapeElementName, CktRelationshipLineShapeProperty::GetThisSchemaTypeMap())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINE_SHAPE"));
}

CktLineShapeStyleCommand::~CktLineShapeStyleCommand() = default;
