/*
 * Fixes the last argument of the base topic shape command to 1, the label shape, leaving kind,
 * level and orientation to the caller.
 */
#include "CktLabelFloatingTopicShapeStyleCommand.h"

#include <CoreFoundation/CFString.h>

CktLabelFloatingTopicShapeStyleCommand::CktLabelFloatingTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal)
    : CktTopicShapeStyleCommand(document, kind, level, horizontal, 1)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLOR"));
}

CktLabelFloatingTopicShapeStyleCommand::~CktLabelFloatingTopicShapeStyleCommand() = default;
