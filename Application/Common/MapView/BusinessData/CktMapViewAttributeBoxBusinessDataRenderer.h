// Draws a topic's attribute box into its container: a framed two-column list of names and
// formatted values, a header for each sub-group in the long form, a column separator, and a
// message when the box has no rows. This class walks the groups and computes every rectangle;
// a platform subclass paints backgrounds, lines and texts.
#pragma once

#include "CString.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <cstdint>

class CktAttribute;
class CktAttributeGroup;
class CktGraphicsContext;
class CktMapViewRendererHost;
class CktTopic;
struct CktAttributeDefinition;
struct CktAttributeGroupDefinition;

// Draw is the normal way in. It calls the other public steps in turn, and those call the virtual
// functions, so a subclass can replace a single value cell without touching the layout.
class CktMapViewAttributeBoxBusinessDataRenderer {
public:
    // Taken off on both sides, so the box is 0.4 narrower than its container and, with kBoxInsetY,
    // 0.2 lower.
    static constexpr float kBoxInsetX = 0.2f;
    static constexpr float kBoxInsetY = 0.1f;
    // Places a group's name 0.25 further right than the attribute names inside that group, which
    // are shifted by kSubGroupIndent alone.
    static constexpr float kGroupNameIndent = 4.5f + 0.25f;
    // Added once per nesting level in the long form: attributes of the root start at 0, those of a
    // sub-group at 4.5 and those one level deeper at 9.
    static constexpr float kSubGroupIndent = 4.5f;
    // Extra space between separator and text, on top of the cell margin. Colour cells ignore it.
    static constexpr float kValueGap = 0.25f;
    // Distance between the last drawn row and the white fill below it, so the fill doesn't touch
    // that row's lower edge.
    static constexpr float kBlankGap = 0.1f;

    CktMapViewAttributeBoxBusinessDataRenderer(CktMapViewRendererHost* owner, CktTopic* topic);
    virtual ~CktMapViewAttributeBoxBusinessDataRenderer();
    CktMapViewAttributeBoxBusinessDataRenderer(const CktMapViewAttributeBoxBusinessDataRenderer&) = delete;
    CktMapViewAttributeBoxBusinessDataRenderer& operator=(const CktMapViewAttributeBoxBusinessDataRenderer&) = delete;

    // The topic given here replaces the one from the constructor and stays set afterwards.
    void Draw(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& container);
    // Expects the box already inset from the container, and works on the topic held in m_pTopic.
    void DrawRows(CktGraphicsContext* context, const CktFloatRect& box);
    void DrawBox(CktGraphicsContext* context, const CktAttributeGroupDefinition* definition, CktAttributeGroup* group, const CktFloatRect& rect,
                 float nameColumnWidth, uint32_t firstRow, bool shortForm);
    // rect and index are both input and output. On return the top of rect lies below the last row
    // drawn, its height is what remains, and index has grown by the rows passed, drawn or not.
    void DrawGroupRows(CktGraphicsContext* context, const CktAttributeGroupDefinition* definition, CktAttributeGroup* group, CktFloatRect& rect,
                       float boundary, bool shortForm, uint32_t& index, uint32_t firstRow);
    // Follows the same contract for rect and index as DrawGroupRows, but handles only the group's
    // direct attributes.
    void DrawAttributeRows(CktGraphicsContext* context, const CktAttributeGroupDefinition* definition, CktAttributeGroup* group,
                           CktFloatRect& rect, float boundary, bool shortForm, uint32_t& index, uint32_t firstRow);
    void DrawGroupHeader(CktGraphicsContext* context, const CktAttributeGroupDefinition* definition, CktAttributeGroup* group,
                         const CktFloatRect& header);
    // boundary is an absolute x position, not a width; it must be in the same coordinates as row.
    void DrawAttributeRow(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                          const CktFloatRect& row, float boundary);

    // The value cells: each makes its text with the matching formatter and draws it.
    virtual void DrawBooleanValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                  const CktFloatRect& rect);
    virtual void DrawIntegerValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                  const CktFloatRect& rect);
    virtual void DrawCurrencyValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                   const CktFloatRect& rect);
    virtual void DrawPercentageValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                     const CktFloatRect& rect);
    virtual void DrawRealValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                               const CktFloatRect& rect);
    virtual void DrawDateValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                               const CktFloatRect& rect);
    virtual void DrawTimeValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                               const CktFloatRect& rect);
    virtual void DrawDateAndTimeValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                      const CktFloatRect& rect);
    virtual void DrawMaskedFieldValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                      const CktFloatRect& rect);
    virtual void DrawMultiLineTextValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                        const CktFloatRect& rect);
    virtual void DrawTextValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                               const CktFloatRect& rect);
    // Paints the cell with the attribute's colour; no text.
    virtual void DrawColorValue(CktGraphicsContext* context, const CktAttributeDefinition* definition, CktAttribute* attribute,
                                const CktFloatRect& rect);

    // Called instead of DrawBackground, not after it, so an implementation starts with neither a
    // painted background nor the box's clip.
    virtual void DrawEmptyMessage(CktGraphicsContext* context, const CktFloatRect& rect) = 0;
    // Also clips to the rectangle until Draw ends.
    virtual void DrawBackground(CktGraphicsContext* context, const CktFloatRect& rect) = 0;
    // Both points have the same x, one at the top and one at the bottom of the box, so the line is
    // vertical.
    virtual void DrawColumnSeparator(CktGraphicsContext* context, const CktFloatPoint& from, const CktFloatPoint& to) = 0;
    // The rectangle already has margins and indent removed; an implementation should not apply
    // them again.
    virtual void DrawGroupName(CktGraphicsContext* context, const CString& name, const CktFloatRect& rect) = 0;
    virtual void DrawAttributeName(CktGraphicsContext* context, const CString& name, const CktFloatRect& rect) = 0;
    // All value cells except the colour one end here by default, so an override changes the look
    // of every text format at once.
    virtual void DrawValueText(CktGraphicsContext* context, const CString& text, const CktFloatRect& rect) = 0;

protected:
    // May be null. The row count then comes straight from the topic, and drawing starts at row 0.
    CktMapViewRendererHost* m_pOwner;
    // Must be valid whenever DrawRows runs, since that step takes its data, form and column width
    // from it.
    CktTopic* m_pTopic;
};
