/*
 * Keeps a state's event handlers in a table indexed by event id and runs them. HandleEvent looks
 * up the handler, calls it and passes on its answer, while OnEnter reports the state to its parent
 * cluster, which is how later events reach it.
 */
#include "CktState.h"

#include "CktStateCluster.h"
#include "CktStateMachineEvent.h"

#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktState, CObject)

CktState::CktState(int32_t stateId, CktStateCluster* parent) : m_pParent(parent), m_stateId(stateId)
{
}

void CktState::AddEventHandler(int32_t eventId, EventHandler handler)
{
    // Cast to size_t, a negative id would become a huge index, so it is ignored.
    if (eventId < 0)
        return;
    const size_t index = static_cast<size_t>(eventId);
    // Skipped ids get empty slots: adding id 5 to an empty table makes six entries, and
    // FindEventHandler answers null for 0 to 4.
    if (index >= m_handlers.size())
        m_handlers.resize(index + 1);
    m_handlers[index] = std::move(handler);
}

const CktState::EventHandler* CktState::FindEventHandler(int32_t eventId) const
{
    if (eventId < 0 || static_cast<size_t>(eventId) >= m_handlers.size())
        return nullptr;
    const EventHandler& handler = m_handlers[static_cast<size_t>(eventId)];
    return handler ? &handler : nullptr;
}

CktState::EventHandler CktState::GetEventHandler(int32_t eventId) const
{
    const EventHandler* handler = FindEventHandler(eventId);
    return handler != nullptr ? *handler : EventHandler();
}

bool CktState::HandleEvent(CktStateMachineEvent* event, int32_t& nextStateId, CktStateMachineEventResult* result)
{
    const EventHandler* found = FindEventHandler(event->GetEventId());
    if (found == nullptr)
        return false;
    // A copy: the handler may change this state's table while it runs.
    const EventHandler handler = *found;
    const int32_t answer = handler(event, result);
    // A -2 is stored like a state id; only -1 leaves nextStateId alone.
    if (answer != kNoOpinion)
        nextStateId = answer;
    return true;
}

void CktState::OnEnter(int32_t& /*nextStateId*/)
{
    if (m_pParent != nullptr)
        m_pParent->ActivateChild(this);
}

void CktState::OnExit()
{
}
