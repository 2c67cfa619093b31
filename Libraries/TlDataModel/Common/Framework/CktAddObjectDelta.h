// The delta that puts a copy of an object back into a property of its parent: the redo of an
// addition and the undo of a removal. The copy it keeps is copied again at every application,
// so the delta can be applied any number of times; while lending, it puts the copy it keeps
// in place instead (its record is applied once and then let go).
#pragma once

#include "CktDelta.h"
#include "CktXmlDirectElement.h"

#include <cstdint>

class CktDataModelHost;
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
    // Takes over the copy, for a delta made without one.
    void SetToAddObject(CktDataModelObject* objectCopy);
    CktDataModelObjectReference* GetParentObjectReference() const;
    CktDataModelPropertyReference* GetContainingPropertyReference() const;
    bool HasIndexInProperty() const { return !m_indexInProperty.IsNull(); }
    // NoIndex when absent.
    uint32_t GetIndexInProperty() const;

    // Hands the delta over to the host's undo record, as EmitRollbackDeltaToTail does; true when
    // the host kept it, false when it deleted the delta while taking it over. The host is asked
    // nothing: a delta deleted meanwhile crosses itself off.
    static bool HandOverForRollback(CktDataModelHost* host, CktAddObjectDelta* delta);

    // Lending, for the application of a record that is let go afterwards: each delta of that
    // record applied puts its own copy in place; a delta of any other record, applied in the
    // meantime by another caller or for another document, still puts in a new copy and keeps
    // its own. A record whose application stopped part way keeps the copies it lent as owed:
    // the rollback of that application gives each back to its delta as it takes it out
    // (GiveBackLentObject), so the record can be applied again. Forgetting drops what is owed
    // (the copies are the document's).
    static void StartLending(const CktDelta* record);
    static void StopLending();
    static void ForgetLentObjects();
    // Takes an owed copy out of its property and back into its delta; false for another object.
    static bool GiveBackLentObject(CktDataModelObject* object);

    // Puts a new copy into the parent's property (made when missing) at the recorded place.
    // The direction is not consulted.
    bool Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
               CktDeltaHost* deltaHost) override;

protected:
    void OnBeforeDelete() override;

    CktXmlDirectElement<CktDataModelObject> m_toAddObject;
    CktXmlDirectElement<CktDataModelObjectReference> m_parentObjectReference;
    CktXmlDirectElement<CktDataModelPropertyReference> m_containingPropertyReference;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_indexInProperty;

private:
    // Puts the copy into the property; false, with the copy left to the caller, when the
    // property takes no such object.
    bool InsertCopy(CktDataModelProperty* property, CktDataModelObject* copy);
    // Lends the kept copy to the property; false, with the copy kept, when it is not taken.
    bool InsertLent(CktDataModelProperty* property, CktDataModelObject* copy);
    // Whether lending is on for the record that holds this delta.
    bool IsLending() const;
};
