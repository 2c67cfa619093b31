/*
 * Ties the general style command to boundary shapes by giving it the default boundary shape
 * element name and the schema type map of CktBoundaryShapeProperty.
 */
#include "CktBoundaryShapeStyleCommand.h"

#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktBoundaryShapeStyleCommand::CktBoundaryShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultBoundaryShapeElementName, CktBoundaryShapeProperty::GetThisSchemaTypeMap())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE"));
}

CktBoundaryShapeStyleCommand::~CktBoundaryShapeStyleCommand() = default;
