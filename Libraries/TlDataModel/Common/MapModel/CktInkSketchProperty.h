// "OneInkSketch": the holder of a topic's ink sketch.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktXmlDirectElement.h"

class CktDataModelValueProperty;
class CktId;
class CktInkSketch;

class CktInkSketchProperty : public CktDataModelObjectProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkSketchProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktInkSketchProperty();
    ~CktInkSketchProperty() override;

    // The held object or null.
    CktInkSketch* GetInkSketch() const;

    // A new sketch, with the id when one is given, in place of any held before.
    CktInkSketch* AddInkSketch(const CktId* id);
    // Deletes the held sketch.
    void RemoveInkSketch();

    // Deletes the object held before and holds the new one when it is a CktInkSketch; anything
    // else is refused and the held sketch stays.
    void AttachDataModelObject(CktDataModelObject* object) override;
    // Takes the held object out without deleting it; null when empty.
    CktDataModelObject* DetachDataModelObject() override;

    // Handed to the held sketch.
    void AncestorObjectModified(CktDataModelValueProperty* property);
    void AncestorObjectEntered();
    void AncestorObjectLeft();

protected:
    CktXmlDirectElement<CktInkSketch> m_inkSketch;
};
