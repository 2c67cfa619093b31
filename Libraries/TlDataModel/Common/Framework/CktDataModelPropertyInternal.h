// The dirty-tracking operations of a property, for code that knows only the interface (an
// object or a group walking its children).
#pragma once

class CktDataModelProperty;

class CktDataModelPropertyInternal {
public:
    virtual ~CktDataModelPropertyInternal() = default;

    virtual void AddBaseline() = 0;
    virtual void MarkDirty() = 0;
    virtual void RenewDirty() = 0;
    virtual void InitializeDirtyFromProperty(CktDataModelProperty* other) = 0;
};
