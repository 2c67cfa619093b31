// The value slot of a typed attribute whose value is one T: the value the attribute allocates
// for itself lives inside the attribute (no allocation of its own), a zero or empty T each
// time it is allocated; copying assigns. A value attached from outside is used in its place.
#pragma once

#include "CktXmlTypedAttribute.h"

#include <new>

template <typename T>
class CktXmlTypedValueAttribute : public CktXmlTypedAttribute {
public:
    ~CktXmlTypedValueAttribute() override { ReleaseValue(); }

    void* AllocateValue() override
    {
        Reset();
        return &m_value;
    }
    void FreeValue(void* value) override
    {
        if (value == &m_value)
            Reset();
    }
    void CopyValue(void* value) override
    {
        if (value != nullptr)
            Value() = *static_cast<const T*>(value);
    }

protected:
    // The value, allocated when there is none yet.
    T& Value() { return *static_cast<T*>(GetValue()); }

private:
    void Reset()
    {
        m_value.~T();
        new (&m_value) T();
    }

    T m_value{};
};
