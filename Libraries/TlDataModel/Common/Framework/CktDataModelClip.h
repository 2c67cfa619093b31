// The portable form of objects taken out of a document by cut, copy or drag: the global
// element "Clip", a list of clip objects, each holding one object and the place it came from.
// Positions are those of the clip-object list; the object at a position is the object held by
// the clip object there. Objects in a clip are in no map: they raise no host events, emit no
// deltas and are not registered.
#pragma once

#include "CktXmlDirectElementList.h"
#include "CktXmlTypedComplexElement.h"
#include "EktDataModelVerification.h"
#include "Position.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktDataModelClipObject;
class CktDataModelHost;
class CktDataModelObject;
class CktDataModelObjectReference;
class CktDataModelPropertyReference;
class CktXmlSchemaComplexTypeMap;
class CktXmlSchemaGlobalElementMap;

class CktDataModelClip : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelClip, CktXmlTypedComplexElement)
    DECLARE_XML_GLOBAL_ELEMENT(CktDataModelClip)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDataModelClip();
    ~CktDataModelClip() override;

    // A new clip object in the context of the clip's host, holding the object, the references
    // (when given) and the index (unless all bits are set), put at the front, at the back or
    // before a position. The clip takes over what it is given.
    void AddObjectHead(CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                       CktDataModelPropertyReference* propertyReference, uint32_t index);
    void AddObjectTail(CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                       CktDataModelPropertyReference* propertyReference, uint32_t index);
    void InsertObjectBefore(POSITION position, CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                            CktDataModelPropertyReference* propertyReference, uint32_t index);
    // Takes the first clip object out, deletes it and returns its object, which the caller
    // owns; null for an empty clip.
    CktDataModelObject* RemoveHeadObject();

    POSITION GetHeadObjectPosition() const;
    CktDataModelObject* GetNextObject(POSITION& position) const;
    CktDataModelClipObject* GetClipObjectAt(POSITION position) const;
    CktDataModelObject* GetObjectAt(POSITION position) const;
    CktDataModelObjectReference* GetParentObjectReferenceAt(POSITION position) const;
    CktDataModelPropertyReference* GetContainingPropertyReferenceAt(POSITION position) const;
    bool HasIndexInContainingPropertyAt(POSITION position) const;
    uint32_t GetIndexInContainingPropertyAt(POSITION position) const;
    CktDataModelObject* GetHeadObject() const;
    CktDataModelObjectReference* GetHeadParentObjectReference() const;
    CktDataModelPropertyReference* GetHeadContainingPropertyReference() const;
    bool HasHeadIndexInContainingProperty() const;
    uint32_t GetHeadIndexInContainingProperty() const;
    bool IsEmpty() const;
    uint32_t GetCount() const;

    // Brings the indexed clip objects of one parent together, in the order of their indexes,
    // among the places they occupy; clip objects without an index stay where they are.
    void Sort();
    // Verifies every clip object in order; the first failure throws.
    void Verify(EktDataModelVerification kind);
    CktDataModelHost* GetHost() const;

protected:
    CktXmlDirectElementList<CktDataModelClipObject> m_clipObjects;

private:
    CktDataModelClipObject* MakeClipObject(CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                                           CktDataModelPropertyReference* propertyReference, uint32_t index);
};
