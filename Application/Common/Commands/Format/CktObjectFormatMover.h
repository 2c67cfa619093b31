// The format of one map object as the format painter captures it (colours, text format, line,
// boundary shape, the topic shapes with their margins and picture, the relationship ends and
// line shape), applied to other objects as explicit values. It keeps its own copy of a shape
// picture, so it outlives the object and the document it came from.
#pragma once

#include "CString.h"

#include <cstdint>
#include <memory>

class CktDataModelObject;
class CktGraphicsImage;

class CktObjectFormatMover {
public:
    explicit CktObjectFormatMover(CktDataModelObject* source);
    ~CktObjectFormatMover();
    CktObjectFormatMover(const CktObjectFormatMover&) = delete;
    CktObjectFormatMover& operator=(const CktObjectFormatMover&) = delete;

    void ApplyFormat(CktDataModelObject* target);

    // A shape block: present, the six shapes (sub-topic, vertical sub-topic, label, vertical
    // label, callout, vertical callout) and the eight margins (four, then their vertical twins).
    struct CktShapeBlock {
        bool m_present = false;
        int32_t m_shapes[6] = {0, 0, 0, 0, 0, 0};
        float m_margins[8] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    };
    enum : int { kOwnBlock = 0, kSubTopicBlock = 1, kLabelBlock = 2, kCalloutBlock = 3 };

    bool m_isTopic = false;
    bool m_isRelationship = false;
    bool m_hasColor = false;
    uint32_t m_lineColor = 0;
    bool m_copyFillColor = false;
    uint32_t m_fillColor = 0;
    bool m_hasText = false;
    int32_t m_textAlignment = 0;
    CString m_fontName;
    float m_fontSize = 0.0f;
    uint32_t m_fontColor = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    bool m_hasLineStyle = false;
    int32_t m_lineDashStyle = 0;
    float m_lineWidth = 0.0f;
    bool m_hasBoundaryShape = false;
    int32_t m_boundaryShape = 0;
    float m_boundaryMargin = 0.0f;
    CktShapeBlock m_blocks[4];
    int32_t m_firstConnectionShape = 0;
    int32_t m_secondConnectionShape = 0;
    int32_t m_imageType = 0;
    // A copy of the source's shape picture, owned.
    std::unique_ptr<CktGraphicsImage> m_pImage;
    int32_t m_lineShape = 0;

private:
    void Capture(CktDataModelObject* source);
};
