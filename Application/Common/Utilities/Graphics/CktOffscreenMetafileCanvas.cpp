/*
 * Stores the size, page rectangle and source rectangle of a vector canvas as given; the
 * constructor converts no units, so its sizes must already be in points.
 */
#include "CktOffscreenMetafileCanvas.h"

CktOffscreenMetafileCanvas::CktOffscreenMetafileCanvas(float width, float height, const CktFloatRect& pageRect,
                                                       const CktFloatRect& source, int32_t kind)
    : CktOffscreenCanvas(kind), m_width(width), m_height(height), m_pageRect(pageRect), m_source(source)
{
}

CktFloatSize CktOffscreenMetafileCanvas::GetSize() const { return CktFloatSize{m_width, m_height}; }

void CktOffscreenMetafileCanvas::SetDocumentInfo(const CString&, const CString&) {}
