/*
 * Specialises the topic shape style command by fixing its last constructor argument at 2; kind,
 * level and the horizontal flag pass through unchanged.
 */
#include "CktCalloutFloatingTopicShapeStyleCommand.h"

#include <CoreFoundation/CFString.h>

CktCalloutFloatingTopicShapeStyleCommand::CktCalloutFloatingTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal)
    : CktTopicShapeStyleCommand(document, kind, level, horizontal, 2)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLOR"));
}

CktCalloutFloatingTopicShapeStyleCommand::~CktCalloutFloatingTopicShapeStyleCommand() = default;
