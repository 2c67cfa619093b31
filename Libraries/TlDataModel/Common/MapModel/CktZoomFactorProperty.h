// The zoom factor of one view of a map: 1.0 is 100 %, kept between 0.1 and 4.0 and changed in
// steps of a factor 1.24. View state, not content: no rollback delta, and the document is not
// marked modified.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktZoomFactorAttribute;

class CktZoomFactorProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktZoomFactorProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktZoomFactorProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr float MinZoomFactor = 0.1f;
    static constexpr float MaxZoomFactor = 4.0f;
    static constexpr float ZoomStepFactor = 1.24f;

    CktZoomFactorProperty();
    ~CktZoomFactorProperty() override;

    static float GetMinZoomFactor() { return MinZoomFactor; }
    static float GetMaxZoomFactor() { return MaxZoomFactor; }
    // Stores the value clamped to the range; a value that is not a number changes nothing.
    void SetZoomFactor(float zoomFactor);
    void Zoom100();
    // From the stored value (0 while absent, which gives the minimum).
    void ZoomIn();
    void ZoomOut();

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingNonEditableDocument() override;

    CktDataModelDirectValueSimple<float, CktZoomFactorAttribute> m_zoomFactor;

protected:
    // A value read is clamped to the range; one that is not a number counts as absent.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
