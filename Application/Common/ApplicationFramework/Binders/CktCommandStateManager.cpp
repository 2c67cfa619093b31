/*
 * Builds command states on demand, caches them by class pointer and owns them until it is
 * destroyed.
 */
#include "CktCommandStateManager.h"

#include "CRuntimeClass.h"
#include "CktCommandState.h"

IMPLEMENT_RUNTIME_CLASS(CktCommandStateManager, CObject)

CktCommandStateManager::CktCommandStateManager(CktDocument* document) : m_pDocument(document)
{
}

CktCommandStateManager::~CktCommandStateManager()
{
    for (auto& [stateClass, state] : m_states)
        delete state;
    m_states.clear();
}

CktCommandState* CktCommandStateManager::GetCommandState(const CRuntimeClass* stateClass)
{
    auto found = m_states.find(stateClass);
    if (found != m_states.end())
        return found->second;
    CObject* made = stateClass->CreateObject();
    auto* state = dynamic_cast<CktCommandState*>(made);
    if (state == nullptr) {
        // The wrong kind of object has no other owner. Nothing is cached, so a later request tries
        // again.
        delete made;
        return nullptr;
    }
    // Set before Initialize so that an override can already use the document.
    state->SetDocument(m_pDocument);
    state->Initialize();
    m_states.emplace(stateClass, state);
    return state;
}
