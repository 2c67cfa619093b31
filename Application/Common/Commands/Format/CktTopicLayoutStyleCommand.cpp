/*
 * Ties the style command to the topic layout element of one kind and level; the accessors that
 * read and write its values are inline in the header.
 */
#include "CktTopicLayoutStyleCommand.h"

#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktTopicLayoutStyleCommand::CktTopicLayoutStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultTopicLayoutElementName, CktTopicLayoutProperty::GetThisSchemaTypeMap())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TOPIC_LAYOUT"));
}

CktTopicLayoutStyleCommand::~CktTopicLayoutStyleCommand() = default;
