/*
 * Offers three ways to name the target: the document alone, a given range or a single object. All
 * three must pass the relationship line shape element, because the template arguments in the
 * header read m_lineShape from the property class of that element.
 */
#include "CktLineShapeCommand.h"

#include <CoreFoundation/CFString.h>

CktLineShapeCommand::CktLineShapeCommand(CktDocument* document)
    : CktRememberedValueRangeCommand(document, ApplicationName(RelationshipLineShapeElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINE_SHAPE"));
}

CktLineShapeCommand::CktLineShapeCommand(CktDocument* document, CktDataModelRange* range)
    : CktRememberedValueRangeCommand(document, range, ApplicationName(RelationshipLineShapeElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINE_SHAPE"));
}

CktLineShapeCommand::CktLineShapeCommand(CktDocument* document, CktDataModelObject* object)
    : CktRememberedValueRangeCommand(document, object, ApplicationName(RelationshipLineShapeElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINE_SHAPE"));
}

CktLineShapeCommand::~CktLineShapeCommand() = default;
