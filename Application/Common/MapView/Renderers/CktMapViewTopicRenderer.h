// Draws what lies inside and beside one topic except its shape and connection lines: stamp,
// image, task icons, marker icons, number, text, the task-information and text-label boxes and
// the indicators. It decides what is drawn and where; the drawing of each element belongs to the
// Quartz subclass. It also builds and measures the rows of the two boxes under a topic.
// Lengths are millimetres of the map, y growing downwards.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include <vector>

template <typename T, class A>
class CktDataModelDirectValueSimple;
class CktXmlBooleanAttribute;
class CString;
class CktAttachmentGroupProperty;
class CktBookmarkProperty;
class CktCommentsProperty;
class CktDateTimeStampsProperty;
class CktGraphicsContext;
class CktHyperlinkProperty;
class CktIconsProperty;
class CktImageProperty;
class CktMapViewRendererHost;
class CktNotesGroupProperty;
class CktRGBAColor;
class CktTaskProperty;
class CktTextLabelsProperty;
class CktTextProperty;
class CktTopic;
class CktVersionProperty;
class CktVisibilityStyleProperty;
enum EktViewHiding : int;

class CktMapViewTopicRenderer {
public:
    using Rows = std::vector<CString>;

    explicit CktMapViewTopicRenderer(CktMapViewRendererHost* controller);
    virtual ~CktMapViewTopicRenderer();
    CktMapViewTopicRenderer(const CktMapViewTopicRenderer&) = delete;
    CktMapViewTopicRenderer& operator=(const CktMapViewTopicRenderer&) = delete;

