// One object of a clip ("ClipObject") with the place it came from: a reference to its parent
// object ("ParentObjectReference"), a reference to the property that held it
// ("ContainingPropertyReference") and its index in that property ("IndexInProperty", absent
// when it had none). The clip object owns the object and both references.
#pragma once

#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlTypedComplexElement.h"
#include "EktDataModelVerification.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktDataModelHost;
class CktDataModelObject;
class CktDataModelObjectReference;
class CktDataModelPropertyReference;
class CktXmlSchemaComplexTypeMap;
class CktXmlUnsignedIntAttribute;

class CktDataModelClipObject : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelClipObject, CktXmlTypedComplexElement)
    DECLARE_XML_ELEMENT_NAME(CktDataModelClipObject)
    DECLARE_XML_DIRECT_NODES()
public:
    // The index of an object that had no position in its property; never stored.
    static constexpr uint32_t NoIndex = 0xFFFFFFFF;

    CktDataModelClipObject();
    ~CktDataModelClipObject() override;

    // A new clip object holding the object; the references are set when given, the index
    // when it is not NoIndex. The clip object takes over what it is given.
    static CktDataModelClipObject* New(CktXmlContext* context, CktDataModelObject* object,
                                       CktDataModelObjectReference* parentReference,
                                       CktDataModelPropertyReference* propertyReference, uint32_t index);

    CktDataModelObject* GetDataModelObject() const;
    CktDataModelObjectReference* GetParentObjectReference() const;
    CktDataModelPropertyReference* GetContainingPropertyReference() const;
    bool HasIndexInProperty() const { return !m_indexInProperty.IsNull(); }
    uint32_t GetIndexInProperty() const { return m_indexInProperty.GetValue(); }

    // Takes the object out of the clip object, without deleting it, and returns it.
    CktDataModelObject* RemoveDataModelObject();
    // Verifies the held object; a clip object without one fails as well.
    void Verify(EktDataModelVerification kind);
    CktDataModelHost* GetHost() const;

protected:
    CktXmlDirectElement<CktDataModelObject> m_object;
    CktXmlDirectElement<CktDataModelObjectReference> m_parentObjectReference;
    CktXmlDirectElement<CktDataModelPropertyReference> m_containingPropertyReference;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_indexInProperty;
};
