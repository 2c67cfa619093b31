// "OneInkSketch": the holder of a topic's ink sketch.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktXmlDirectElement.h"

class CktInkSketch;

class CktInkSketchProperty : public CktDataModelObjectProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkSketchProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktInkSketchProperty();
    ~CktInkSketchProperty() override;

    // The held object or null.
    CktInkSketch* GetInkSketch() const;

    // Deletes the object held before and holds the new one when it is a CktInkSketch.
    void AttachDataModelObject(CktDataModelObject* object) override;
    // Takes the held object out without deleting it; null when empty.
    CktDataModelObject* DetachDataModelObject() override;

protected:
    CktXmlDirectElement<CktInkSketch> m_inkSketch;
};
