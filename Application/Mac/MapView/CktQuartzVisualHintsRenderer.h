// The visual-hints renderer that measures with the text system and draws with Quartz; it draws
// into Quartz contexts only.
#pragma once

#include "CString.h"
#include "CktFloatSize.h"
#include "CktMapViewVisualHintsRenderer.h"

#include <string>
#include <vector>

class TlAttributedString;

class CktQuartzVisualHintsRenderer : public CktMapViewVisualHintsRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzVisualHintsRenderer)
public:
    // The face and size of hint texts, in points.
    static const char* const kHintFontName;
    static constexpr float kHintFontSize = 9.0f;

    explicit CktQuartzVisualHintsRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzVisualHintsRenderer() override;

    void MeasureHint(const CktFloatRect& anchor, const CString& text, CktFloatRect& bounds, CktFloatRect& anchorFrame,
                     CktFloatRect& labelBox, CktFloatPoint& textOrigin) override;
    void DrawLabelHint(CktGraphicsContext* context, CktVisualHint* hint) override;
    // Nothing.
    void DrawOtherHint(CktGraphicsContext* context, CktVisualHint* hint) override;
    void DrawHighlight(CktGraphicsContext* context) override;

    // The text with only a font: the named face at the size, else the system face.
    static TlAttributedString CreateHintString(const CString& text, const std::string& fontName, float size);
    // The size in points of the text in the hint font.
    static CktFloatSize MeasureHintText(const CString& text);

private:
    // The hint font is fixed: a text keeps its size, and the hints of one command share a few
    // texts.
    CktFloatSize MeasureKnownHintText(const CString& text);

    struct SktMeasuredHintText {
        CString text;
        CktFloatSize size;
    };
    std::vector<SktMeasuredHintText> m_measured;
};
