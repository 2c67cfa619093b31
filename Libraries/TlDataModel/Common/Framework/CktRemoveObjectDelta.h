// The delta that deletes an object of the document, named by its id: the undo of an addition
// and the redo of a removal.
#pragma once

#include "CktDelta.h"
#include "CktXmlDirectElement.h"

class CktDataModelObjectReference;

class CktRemoveObjectDelta : public CktDelta {
    DECLARE_XML_COMPLEX_CLASS(CktRemoveObjectDelta, CktDelta)
    DECLARE_XML_ELEMENT_NAME(CktRemoveObjectDelta)
    DECLARE_XML_DIRECT_NODES()
public:
    CktRemoveObjectDelta();
    ~CktRemoveObjectDelta() override;

    // A new delta in the context that takes over the reference.
    static CktRemoveObjectDelta* New(CktXmlContext* context, CktDataModelObjectReference* objectReference);

    CktDataModelObjectReference* GetToRemoveObjectReference() const;

    // Deletes the object; the selection then goes to the selectable object that held it. The
    // direction is not consulted.
    bool Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
               CktDeltaHost* deltaHost) override;

protected:
    CktXmlDirectElement<CktDataModelObjectReference> m_toRemoveObjectReference;
};