    virtual CktFloatSize MeasureNumbering(CktTopic* topic) = 0;
    // The numbering text as the topic shows it.
    virtual CktFloatSize MeasureNumberingString(CktTopic* topic, const CString& text) = 0;
    virtual CktFloatSize MeasureStamp(CktVersionProperty* version, CktDateTimeStampsProperty* stamps) = 0;
    virtual void DrawImage(CktGraphicsContext* context, CktTopic* topic, CktImageProperty* image, const CktFloatPoint& anchor) = 0;
    virtual void DrawText(CktGraphicsContext* context, CktTopic* topic, CktTextProperty* text, float x, float y) = 0;
    virtual void DrawTextInSize(CktGraphicsContext* context, CktTopic* topic, CktTextProperty* text, float x, float y,
                                const CktFloatSize* size) = 0;
    virtual CktFloatRect GetTextEditorFrame(CktTopic* topic) = 0;
    virtual void DrawTaskPercentageIcon(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task,
                                        const CktFloatPoint& anchor) = 0;
    virtual void DrawTaskPriorityIcon(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task,
                                      const CktFloatPoint& anchor) = 0;
    virtual void DrawIcons(CktGraphicsContext* context, CktTopic* topic, CktIconsProperty* icons, const CktFloatPoint& anchor) = 0;
    virtual void DrawBookmarkIndicator(CktGraphicsContext* context, CktTopic* topic, CktBookmarkProperty* bookmark,
                                       const CktFloatPoint& anchor) = 0;
    virtual void DrawNotesIndicator(CktGraphicsContext* context, CktTopic* topic, CktNotesGroupProperty* notes,
                                    const CktFloatPoint& anchor) = 0;
    virtual void DrawTopicTagIndicator(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor) = 0;
    virtual void DrawHyperlinkIndicator(CktGraphicsContext* context, CktTopic* topic, CktHyperlinkProperty* hyperlink,
                                        const CktFloatPoint& anchor) = 0;
    virtual void DrawAttachmentIndicator(CktGraphicsContext* context, CktTopic* topic, CktAttachmentGroupProperty* attachments,
                                         const CktFloatPoint& anchor) = 0;
    virtual void DrawCommentsIndicator(CktGraphicsContext* context, CktTopic* topic, CktCommentsProperty* comments,
                                       const CktFloatPoint& anchor) = 0;
    virtual void DrawReminderIndicator(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor) = 0;
    virtual void DrawLowerColumnOutline(CktGraphicsContext* context, CktTopic* topic, const CktRGBAColor& color) = 0;
    virtual void DrawTaskInformation(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task,
                                     const CktFloatPoint& anchor) = 0;
    virtual void DrawTextLabels(CktGraphicsContext* context, CktTopic* topic, CktTextLabelsProperty* labels,
                                const CktFloatPoint& anchor) = 0;
    virtual void DrawStamp(CktGraphicsContext* context, CktTopic* topic, CktVersionProperty* version, CktDateTimeStampsProperty* stamps,
                           const CktFloatPoint& anchor) = 0;
    virtual void DrawNumbering(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor) = 0;
    virtual void DrawSeparator(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual void DrawBusinessDataScrollBars(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& container) = 0;
    // What the container shows (a table, its chart, an attribute box); nothing by default.
    virtual void DrawBusinessDataContainer(CktGraphicsContext*, CktTopic*, const CktFloatRect&) {}
    // The business-data indicator, and the bar of buttons with its corner of largest y; nothing
    // by default.
    virtual void DrawBusinessDataIndicator(CktGraphicsContext*, CktTopic*) {}
    virtual void DrawBusinessDataButtons(CktGraphicsContext*, CktTopic*, const CktFloatPoint&) {}
    virtual CktFloatSize MeasureTextLabelRows(const Rows& rows) = 0;
    virtual CktFloatSize MeasureTaskInformationRows(const Rows& rows) = 0;

    // Selection and feedback frames; the base draws nothing.
    // Grows the rectangle by one screen point and then upwards by the bar, and draws the bar with
    // the move grip and the resize arrows as flagged, and the frame around it all.
    virtual void DrawResizeStrip(CktGraphicsContext* context, CktFloatRect& rect, const CktRGBAColor& frameColor,
                                 const CktRGBAColor& stripColor, const CktRGBAColor& darkColor, const CktRGBAColor& lightColor,
                                 float zoomFactor, bool grip, bool arrows, bool frame);
    // Strokes the rectangle, or the ellipse in it, ever narrower from the outer to the inner colour.
    virtual void DrawGradientOutline(CktGraphicsContext* context, const CktFloatRect& rect, const CktRGBAColor& outerColor,
                                     const CktRGBAColor& innerColor, bool ellipse, float width);
    // Takes the topic's boxes, pin and collapse sign out of the clip; whether anything was taken
    // out or the topic has business data.
    virtual bool ClipOutTopicDecorations(CktGraphicsContext* context, CktTopic* topic);

    // The selection strip around the topic's shape: a grip unless the view is a preview or the
    // topic is the first visible one, arrows unless the view is a preview or the text is empty.
    void DrawSelectionStrip(CktGraphicsContext* context, CktTopic* topic, const CktRGBAColor& frameColor,
                            const CktRGBAColor& stripColor, const CktRGBAColor& darkColor, const CktRGBAColor& lightColor);
    // The soft outline one screen point outside the shape; an ellipse for circles and ovals when allowed.
    void DrawGlowFrame(CktGraphicsContext* context, CktTopic* topic, const CktRGBAColor& outerColor, const CktRGBAColor& innerColor,
                       float width, bool ellipseAllowed);

    // Everything inside the topic, in a fixed order; the flags are the topic's selection and
    // view-visibility state and change nothing here.
    void DrawTopicContent(CktGraphicsContext* context, CktTopic* topic, bool selected, bool faded, bool condensed);
    // The indicators beside the topic's shape, each exactly when the layout made room for it.
    void DrawIndicators(CktGraphicsContext* context, CktTopic* topic, bool selected, bool faded, bool condensed);

    // The separator above the business-data container and its scroll bars, unless the container
    // is hidden in this view. The container's content and button strip belong to the
    // business-data renderer.
    void DrawBusinessData(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& origin);

    // Dates, duration and resources, each only when the task has it.
    void BuildTaskInformationRows(CktTaskProperty* task, Rows& rows);
    // One row per legend group holding labels of the topic, then one per label no group holds.
    void BuildTextLabelRows(CktTextLabelsProperty* labels, bool showGroupNames, Rows& rows);
    // The rows' size with the box margins; (0, 0) without rows.
    CktFloatSize MeasureTaskInformation(CktTaskProperty* task);
    CktFloatSize MeasureTextLabels(CktTextLabelsProperty* labels, bool showGroupNames);

    CktMapViewRendererHost* GetController() const { return m_pController; }

protected:
    // The document's visibility style switch or the view's own hiding flag.
    using StyleSwitch = CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> CktVisibilityStyleProperty::*;
    bool IsStyleHiding(StyleSwitch styleSwitch);
    bool IsHidden(StyleSwitch styleSwitch, EktViewHiding hiding);
    // The central topic hidden in this view draws nothing.
    bool IsHiddenCentralTopic(CktTopic* topic);

    CktMapViewRendererHost* m_pController;
};
