// A reference to a document object by its id ("OIdRef"), found again through the host's
// registry while the object is in the document. Selections, deltas, clips and relationship
// ends hold such references.
#pragma once

#include "CktId.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktDataModelHost;
class CktDataModelObject;
class CktDataModelProperty;
class CktUniqueIdAttribute;
class CktXmlSchemaComplexTypeMap;

class CktDataModelObjectReference : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelObjectReference, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDataModelObjectReference();
    ~CktDataModelObjectReference() override;

    // A new reference in the object's context to the object's id, written without
    // notifications; the caller owns it.
    static CktDataModelObjectReference* New(CktDataModelObject* object);

    bool HasObjectIdRef() const { return !m_objectIdRef.IsNull(); }
    const CktId& GetObjectIdRef() const { return m_objectIdRef.GetValue(); }
    // Inside a value property the write is a change of that property (host events, deltas);
    // elsewhere a plain write.
    void SetObjectIdRef(const CktId& id);
    void SetObject(CktDataModelObject* object);
    // The registered object of the id: the object while it is in the document, else null.
    CktDataModelObject* ResolveObject() const;
    // The parent element when it is a data-model property.
    CktDataModelProperty* GetContainingProperty() const;
    CktDataModelHost* GetHost() const;

protected:
    CktXmlDirectAttribute<CktId, CktUniqueIdAttribute> m_objectIdRef;
};
