/*
 * Offers three ways to name the target: the document alone, a given range or a single object. All
 * three address the line style element shared with the dash style command, while the template
 * arguments pick m_lineWidth as the member changed.
 */
#include "CktLineWidthCommand.h"

#include <CoreFoundation/CFString.h>

CktLineWidthCommand::CktLineWidthCommand(CktDocument* document)
    : CktRememberedValueRangeCommand(document, ApplicationName(LineStyleElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEWIDTH"));
}

CktLineWidthCommand::CktLineWidthCommand(CktDocument* document, CktDataModelRange* range)
    : CktRememberedValueRangeCommand(document, range, ApplicationName(LineStyleElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEWIDTH"));
}

CktLineWidthCommand::CktLineWidthCommand(CktDocument* document, CktDataModelObject* object)
    : CktRememberedValueRangeCommand(document, object, ApplicationName(LineStyleElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEWIDTH"));
}

CktLineWidthCommand::~CktLineWidthCommand() = default;
