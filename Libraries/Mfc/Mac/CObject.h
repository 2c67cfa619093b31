// The root of nearly every class: a run-time class record per class, found by name.
#pragma once

#include "CRuntimeClass.h"

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
};

bool AddressIsValid(const void* address);
