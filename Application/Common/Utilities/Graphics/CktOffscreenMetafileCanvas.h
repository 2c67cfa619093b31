#pragma once

#include "CString.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktOffscreenCanvas.h"

// A one-page vector document that maps a source rectangle of the map onto a page rectangle; sizes
// are kept in points.
class CktOffscreenMetafileCanvas : public CktOffscreenCanvas
{
public:
    // Width, height and page rectangle in millimetres. None when a size is not positive or not
    // finite, the source is empty, or the document cannot be made.
    static CktOffscreenMetafileCanvas* Create(float width, float height, const CktFloatRect& pageRect,
                                              const CktFloatRect& source, int32_t kind);

    CktOffscreenMetafileCanvas(float width, float height, const CktFloatRect& pageRect, const CktFloatRect& source,
                               int32_t kind);

    // Points.
    virtual CktFloatSize GetSize() const;
    // The title and author the document carries; canvases without such fields ignore them.
    virtual void SetDocumentInfo(const CString& title, const CString& author);

protected:
    float m_width;
    float m_height;
    CktFloatRect m_pageRect;
    CktFloatRect m_source;
};
