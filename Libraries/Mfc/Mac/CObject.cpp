/*
 * Defines and registers the root class record, the one without a base. IsKindOf starts from the
 * record that the virtual GetRuntimeClass returns, so a derived object is tested by its own class.
 */
#include "CObject.h"
#include "CString.h"

#include <CoreFoundation/CFString.h>

const CRuntimeClass CObject::classCObject = {__CFStringMakeConstantString("CObject"),
                                             static_cast<int32_t>(sizeof(CObject)), nullptr, nullptr};
static const bool s_registeredCObject = (CRuntimeClass::RegisterClass(&CObject::classCObject), true);

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

bool AddressIsValid(const void* address)
{
    return address != nullptr;
}
