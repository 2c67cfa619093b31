// "Connection": what one end of a relationship is attached to (an "ObjectReference" by id,
// never a pointer) and the end's control point ("CX", "CY", millimetres from that object).
// Changing the object keeps the owning relationship's connection right.
#pragma once

#include "CktConnectionPropertyInternal.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktOffsetAttribute.h"
#include "CktXmlDirectElement.h"

class CktDataModelObjectReference;

class CktConnectionProperty : public CktDataModelValueProperty, public CktConnectionPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktConnectionProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktConnectionProperty();
    ~CktConnectionProperty() override;

    // The registered object of the referenced id, or null.
    CktDataModelObject* GetConnectionObject() const;
    // The referenced id; the null id without a reference.
    CktId GetConnectionObjectIdRef() const;
    // Disconnects the owning relationship, changes the reference, and connects the
    // relationship again when it is in the document and valid to connect. Outside the document
    // only the reference changes.
    void SetConnectionObject(CktDataModelObject* object);
    void SetConnectionObjectIdRef(const CktId& id);
    // The reference only (a change of the property), without connecting or disconnecting.
    void InitializeConnectionObject(CktDataModelObject* object) override;
    void InitializeConnectionObjectIdRef(const CktId& id) override;

    void GetControlPoint(float& cx, float& cy) const;
    void SetControlPoint(float cx, float cy);

    // The other end's reference (through SetConnectionObjectIdRef), then its typed values.
    void SetFrom(CktDataModelValueProperty* other) override;

    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cx;
    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cy;

protected:
    // The reference, made when a read document lacks it.
    CktDataModelObjectReference* GetObjectReference();

    CktXmlDirectElement<CktDataModelObjectReference> m_objectReference;

private:
    template <class Change>
    void ChangeEnd(Change change);
};
