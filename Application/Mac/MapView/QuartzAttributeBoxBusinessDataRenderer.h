// Paints an attribute box with Quartz: the list background, the column divider, and names,
// values and group names in the user font of 10 points, truncated at their ends.
#pragma once

#include "CktMapViewAttributeBoxBusinessDataRenderer.h"

class QuartzAttributeBoxBusinessDataRenderer : public CktMapViewAttributeBoxBusinessDataRenderer {
public:
    // Stand-ins for the theme's list background and column divider, and the disabled text.
    static constexpr uint32_t kListBackgroundColor = 0xFFFFFFFFu;
    static constexpr uint32_t kColumnDividerColor = 0xFFD4D4D4u;
    static constexpr uint32_t kDisabledTextColor = 0xFF8C8C8Cu;
    static constexpr uint32_t kTextColor = 0xFF000000u;

    QuartzAttributeBoxBusinessDataRenderer(CktMapViewRendererHost* owner, CktTopic* topic);
    ~QuartzAttributeBoxBusinessDataRenderer() override;

    void DrawEmptyMessage(CktGraphicsContext* context, const CktFloatRect& rect) override;
    void DrawBackground(CktGraphicsContext* context, const CktFloatRect& rect) override;
    void DrawColumnSeparator(CktGraphicsContext* context, const CktFloatPoint& from, const CktFloatPoint& to) override;
    void DrawGroupName(CktGraphicsContext* context, const CString& name, const CktFloatRect& rect) override;
    void DrawAttributeName(CktGraphicsContext* context, const CString& name, const CktFloatRect& rect) override;
    void DrawValueText(CktGraphicsContext* context, const CString& text, const CktFloatRect& rect) override;

private:
    void DrawBoxText(CktGraphicsContext* context, const CString& text, const CktFloatRect& rect, uint32_t color, bool centred);
};
