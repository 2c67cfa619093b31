/*
 * Builds the boundary shape command for three kinds of target: the document alone, a given range
 * or a single object. The constructors pass the same element name to the templated base, which
 * does the value handling, and load the same command name.
 */
#include "CktBoundaryShapeCommand.h"

#include <CoreFoundation/CFString.h>

CktBoundaryShapeCommand::CktBoundaryShapeCommand(CktDocument* document)
    : CktRememberedValueRangeCommand(document, ApplicationName(BoundaryShapeElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE"));
}

CktBoundaryShapeCommand::CktBoundaryShapeCommand(CktDocument* document, CktDataModelRange* range)
    : CktRememberedValueRangeCommand(document, range, ApplicationName(BoundaryShapeElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE"));
}

CktBoundaryShapeCommand::CktBoundaryShapeCommand(CktDocument* document, CktDataModelObject* object)
    : CktRememberedValueRangeCommand(document, object, ApplicationName(BoundaryShapeElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE"));
}

CktBoundaryShapeCommand::~CktBoundaryShapeCommand() = default;
