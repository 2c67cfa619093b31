#pragma once

#include "CktOffscreenMetafileCanvas.h"

#include <cstdint>
#include <vector>

struct CGContext;
typedef CGContext* CGContextRef;

// A one-page PDF document drawn through a Quartz PDF context; the page's top-left corner is the
// origin of the mapping.
class CktQuartzPDFCanvas : public CktOffscreenMetafileCanvas
{
public:
    CktQuartzPDFCanvas(float width, float height, const CktFloatRect& pageRect, const CktFloatRect& source,
                       int32_t kind);
    ~CktQuartzPDFCanvas() override;

    bool Initialize() override;
    void SetDocumentInfo(const CString& title, const CString& author) override;
    // Closes the page too.
    void EndDrawing() override;
    // Closes the page when it is open.
    CktGraphicsImage* CreateImage() override;

    // The document so far; complete once the page is closed. Not the caller's.
    const std::vector<uint8_t>& GetPDFData() const { return m_data; }
    bool IsPageOpen() const { return m_pageOpen; }

private:
    void ClosePage();

    bool m_pageOpen = false;
    std::vector<uint8_t> m_data;
    CGContextRef m_context = nullptr;
};
