/*
 * Offers three ways to name the target: the document alone, a given range or a single object. All
 * three address the line style element, which the line width command also uses; the two commands
 * differ in the member their template arguments select.
 */
#include "CktLineDashStyleCommand.h"

#include <CoreFoundation/CFString.h>

CktLineDashStyleCommand::CktLineDashStyleCommand(CktDocument* document)
    : CktRememberedValueRangeCommand(document, ApplicationName(LineStyleElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEDASHSTYLE"));
}

CktLineDashStyleCommand::CktLineDashStyleCommand(CktDocument* document, CktDataModelRange* range)
    : CktRememberedValueRangeCommand(document, range, ApplicationName(LineStyleElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEDASHSTYLE"));
}

CktLineDashStyleCommand::CktLineDashStyleCommand(CktDocument* document, CktDataModelObject* object)
    : CktRememberedValueRangeCommand(document, object, ApplicationName(LineStyleElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LINEDASHSTYLE"));
}

CktLineDashStyleCommand::~CktLineDashStyleCommand() = default;
