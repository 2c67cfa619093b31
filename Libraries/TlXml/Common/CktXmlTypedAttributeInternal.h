// The typed-attribute operations the layer and the direct members use.
#pragma once

class CktXmlTypedAttributeInternal {
public:
    virtual ~CktXmlTypedAttributeInternal() = default;
    virtual void SetValue(void* value) = 0;
    virtual void AttachValue(void* value) = 0;
    virtual void DetachValue() = 0;
    virtual void SetImmutable(bool immutable) = 0;
    virtual bool IsImmutable() const = 0;
};
