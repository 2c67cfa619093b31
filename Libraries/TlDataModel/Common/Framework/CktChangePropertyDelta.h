// The delta of a change of a value property: which property of which object changed, a copy of
// the property as it was before the change and, for a redo delta, a copy as it was after it.
#pragma once

#include "CktDelta.h"
#include "CktXmlDirectElement.h"

class CktDataModelObjectReference;
class CktDataModelPropertyReference;
class CktDataModelValueProperty;

class CktChangePropertyDelta : public CktDelta {
    DECLARE_XML_COMPLEX_CLASS(CktChangePropertyDelta, CktDelta)
    DECLARE_XML_ELEMENT_NAME(CktChangePropertyDelta)
    DECLARE_XML_DIRECT_NODES()
public:
    CktChangePropertyDelta();
    ~CktChangePropertyDelta() override;

    // A new delta in the context that takes over the copy of the property before the change
    // and the two references.
    static CktChangePropertyDelta* New(CktXmlContext* context, CktDataModelValueProperty* beforeChange,
                                       CktDataModelPropertyReference* propertyReference,
                                       CktDataModelObjectReference* objectReference);
    // Takes over the copy of the property after the change.
    void InitializeDataModelValuePropertyAfterChange(CktDataModelValueProperty* afterChange);

    CktDataModelValueProperty* GetBeforeChangeValue() const;
    CktDataModelValueProperty* GetAfterChangeValue() const;
    CktDataModelPropertyReference* GetChangedPropertyReference() const;
    CktDataModelObjectReference* GetChangedObjectReference() const;

    // Another change delta of the same property of the same object; the values are not
    // compared.
    bool IsEqualTo(CktDelta* other) override;
    // Sets the property, made when missing, from the copy of the direction. A change never
    // replaces the selection: the changed object is added to it.
    bool Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
               CktDeltaHost* deltaHost) override;

protected:
    CktXmlDirectElement<CktDataModelValueProperty> m_beforeChangeValue;
    CktXmlDirectElement<CktDataModelValueProperty> m_afterChangeValue;
    CktXmlDirectElement<CktDataModelPropertyReference> m_changedPropertyReference;
    CktXmlDirectElement<CktDataModelObjectReference> m_changedObjectReference;

private:
    // The property the delta sets in the object, made when missing; null when it cannot be
    // found or made, or is not of the class of the recorded value.
    CktDataModelValueProperty* ResolveChangedProperty(CktDataModelObject* object, CktDataModelValueProperty* source);
};
