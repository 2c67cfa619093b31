/*
 * Base callback whose notifications do nothing, so a derived class overrides just the moments at
 * which it has outside work to do.
 */
#include "CktCommandCallback.h"

IMPLEMENT_RUNTIME_CLASS(CktCommandCallback, CObject)

CktCommandCallback::CktCommandCallback() = default;
CktCommandCallback::~CktCommandCallback() = default;

void CktCommandCallback::OnAfterExecute()
{
}

void CktCommandCallback::OnBeforeUndo()
{
}

void CktCommandCallback::OnAfterUndo()
{
}

void CktCommandCallback::OnBeforeRedo()
{
}

void CktCommandCallback::OnAfterRedo()
{
}

bool CktCommandCallback::IsUndoing() const
{
    return false;
}
