/*
 * Stores the find position in steps: Reset clears the flags, then SetStartTopic and SetMatch fill
 * in the two topics. Only SetMatch sets m_valid, so after a reset both topic getters return null
 * until it runs. The getters and IsValid resolve the stored ids through Lookup.
 */
#include "CktFindCommandState.h"

#include "CktCommandStateManager.h"
#include "CktDocument.h"
#include "CktTopic.h"

#include <algorithm>

IMPLEMENT_CREATABLE_CLASS(CktFindCommandState, CktCommandState)

CktFindCommandState::CktFindCommandState() = default;

CktFindCommandState::~CktFindCommandState() = default;

CktFindCommandState* CktFindCommandState::Get(CktDocument* document)
{
    if (document == nullptr || document->GetCommandStateManager() == nullptr)
        return nullptr;
    return dynamic_cast<CktFindCommandState*>(
        document->GetCommandStateManager()->GetCommandState(&CktFindCommandState::classCktFindCommandState));
}

// The ends may come in either order: Reset(9, 4) gives m_startFrom 4 and m_startTo 9, but
// m_matchStart stays 9. The old ids remain, ignored because their flags are cleared.
void CktFindCommandState::Reset(int32_t start, int32_t end)
{
    m_part = kPartText;
    m_matchStart = start;
    m_matchEnd = end;
    m_startFrom = std::min(start, end);
    m_startTo = std::max(start, end);
    m_startCoversTopic = false;
    m_startTopicSet = false;
    m_matchTopicSet = false;
    m_valid = false;
    m_lastFindText.Empty();
}

void CktFindCommandState::SetStartTopic(CktTopic* topic)
{
    m_startTopicSet = topic != nullptr;
    m_startTopic = topic != nullptr ? topic->GetObjectId() : CktId();
}

// The part and range are not written here; they are public fields set separately.
void CktFindCommandState::SetMatch(CktTopic* topic)
{
    m_matchTopic = topic != nullptr ? topic->GetObjectId() : CktId();
    m_matchTopicSet = true;
    m_valid = true;
}

CktTopic* CktFindCommandState::Lookup(const CktId& id) const
{
    CktDocument* document = GetDocument();
    CktDataModelObject* object = document != nullptr ? document->FindDataModelObjectById(id) : nullptr;
    // The id lookup returns a general data model object, so its kind is checked before the
    // static_cast.
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

bool CktFindCommandState::IsValid() const
{
    return m_valid && m_startTopicSet && m_matchTopicSet && Lookup(m_startTopic) != nullptr && Lookup(m_matchTopic) != nullptr;
}

CktTopic* CktFindCommandState::GetStartTopic() const
{
    return m_valid && m_startTopicSet ? Lookup(m_startTopic) : nullptr;
}

CktTopic* CktFindCommandState::GetMatchTopic() const
{
    return m_valid && m_matchTopicSet ? Lookup(m_matchTopic) : nullptr;
}
