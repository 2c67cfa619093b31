// A recorded change of the document tree that can be applied again to undo or redo it. Deltas
// are elements of the Delta namespace made in the document's context; the value, object and
// objects properties build them while a change happens and hand them to the host.
#pragma once

#include "CktId.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "EktDeltaApplication.h"
#include "TlDataModelClassStatics.h"

class CktDataModelHost;
class CktDataModelObject;
class CktDataModelProperty;
class CktDeltaHost;
class CktUniqueIdAttribute;
class CktXmlBooleanAttribute;
class CktXmlSchemaComplexTypeMap;

class CktDelta : public CktXmlTypedComplexElement {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktDelta, CktXmlTypedComplexElement)
    DECLARE_XML_ELEMENT_NAME(CktDelta)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDelta();
    ~CktDelta() override;

    // Whether the other delta records the same change.
    virtual bool IsEqualTo(CktDelta* other);
    // Applies the recorded change to the document: a change takes the value before it
    // (rollback) or after it (rollforward); a group runs its deltas in the order of the
    // direction. The context tells the kind of the last delta applied and is updated. The
    // delta host, when given, hears every add, remove and change delta before and after it.
    // Answers whether the change was made: false when a reference no longer resolves, the
    // property cannot be found or made, or is of the wrong kind (for a group: when any of its
    // deltas could not be applied; the others are applied all the same).
    virtual bool Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
                       CktDeltaHost* deltaHost) = 0;

    // The host of the context the delta lives in.
    CktDataModelHost* GetHost() const;
    // Asked before a delta touches a property.
    bool CanApplyDeltaToProperty(CktDataModelProperty* property);

protected:
    // Puts the object into the active view's selection: added to it when extending (unless it
    // is there already), else as the whole selection. Nothing without an object, a host or an
    // active selection.
    void SelectAppliedObject(CktDataModelObject* object, bool extend);
    static void TellBefore(CktDeltaHost* deltaHost, CktDelta* delta);
    static void TellAfter(CktDeltaHost* deltaHost, CktDelta* delta);

    CktXmlDirectAttribute<CktId, CktUniqueIdAttribute> m_deltaId;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_foreign;
};
