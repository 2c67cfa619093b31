#pragma once

#include "CktMapViewRenderer.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <cstdint>
#include <memory>

class CktGraphicsContext;
class CktGraphicsImage;
class CktMapViewRendererHost;
class CktRGBAColor;
class CktQuartzVisualHintsRenderer;
class CktQuartzImageEditorRenderer;
class CktQuartzRelationshipEditorRenderer;
class CktQuartzTopicSizeEditorRenderer;

// The Quartz half of the map render pass: the map background (fill colour and tiled image), the
// insertion marker that shows where typing makes a floating topic, and the editors' overlay
// renderers.
class CktQuartzMapViewRenderer : public CktMapViewRenderer
{
    DECLARE_RUNTIME_CLASS(CktQuartzMapViewRenderer)
public:
    // The background of the map's style.
    struct SktBackground {
        bool hasFillColor = false;
        // Packed 0xAARRGGBB; transparent white when the style sets none.
        uint32_t fillColor = 0x00FFFFFF;
        // Not owned; none without a background image.
        CktGraphicsImage* image = nullptr;
        // Percent, 0 (opaque) to 100.
        uint32_t transparency = 0;
    };

    // Sizes of the insertion marker in screen points.
    static constexpr float kInsertionMarkerWidth = 12.0f;
    static constexpr float kInsertionMarkerHeight = 12.0f;
    static constexpr float kMillimetresPerPoint = 0.352778f;

    explicit CktQuartzMapViewRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzMapViewRenderer() override;

    // Takes the style's background values; a new image is tiled afresh at the next drawing.
    void LoadBackground(const SktBackground& background);
    // Takes the map style's background image; its fill colour and transparency are read at each
    // drawing.
    void LoadBackgroundImage() override;
    const SktBackground& GetBackground() const { return m_background; }

    // The background over the context's update bounds, the image over the laid-out map.
    void DrawBackground(CktGraphicsContext* context) override;
    // The topic's shape over its shape bounds. Lines, collapse signs and connection points are
    // left to the structure renderer.
    void DrawConnection(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic, bool withLine,
                        bool collapseSigns, bool withConnectionPoint) override;
    // The background of the update rectangle: the fill colour when the style sets one, then the
    // tiled image over the map area when there is one.
    void DrawBackground(CktGraphicsContext* context, const CktFloatRect& update, const CktFloatRect& mapArea);
    // Fills the rectangle grown by three device pixels on every side.
    void FillBackground(CktGraphicsContext* context, uint32_t packedColor, const CktFloatRect& rect);
    // Tiles the background image over the map area, the tiles anchored at the map's origin, one
    // image pixel a device unit at every zoom, with the alpha (100 − transparency) / 100.
    void DrawBackgroundImage(CktGraphicsContext* context, const CktFloatRect& mapArea);

    // The overlay renderers of the editors, made on first use and kept.
    CktMapViewRelationshipEditorRenderer* GetRelationshipEditorRenderer() override;
    CktMapViewTopicSizeEditorRenderer* GetSizeEditorRenderer() override;
    CktMapViewImageEditorRenderer* GetImageEditorRenderer() override;

    // The marker at the view's zoom, with the placeholder box of the style's label font size.
    void DrawInsertionMarker(CktGraphicsContext* context, const CktFloatPoint& point, const CktRGBAColor& lineColor,
                             const CktRGBAColor& fillColor) override;
    // The arrow that ends 2 points left of the point, and, unless the inline editor is active, the
    // placeholder box of a floating topic of the label font size (points) behind it.
    void DrawInsertionMarker(CktGraphicsContext* context, const CktFloatPoint& point, const CktRGBAColor& lineColor,
                             float zoomFactor, bool inlineEditing, float labelFontSize);
    // A triangle pointing right inside the rectangle.
    void DrawInsertionArrow(CktGraphicsContext* context, const CktFloatRect& rect, const CktRGBAColor& outline,
                            const CktRGBAColor& fill, float width);
    // Whether the placeholder box is the light one: a background fill whose red, green and blue add
    // up to at most 0.784, under no image or one more than 19.6 % transparent.
    bool UsesLightPlaceholder() const;
    // The two rectangles of the marker in map units.
    static CktFloatRect GetInsertionArrowRect(const CktFloatPoint& point, float zoomFactor);
    static CktFloatRect GetPlaceholderRect(const CktFloatPoint& point, float zoomFactor, float labelFontSize);

    CktMapViewVisualHintsRenderer* GetVisualHintsRenderer() override;

protected:
    // The image object of a changed image property may be gone: none until the next load.
    void OnBackgroundPropertyChanged(CObject* property) override;
    // The style's background values, with the image as last loaded.
    SktBackground ReadBackground(bool withImage);

private:
    std::unique_ptr<CktQuartzVisualHintsRenderer> m_visualHintsRenderer;
    SktBackground m_background;
    // The default font size of label topics in the map's style; 0 without one.
    float GetLabelFontSize();

    // Made on first use, kept for the view's lifetime.
    std::unique_ptr<CktQuartzRelationshipEditorRenderer> m_relationshipEditorRenderer;
    std::unique_ptr<CktQuartzTopicSizeEditorRenderer> m_sizeEditorRenderer;
    std::unique_ptr<CktQuartzImageEditorRenderer> m_imageEditorRenderer;
};
