// The delta that puts a copy of an object back into a property of its parent: the redo of an
// addition and the undo of a removal. The copy it keeps is copied again at every application,
// so the delta can be applied any number of times.
#pragma once

#include "CktDelta.h"
#include "CktXmlDirectElement.h"

#include <cstdint>

class CktDataModelObjectReference;
class CktDataModelPropertyReference;
class CktXmlUnsignedIntAttribute;

class CktAddObjectDelta : public CktDelta {
    DECLARE_XML_COMPLEX_CLASS(CktAddObjectDelta, CktDelta)
    DECLARE_XML_ELEMENT_NAME(CktAddObjectDelta)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t NoIndex = 0xFFFFFFFF;

    CktAddObjectDelta();
    ~CktAddObjectDelta() override;

    // A new delta in the context that takes over the copy and the two references; the index
    // is the object's position in an objects property, NoIndex for a property of one object.
    static CktAddObjectDelta* New(CktXmlContext* context, CktDataModelObject* objectCopy,
                                  CktDataModelObjectReference* parentReference,
                                  CktDataModelPropertyReference* propertyReference, uint32_t index);

    CktDataModelObject* GetToAddObject() const;
    CktDataModelObjectReference* GetParentObjectReference() const;
    CktDataModelPropertyReference* GetContainingPropertyReference() const;
    bool HasIndexInProperty() const { return !m_indexInProperty.IsNull(); }
    // NoIndex when absent.
    uint32_t GetIndexInProperty() const;

    // Puts a new copy into the parent's property (made when missing) at the recorded place.
    // The direction is not consulted.
    bool Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
               CktDeltaHost* deltaHost) override;

protected:
    CktXmlDirectElement<CktDataModelObject> m_toAddObject;
    CktXmlDirectElement<CktDataModelObjectReference> m_parentObjectReference;
    CktXmlDirectElement<CktDataModelPropertyReference> m_containingPropertyReference;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_indexInProperty;

private:
    // Puts the copy into the property; false, with the copy left to the caller, when the
    // property takes no such object.
    bool InsertCopy(CktDataModelProperty* property, CktDataModelObject* copy);
};
