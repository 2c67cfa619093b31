/*
 * Gathers the deltas of one command in a group delta made on first use, and applies that group
 * when the record is executed. The group and the callbacks are held by raw pointer and deleted
 * with the record, except for callbacks that were moved out before.
 */
#include "CktDeltaCommand.h"

#include "CktCommandCallback.h"
#include "CktDelta.h"
#include "CktDocument.h"
#include "CktGroupDelta.h"
#include "CktSelectionProperty.h"
#include "EktDeltaApplication.h"

IMPLEMENT_RUNTIME_CLASS(CktDeltaCommand, CktCommand)

CktDeltaCommand::CktDeltaCommand(CktDocument* document, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this)
{
    m_name = name;
}

CktDeltaCommand::~CktDeltaCommand()
{
    if (m_pGroupDelta != nullptr)
        m_pGroupDelta->Delete();
    m_pGroupDelta = nullptr;
    for (CktCommandCallback* callback : m_callbacks)
        delete callback;
    m_callbacks.clear();
}

CktGroupDelta* CktDeltaCommand::EnsureGroupDelta()
{
    if (m_pGroupDelta == nullptr)
        m_pGroupDelta = CktGroupDelta::New(m_pDocument->GetContext(), m_name);
    return m_pGroupDelta;
}

bool CktDeltaCommand::IsEmpty() const
{
    return m_pGroupDelta == nullptr || m_pGroupDelta->IsEmpty();
}

void CktDeltaCommand::AddDeltaToTail(CktDelta* delta)
{
    EnsureGroupDelta()->AddDeltaToTail(delta, false);
}

void CktDeltaCommand::AddDeltaToHead(CktDelta* delta)
{
    EnsureGroupDelta()->AddDeltaToHead(delta, false);
}

CktDelta* CktDeltaCommand::GetLastDelta() const
{
    return m_pGroupDelta != nullptr ? m_pGroupDelta->GetTailDelta() : nullptr;
}

void CktDeltaCommand::DeleteDeltas()
{
    if (m_pGroupDelta == nullptr)
        return;
    // Only the deltas go; the emptied group is kept and takes later deltas.
    while (CktDelta* delta = m_pGroupDelta->RemoveHeadDelta())
        delta->Delete();
}

void CktDeltaCommand::DeleteDeltasAfter(CktDelta* last)
{
    if (m_pGroupDelta == nullptr)
        return;
    // With deltas a, b, c and last a, c and then b are deleted. A delta that is not in the group
    // is never met, so all of them go and the null test ends the loop.
    while (m_pGroupDelta->GetTailDelta() != nullptr && m_pGroupDelta->GetTailDelta() != last)
        m_pGroupDelta->RemoveTailDelta()->Delete();
}

void CktDeltaCommand::Execute()
{
    // Also covers a record that never got a group, so the pointer can be used below.
    if (IsEmpty())
        return;
    if (m_select != 0) {
        if (CktSelectionProperty* selection = m_pDocument->GetActiveViewSelectionProperty())
            selection->RemoveAllDataModelObjects();
    }
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    m_pGroupDelta->Apply(m_select != 0, context, static_cast<EktDeltaApplicationDirection>(m_direction), nullptr);
}

void CktDeltaCommand::AddCallback(CktCommandCallback* callback)
{
    m_callbacks.push_back(callback);
}

void CktDeltaCommand::TakeCallbacks(CktCommandCallbackList& list)
{
    // The splice empties m_callbacks, so the destructor no longer deletes what was moved.
    list.splice(list.end(), m_callbacks);
}

void CktDeltaCommand::CopyCallbacks(CktCommandCallbackList& list) const
{
    // Both lists now hold the same pointers while the destructor here still deletes them, so the
    // copy must not be used after the record is gone.
    list.insert(list.end(), m_callbacks.begin(), m_callbacks.end());
}

void CktDeltaCommand::AppendCallbacks(CktCommandCallbackList& list)
{
    m_callbacks.splice(m_callbacks.end(), list);
}

bool CktDeltaCommand::HasUndoingCallback() const
{
    for (CktCommandCallback* callback : m_callbacks) {
        if (callback->IsUndoing())
            return true;
    }
    return false;
}
