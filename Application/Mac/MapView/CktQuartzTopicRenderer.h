// The Quartz topic renderer: draws the image, marker and task icons, indicators, text, number,
// stamp and the task-information and text-label boxes that the base places, and measures the
// texts the layout asks for.
#pragma once

#include "CktFloatMargin.h"
#include "CktMapViewTopicRenderer.h"

#include <memory>

class CktGraphicsImage;
class CktQuartzBusinessDataContainerRenderer;
class TlAttributedString;
struct TlTextAttributes;

class CktQuartzTopicRenderer : public CktMapViewTopicRenderer {
public:
    explicit CktQuartzTopicRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzTopicRenderer() override;

    CktFloatSize MeasureNumbering(CktTopic* topic) override;
    CktFloatSize MeasureNumberingString(CktTopic* topic, const CString& text) override;
    CktFloatSize MeasureStamp(CktVersionProperty* version, CktDateTimeStampsProperty* stamps) override;
    void DrawImage(CktGraphicsContext* context, CktTopic* topic, CktImageProperty* image, const CktFloatPoint& anchor) override;
    void DrawText(CktGraphicsContext* context, CktTopic* topic, CktTextProperty* text, float x, float y) override;
    void DrawTextInSize(CktGraphicsContext* context, CktTopic* topic, CktTextProperty* text, float x, float y,
                        const CktFloatSize* size) override;
    CktFloatRect GetTextEditorFrame(CktTopic* topic) override;
    void DrawTaskPercentageIcon(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task, const CktFloatPoint& anchor) override;
    void DrawTaskPriorityIcon(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task, const CktFloatPoint& anchor) override;
    void DrawIcons(CktGraphicsContext* context, CktTopic* topic, CktIconsProperty* icons, const CktFloatPoint& anchor) override;
    void DrawBookmarkIndicator(CktGraphicsContext* context, CktTopic* topic, CktBookmarkProperty* bookmark,
                               const CktFloatPoint& anchor) override;
    void DrawNotesIndicator(CktGraphicsContext* context, CktTopic* topic, CktNotesGroupProperty* notes, const CktFloatPoint& anchor) override;
    void DrawTopicTagIndicator(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor) override;
    void DrawHyperlinkIndicator(CktGraphicsContext* context, CktTopic* topic, CktHyperlinkProperty* hyperlink,
                                const CktFloatPoint& anchor) override;
    void DrawAttachmentIndicator(CktGraphicsContext* context, CktTopic* topic, CktAttachmentGroupProperty* attachments,
                                 const CktFloatPoint& anchor) override;
    void DrawCommentsIndicator(CktGraphicsContext* context, CktTopic* topic, CktCommentsProperty* comments,
                               const CktFloatPoint& anchor) override;
    void DrawReminderIndicator(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor) override;
    void DrawLowerColumnOutline(CktGraphicsContext* context, CktTopic* topic, const CktRGBAColor& color) override;
    void DrawTaskInformation(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task, const CktFloatPoint& anchor) override;
    void DrawTextLabels(CktGraphicsContext* context, CktTopic* topic, CktTextLabelsProperty* labels, const CktFloatPoint& anchor) override;
    void DrawStamp(CktGraphicsContext* context, CktTopic* topic, CktVersionProperty* version, CktDateTimeStampsProperty* stamps,
                   const CktFloatPoint& anchor) override;
    void DrawNumbering(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor) override;
    void DrawSeparator(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) override;
    void DrawBusinessDataScrollBars(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& container) override;
    void DrawBusinessDataContainer(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& container) override;
    void DrawBusinessDataIndicator(CktGraphicsContext* context, CktTopic* topic) override;
    void DrawBusinessDataButtons(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& corner) override;
    CktFloatSize MeasureTextLabelRows(const Rows& rows) override;
    CktFloatSize MeasureTaskInformationRows(const Rows& rows) override;
    void DrawResizeStrip(CktGraphicsContext* context, CktFloatRect& rect, const CktRGBAColor& frameColor, const CktRGBAColor& stripColor,
                         const CktRGBAColor& darkColor, const CktRGBAColor& lightColor, float zoomFactor, bool grip, bool arrows,
                         bool frame) override;
    void DrawGradientOutline(CktGraphicsContext* context, const CktFloatRect& rect, const CktRGBAColor& outerColor,
                             const CktRGBAColor& innerColor, bool ellipse, float width) override;
    bool ClipOutTopicDecorations(CktGraphicsContext* context, CktTopic* topic) override;
    // Up to four dots from the start towards the end point, each a dark square over a light one
    // shifted by the unit u.
    void DrawGrip(CktGraphicsContext* context, const CktFloatPoint& start, const CktFloatPoint& end, const CktRGBAColor& darkColor,
                  const CktRGBAColor& lightColor, float u);
    // How many dots a grip from the start to the end point shows.
    static int GetGripDotCount(const CktFloatPoint& start, const CktFloatPoint& end, float u);

    // The rows joined by line feeds, in the attributes.
    static TlAttributedString JoinRows(const Rows& rows, const TlTextAttributes& attributes);
    // Black, the label face at 3.5, lines cut at their tail.
    static TlTextAttributes CreateBoxTextAttributes();
    // The used size of the text laid out without a width limit.
    static CktFloatSize GetAttributedTextSize(const TlAttributedString& text);
    // Draws the text in the rectangle less the margins (left, top, right, bottom).
    static void DrawAttributedTextInRect(CktGraphicsContext* context, const TlAttributedString& text, float x, float y, float width,
                                         float height, const CktFloatMargin& margins);
    // The first line of the text in the topic's face and colour.
    static CktFloatSize MeasureNumberingText(CktTopic* topic, const CString& text);
    // The stamp in the central topic's face at size 8; no colour.
    TlAttributedString CreateStampString(CktVersionProperty* version, CktDateTimeStampsProperty* stamps);

private:
    CktQuartzBusinessDataContainerRenderer* GetBusinessDataContainerRenderer();
    std::unique_ptr<CktQuartzBusinessDataContainerRenderer> m_pBusinessDataContainerRenderer;

    void DrawIndicatorImage(CktGraphicsContext* context, CktGraphicsImage* image, const CktFloatPoint& anchor, const CktFloatSize& size);
    void DrawBox(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor, const CktFloatSize& size,
                 const CktRGBAColor& fill, const Rows& rows);
};
