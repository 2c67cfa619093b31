/*
 * Holds the position of a document's spelling check between commands. Topics are kept as object
 * ids with a set flag and looked up on each read, so one that has been removed from the document
 * comes back as null and not as a dangling pointer. Commands reach the state through Get, and
 * after Reset they must set the topics again before IsValid can hold.
 */
#include "CktSpellingCommandState.h"

#include "CktCommandStateManager.h"
#include "CktDocument.h"
#include "CktTopic.h"

IMPLEMENT_CREATABLE_CLASS(CktSpellingCommandState, CktCommandState)

CktSpellingCommandState::CktSpellingCommandState() = default;

CktSpellingCommandState::~CktSpellingCommandState() = default;

CktSpellingCommandState* CktSpellingCommandState::Get(CktDocument* document)
{
    if (document == nullptr || document->GetCommandStateManager() == nullptr)
        return nullptr;
    return dynamic_cast<CktSpellingCommandState*>(
        document->GetCommandStateManager()->GetCommandState(&CktSpellingCommandState::classCktSpellingCommandState));
}

void CktSpellingCommandState::Reset()
{
    m_phase = kPhaseText;
    m_foundKind = kFoundNone;
    m_wordShown = false;
    m_resume = 0;
    m_counter = 0;
    // The ids keep their old values, but Lookup ignores them while their flags are down.
    m_startSet = m_currentSet = m_lastFoundSet = m_valid = false;
    m_lastAnsweredWord.Empty();
    m_previousNotesWord.Empty();
}

CktTopic* CktSpellingCommandState::Lookup(const CktId& id, bool set) const
{
    if (!set)
        return nullptr;
    CktDocument* document = GetDocument();
    CktDataModelObject* object = document != nullptr ? document->FindDataModelObjectById(id) : nullptr;
    // The kind is tested before the static_cast, since an id alone does not prove that the object
    // is a topic.
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

bool CktSpellingCommandState::IsValid() const
{
    // The last found topic is required too, so a check that has not found a word yet is not valid
    // even after SetCurrentTopic.
    return m_valid && GetStartTopic() != nullptr && GetCurrentTopic() != nullptr && GetLastFoundTopic() != nullptr;
}

void CktSpellingCommandState::SetStartTopic(CktTopic* topic)
{
    m_startSet = topic != nullptr;
    m_startTopic = topic != nullptr ? topic->GetObjectId() : CktId();
}

void CktSpellingCommandState::SetCurrentTopic(CktTopic* topic)
{
    m_currentSet = topic != nullptr;
    m_currentTopic = topic != nullptr ? topic->GetObjectId() : CktId();
    // Raised for a null topic as well; IsValid still fails then, because the current topic does
    // not resolve.
    m_valid = true;
    ++m_counter;
}

void CktSpellingCommandState::SetLastFoundTopic(CktTopic* topic)
{
    m_lastFoundSet = topic != nullptr;
    m_lastFoundTopic = topic != nullptr ? topic->GetObjectId() : CktId();
}

CktTopic* CktSpellingCommandState::GetStartTopic() const
{
    return Lookup(m_startTopic, m_startSet);
}

CktTopic* CktSpellingCommandState::GetCurrentTopic() const
{
    return Lookup(m_currentTopic, m_currentSet);
}

CktTopic* CktSpellingCommandState::GetLastFoundTopic() const
{
    return Lookup(m_lastFoundTopic, m_lastFoundSet);
}
