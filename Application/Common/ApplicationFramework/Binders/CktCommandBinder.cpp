/*
 * Keeps a list of child binders and forwards commands to the processor that the derived class
 * supplies.
 */
#include "CktCommandBinder.h"

#include "CktCommandProcessor.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktCommandBinder, CObject)

CktCommandBinder::CktCommandBinder() = default;
CktCommandBinder::~CktCommandBinder() = default;

void CktCommandBinder::AddBinder(CktCommandBinder* binder)
{
    // Duplicates are kept, and the children are not owned: the destructor deletes none of them.
    m_binders.push_back(binder);
}

void CktCommandBinder::RemoveBinder(CktCommandBinder* binder)
{
    auto found = std::find(m_binders.begin(), m_binders.end(), binder);
    if (found != m_binders.end())
        m_binders.erase(found);
}

void CktCommandBinder::ProcessCommand(CktCommand* command)
{
    GetCommandProcessor()->ProcessCommand(command);
}
