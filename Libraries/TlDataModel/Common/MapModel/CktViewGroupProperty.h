// The base of the view groups: the state of one object in one view, stored in an array of the
// object by view index ("ViewIndex"), with one cache object of the application that is never
// written. A view group is never empty and keeps the dirtiness of its content to itself. The
// index lives in its attribute alone (a group per topic: no member beside it).
#pragma once

#include "CktDataModelGroupProperty.h"
#include "TlDataModelClassStatics.h"

#include <cstdint>

class CktXmlName;

class CktViewGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktViewGroupProperty, CktDataModelGroupProperty)
public:
    CktViewGroupProperty();
    ~CktViewGroupProperty() override;

    // Deletes the cache object held before (not when it is the one given), then keeps it.
    void SetViewCacheObject(CObject* cacheObject);
    CObject* GetViewCacheObject() const { return m_pViewCacheObject; }
    // Hands the cache object to the caller, who then owns it; the group keeps none.
    CObject* ReleaseViewCacheObject();

    // The application's "ViewIndex".
    static const CktXmlName& ViewIndexAttributeXmlName();

    // The index is the "ViewIndex": 0 while the group has none.
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;
    bool IsEmpty() override;
    bool IsDirtyPropagatedToObject() override;
    bool IsCoreAttributeName(const CktXmlName& name) override;

protected:
    void OnBeforeDelete() override;
    void OnBeforeFree() override;

private:
    void DropViewCacheObject();

    CObject* m_pViewCacheObject = nullptr;
};
