/*
 * Fixes the last argument of the topic shape style command at 0 and gives the command the
 * sub-topics shape name.
 */
#include "CktSubTopicShapeStyleCommand.h"

#include <CoreFoundation/CFString.h>

CktSubTopicShapeStyleCommand::CktSubTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal)
    : CktTopicShapeStyleCommand(document, kind, level, horizontal, 0)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SUBTOPICS_SHAPE"));
}

CktSubTopicShapeStyleCommand::~CktSubTopicShapeStyleCommand() = default;
