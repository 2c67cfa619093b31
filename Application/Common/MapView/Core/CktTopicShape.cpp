/*
 * Holds the state that topic outlines share: rectangle, margin, colours, connection segment and
 * pointer points. Both constructors take the colours from the topic once, so a later change to the
 * topic does not reach an existing shape.
 */
#include "CktTopicShape.h"

#include "CktColorProperty.h"
#include "CktTopic.h"
#include "CktViewConstants.h"

CktTopicShape::CktTopicShape(CktTopic* topic, const CktFloatRect& rect)
    : m_rect(rect), m_margin(CktViewConstants::ShapeMargins4), m_fillColor(0.0f, 0.0f, 0.0f, 0.0f)
{
    ReadTopicColors(topic);
}

CktTopicShape::CktTopicShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip,
                             const CktFloatPoint& base)
    : m_rect(rect), m_margin(CktViewConstants::ShapeMargins4), m_fillColor(0.0f, 0.0f, 0.0f, 0.0f), m_pointerTip(tip), m_pointerBase(base)
{
    ReadTopicColors(topic);
}

CktTopicShape::~CktTopicShape() = default;

void CktTopicShape::ReadTopicColors(CktTopic* topic)
{
    // Either early return leaves the colours as the constructor set them.
    if (topic == nullptr)
        return;
    CktColorProperty* colors = topic->GetColorPropertyToRead();
    if (colors == nullptr)
        return;
    m_fillColor.SetPackedRGBA(colors->m_fillColor.Get());
    m_lineColor.SetPackedRGBA(colors->m_lineColor.Get());
}

// Position moves out by the left and top margins while the size grows by both sides: at margin
// 0.5, a 10 by 4 rectangle at (2, 2) becomes 11 by 5 at (1.5, 1.5).
CktFloatRect CktTopicShape::GetMarginRect() const
{
    return CktFloatRect(m_rect.x - m_margin.left, m_rect.y - m_margin.top, m_rect.width + m_margin.left + m_margin.right,
                        m_rect.height + m_margin.top + m_margin.bottom);
}

bool CktTopicShape::HasConnectionSegment() const
{
    return m_drawsConnectionSegment;
}

void CktTopicShape::SetHasConnectionSegment(bool has)
{
    m_drawsConnectionSegment = has;
}
