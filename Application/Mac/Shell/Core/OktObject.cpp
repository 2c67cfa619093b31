/*
 * Swaps the held pointer; passing the same one only changes ownership.
 */
#include "OktObject.h"

#include "CObject.h"

void OktObject::SetObject(CObject* object, bool dispose)
{
    if (object != m_object && m_dispose)
        delete m_object;
    m_object = object;
    m_dispose = dispose;
}
