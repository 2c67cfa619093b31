// One label hint of a map view: a short text in a box above the object it describes, joined to
// it by a frame. The object is kept by id; the geometry is in map units and follows the object
// whenever the hint is refreshed.
#pragma once

#include "CString.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktId.h"

#include <cstdint>

class CktDataModelObject;
class CktDocument;
class CktMapViewRendererHost;

class CktVisualHint {
public:
    // Hints of this kind are not drawn as labels.
    enum : int32_t { kKindOther = 3 };

    CktVisualHint() = default;
    // A label hint on the object; measured by the first refresh.
    CktVisualHint(CktDocument* document, CktDataModelObject* object, const CString& text, int32_t kind = 0);

    // The hint's object, or none when it no longer exists.
    CktDataModelObject* GetObject() const;
    // Takes the anchor from where the view shows the object now and measures the label again;
    // false, leaving the geometry as it was, when the object is gone or the view cannot show it.
    bool Refresh(CktMapViewRendererHost* controller);

    CktFloatRect m_anchorRect;
    CktFloatRect m_bounds;
    CktFloatRect m_anchorFrame;
    CktFloatRect m_labelBox;
    CktFloatPoint m_textOrigin;
    CString m_text;
    int32_t m_kind = 0;
    // When the shown hint goes, on the visual hints' millisecond clock.
    uint32_t m_expiry = 0;
    CktId m_objectId;
    CktDocument* m_pDocument = nullptr;

private:
    // Who measured the geometry last, and at which zoom; null until measured.
    const CktMapViewRendererHost* m_pMeasuredBy = nullptr;
    float m_measuredZoom = 0.0f;
};
