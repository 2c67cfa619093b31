/*
 * Lets a catcher free a heap-allocated exception through one virtual call.
 */
#include "CException.h"

IMPLEMENT_RUNTIME_CLASS(CException, CObject)

void CException::Delete()
{
    delete this;
}
