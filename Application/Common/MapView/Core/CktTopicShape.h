#pragma once

#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktRGBAColor.h"

class CktGraphicsContext;
class CktTopic;

// The outline a topic is drawn on, made around the topic's inner rectangle, filled with the
// topic's fill colour and outlined in its line colour. A shape lives for one draw or clip call.
class CktTopicShape
{
public:
    // The colours are the topic's; without a topic, a transparent fill and a black line.
    CktTopicShape(CktTopic* topic, const CktFloatRect& rect);
    // With the point a balloon's pointer reaches out to and the point its base is centred on.
    CktTopicShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base);
    CktTopicShape(const CktTopicShape&) = delete;
    CktTopicShape& operator=(const CktTopicShape&) = delete;
    virtual ~CktTopicShape();

    // Draws nothing into a context that cannot draw it.
    virtual void Draw(CktGraphicsContext* context) = 0;
    // Narrows the context's clip to the outside of the outline; the caller saves the state around it.
    virtual void ClipOutInterior(CktGraphicsContext* context) = 0;
    virtual bool HasConnectionSegment() const;
    virtual void SetHasConnectionSegment(bool has);

    const CktFloatRect& GetRect() const { return m_rect; }
    const CktFloatMargin& GetMargin() const { return m_margin; }
    // The inner rectangle grown by the margin.
    CktFloatRect GetMarginRect() const;
    const CktRGBAColor& GetFillColor() const { return m_fillColor; }
    void SetFillColor(const CktRGBAColor& color) { m_fillColor = color; }
    const CktRGBAColor& GetLineColor() const { return m_lineColor; }
    void SetLineColor(const CktRGBAColor& color) { m_lineColor = color; }
    const CktFloatPoint& GetSegmentStart() const { return m_segmentStart; }
    void SetSegmentStart(const CktFloatPoint& point) { m_segmentStart = point; }
    const CktFloatPoint& GetSegmentEnd() const { return m_segmentEnd; }
    void SetSegmentEnd(const CktFloatPoint& point) { m_segmentEnd = point; }
    float GetSegmentStartWidth() const { return m_segmentStartWidth; }
    void SetSegmentStartWidth(float width) { m_segmentStartWidth = width; }
    float GetSegmentEndWidth() const { return m_segmentEndWidth; }
    void SetSegmentEndWidth(float width) { m_segmentEndWidth = width; }
    const CktFloatPoint& GetPointerTip() const { return m_pointerTip; }
    const CktFloatPoint& GetPointerBase() const { return m_pointerBase; }

private:
    void ReadTopicColors(CktTopic* topic);

    CktFloatRect m_rect;
    CktFloatMargin m_margin;
    CktRGBAColor m_fillColor;
    CktRGBAColor m_lineColor;
    bool m_drawsConnectionSegment = false;
    float m_segmentStartWidth = 0.1f;
    float m_segmentEndWidth = 0.1f;
    CktFloatPoint m_segmentStart;
    CktFloatPoint m_segmentEnd;
    CktFloatPoint m_pointerTip;
    CktFloatPoint m_pointerBase;
};
