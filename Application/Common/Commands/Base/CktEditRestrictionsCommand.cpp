/*
 * Loads a topic's restriction mask from its cache on construction and stores it back in Execute.
 * SetRestrictionMask replaces the mask rather than adding bits, so keeping 1 while adding 4 means
 * setting 5.
 */
#include "CktEditRestrictionsCommand.h"

#include "CktDocument.h"
#include "CktTopic.h"
#include "CktTopicCache.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktEditRestrictionsCommand, CktCommand)

CktEditRestrictionsCommand::CktEditRestrictionsCommand(CktDocument* document, CktDataModelObject* object)
    : CktCommand(document), m_pObject(object)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_EDIT_RESTRICTIONS"));
    // The kind check must precede the cast; for other objects, or without a cache, the mask stays
    // 0.
    if (document != nullptr && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)) {
        if (CktTopicCache* cache = document->GetTopicCache(static_cast<CktTopic*>(object)))
            m_mask = cache->GetEditRestriction();
    }
}

CktEditRestrictionsCommand::~CktEditRestrictionsCommand() = default;

void CktEditRestrictionsCommand::Execute()
{
    if (m_pDocument == nullptr || m_pObject == nullptr || !m_pObject->IsKindOf(&CktTopic::classCktTopic))
        return;
    if (CktTopicCache* cache = m_pDocument->GetTopicCache(static_cast<CktTopic*>(m_pObject)))
        cache->SetEditRestriction(m_mask);
}

uint32_t CktEditRestrictionsCommand::GetRestrictionMask(CktDocument* document, CktDataModelObject* object)
{
    // The temporary command is only constructed, never executed, so the cache is not written.
    CktEditRestrictionsCommand command(document, object);
    return command.GetRestrictionMask();
}
