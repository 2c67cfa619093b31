/*
 * Reads one object's format into plain members at construction and writes it onto other objects
 * through ApplyFormat, as often as needed. Helper functions find an object's property groups and
 * give null for a kind that has none, so a group passes over only when the source had it and the
 * target has it too. Topic shapes need more: a sub-topic, a label and a callout each use their own
 * enumeration, so the source's shape is translated into all three at capture. Applying then just
 * picks the numbers that fit each shape property of the target.
 */
#include "CktObjectFormatMover.h"

#include "CktBoundary.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktFont.h"
#include "CktGraphicsImage.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

namespace CktObjectFormatMoverSupport {

// The object's property of each group, made when its kind permits one; null otherwise.
CktColorProperty* ColorOf(CktDataModelObject* object)
{
    if (object->IsKindOf(&CktTopic::classCktTopic))
        return static_cast<CktTopic*>(object)->GetColorProperty();
    if (object->IsKindOf(&CktRelationship::classCktRelationship))
        return static_cast<CktRelationship*>(object)->GetColorProperty();
    if (object->IsKindOf(&CktBoundary::classCktBoundary))
        return static_cast<CktBoundary*>(object)->GetColorProperty();
    return nullptr;
}

// Only topics carry a text format here, so painting a relationship or boundary leaves a topic's
// font and alignment alone.
CktTextProperty* TextOf(CktDataModelObject* object)
{
    return object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object)->GetTextProperty() : nullptr;
}

// Topics give null, so dash style and line width pass only between relationships and boundaries,
// in either direction.
CktLineStyleProperty* LineStyleOf(CktDataModelObject* object)
{
    if (object->IsKindOf(&CktRelationship::classCktRelationship))
        return static_cast<CktRelationship*>(object)->GetLineStyleProperty();
    if (object->IsKindOf(&CktBoundary::classCktBoundary))
        return static_cast<CktBoundary*>(object)->GetLineStyleProperty();
    return nullptr;
}

CktBoundaryShapeProperty* BoundaryShapeOf(CktDataModelObject* object)
{
    return object->IsKindOf(&CktBoundary::classCktBoundary) ? static_cast<CktBoundary*>(object)->GetBoundaryShapeProperty() : nullptr;
}

// The topic's shape property of a block (1 sub-topic, 2 label, 3 callout).
CktTopicShapeProperty* ShapeOf(CktDataModelObject* object, int block)
{
    if (!object->IsKindOf(&CktTopic::classCktTopic))
        return nullptr;
    auto* topic = static_cast<CktTopic*>(object);
    if (block == CktObjectFormatMover::kSubTopicBlock)
        return topic->GetSubTopicShapeProperty();
    if (block == CktObjectFormatMover::kLabelBlock)
        return topic->GetLabelFloatingTopicShapeProperty();
    // Every block number other than 1 and 2 ends here, kOwnBlock included, so callers must pass a
    // real block from 1 to 3.
    return topic->GetCalloutFloatingTopicShapeProperty();
}

// The two shapes of a shape property, as numbers.
void ReadShapes(CktTopicShapeProperty* property, int block, int32_t& plain, int32_t& vertical)
{
    // The casts are unchecked: the property must be the one ShapeOf returned for the same block
    // number.
    if (block == CktObjectFormatMover::kSubTopicBlock) {
        auto* shape = static_cast<CktSubTopicShapeProperty*>(property);
        plain = shape->m_subTopicShape.Get();
        vertical = shape->m_verticalSubTopicShape.Get();
    } else if (block == CktObjectFormatMover::kLabelBlock) {
        auto* shape = static_cast<CktLabelFloatingTopicShapeProperty*>(property);
        plain = shape->m_labelFloatingTopicShape.Get();
        vertical = shape->m_verticalLabelFloatingTopicShape.Get();
    } else {
        auto* shape = static_cast<CktCalloutFloatingTopicShapeProperty*>(property);
        plain = shape->m_calloutFloatingTopicShape.Get();
        vertical = shape->m_verticalCalloutFloatingTopicShape.Get();
    }
}

// The mirror of ReadShapes. The numbers must already belong to the block's own enumeration,
// because the casts turn any number into an enumerator without a check.
void WriteShapes(CktTopicShapeProperty* property, int block, int32_t plain, int32_t vertical)
{
    if (block == CktObjectFormatMover::kSubTopicBlock) {
        auto* shape = static_cast<CktSubTopicShapeProperty*>(property);
        shape->m_subTopicShape.SetValue(static_cast<EktSubTopicShape>(plain));
        shape->m_verticalSubTopicShape.SetValue(static_cast<EktSubTopicShape>(vertical));
    } else if (block == CktObjectFormatMover::kLabelBlock) {
        auto* shape = static_cast<CktLabelFloatingTopicShapeProperty*>(property);
        shape->m_labelFloatingTopicShape.SetValue(static_cast<EktLabelFloatingTopicShape>(plain));
        shape->m_verticalLabelFloatingTopicShape.SetValue(static_cast<EktLabelFloatingTopicShape>(vertical));
    } else {
        auto* shape = static_cast<CktCalloutFloatingTopicShapeProperty*>(property);
        shape->m_calloutFloatingTopicShape.SetValue(static_cast<EktCalloutFloatingTopicShape>(plain));
        shape->m_verticalCalloutFloatingTopicShape.SetValue(static_cast<EktCalloutFloatingTopicShape>(vertical));
    }
}

// Gives the margin at an index from 0 to 7, with no range check. The order is the one of
// CktShapeBlock's m_margins, so index 1 is the right margin and index 5 its vertical twin. The
// pointer leads into the property itself, which lets one helper serve both reading and writing.
CktTopicShapeProperty::CktMargin* Margins(CktTopicShapeProperty* property, int index)
{
    CktTopicShapeProperty::CktMargin* margins[8] = {&property->m_leftMargin,         &property->m_rightMargin,
                                                     &property->m_topMargin,          &property->m_bottomMargin,
                                                     &property->m_verticalLeftMargin, &property->m_verticalRightMargin,
                                                     &property->m_verticalTopMargin,  &property->m_verticalBottomMargin};
    return margins[index];
}

// The image shape value of a block's enumeration.
int32_t ImageShape(int block)
{
    // The same picture shape has a different number in each enumeration: 9 for a sub-topic, 6 for
    // a label, 8 for a callout. ApplyFormat compares against it to decide whether the picture goes
    // along.
    return block == CktObjectFormatMover::kSubTopicBlock ? 9 : block == CktObjectFormatMover::kLabelBlock ? 6 : 8;
}

}  // namespace CktObjectFormatMoverSupport

CktObjectFormatMover::CktObjectFormatMover(CktDataModelObject* source)
{
    // With a null source every flag stays false and no block is present, so ApplyFormat then
    // changes nothing.
    if (source != nullptr)
        Capture(source);
}

CktObjectFormatMover::~CktObjectFormatMover() = default;

// Fills each group of members only when the source has the matching property, and sets the group's
// flag with it. It relies on the members still having their initial values, since no flag is reset
// here.
void CktObjectFormatMover::Capture(CktDataModelObject* source)
{
    using namespace CktObjectFormatMoverSupport;
    m_isTopic = source->IsKindOf(&CktTopic::classCktTopic);
    m_isRelationship = source->IsKindOf(&CktRelationship::classCktRelationship);
    if (CktColorProperty* color = ColorOf(source)) {
        m_hasColor = true;
        m_lineColor = color->m_lineColor.Get();
        // A relationship passes on its line colour only, so painting one onto a boundary recolours
        // the outline and keeps the boundary's fill.
        m_copyFillColor = !m_isRelationship;
        if (m_copyFillColor)
            m_fillColor = color->m_fillColor.Get();
    }
    if (CktTextProperty* text = TextOf(source)) {
        m_hasText = true;
        m_textAlignment = text->m_textAlignment.Get();
        CktFont* font = text->GetFont();
        m_fontName = font->m_name.Get();
        m_fontSize = font->m_size.Get();
        m_fontColor = font->m_color.Get();
        m_bold = font->m_bold.Get();
        m_italic = font->m_italic.Get();
        m_underline = font->m_underline.Get();
        m_strikethrough = font->m_strikethrough.Get();
    }
    if (CktLineStyleProperty* line = LineStyleOf(source)) {
        m_hasLineStyle = true;
        m_lineDashStyle = line->m_lineDashStyle.Get();
        m_lineWidth = line->m_lineWidth.Get();
    }
    if (CktBoundaryShapeProperty* shape = BoundaryShapeOf(source)) {
        m_hasBoundaryShape = true;
        m_boundaryShape = shape->m_boundaryShape.Get();
        m_boundaryMargin = shape->m_margin.Get();
    }
    if (m_isTopic) {
        const uint16_t kind = static_cast<CktTopic*>(source)->GetTopicKind();
        // The label bit is tested before the other high bits, so a kind with both counts as a
        // label. A kind with neither the label bit nor any bit of 0xF000 uses the sub-topic shape.
        const int block = (kind & TopicKindLabel) != 0 ? kLabelBlock : (kind & 0xF000) != 0 ? kCalloutBlock : kSubTopicBlock;
        CktTopicShapeProperty* own = ShapeOf(source, block);
        CktShapeBlock& target = m_blocks[kOwnBlock];
        target.m_present = true;
        int32_t shapes[2] = {0, 0};
        ReadShapes(own, block, shapes[0], shapes[1]);
        // The first pass handles the plain shape and the second the vertical one. All three
        // numbers start as the raw value; the one for the source's own block stays so, and the
        // other two are replaced by their converted counterparts.
        for (int i = 0; i < 2; ++i) {
            int32_t subTopic = shapes[i];
            int32_t label = shapes[i];
            int32_t callout = shapes[i];
            if (block == kLabelBlock) {
                subTopic = CktMapViewTopicManager::LabelShapeToSubTopicShape(shapes[i]);
                callout = CktMapViewTopicManager::LabelShapeToCalloutShape(shapes[i]);
            } else if (block == kCalloutBlock) {
                label = CktMapViewTopicManager::CalloutShapeToLabelShape(shapes[i]);
                subTopic = CktMapViewTopicManager::CalloutShapeToSubTopicShape(shapes[i]);
            } else {
                label = CktMapViewTopicManager::SubTopicShapeToLabelShape(shapes[i]);
                callout = CktMapViewTopicManager::SubTopicShapeToCalloutShape(shapes[i]);
            }
            // Each enumeration has a pair of slots, plain then vertical. For the vertical shape (i
            // = 1) the sub-topic number goes to slot 1, the label number to slot 3 and the callout
            // number to slot 5.
            target.m_shapes[i] = subTopic;
            target.m_shapes[2 + i] = label;
            target.m_shapes[4 + i] = callout;
        }
        for (int i = 0; i < 8; ++i)
            target.m_margins[i] = Margins(own, i)->Get();
        // The type falls back to 0 when none is stored. A picture that is not a CktGraphicsImage
        // fails the cast and leaves m_pImage empty; otherwise it is cloned, as the source may be
        // gone by the time the format is applied.
        m_imageType = own->m_imageType.IsNull() ? 0 : own->m_imageType.GetValue();
        if (const auto* picture = dynamic_cast<const CktGraphicsImage*>(own->GetImageObject(true)))
            m_pImage.reset(picture->Clone());
        // Records the topic's three shape properties one by one. Their m_present flags tell
        // ApplyFormat which blocks to write, while the values for a topic's format come from
        // kOwnBlock.
        for (int kindBlock = kSubTopicBlock; kindBlock <= kCalloutBlock; ++kindBlock) {
            CktTopicShapeProperty* property = ShapeOf(source, kindBlock);
            if (property == nullptr)
                continue;
            CktShapeBlock& copy = m_blocks[kindBlock];
            copy.m_present = true;
            // Maps a block to its pair in m_shapes: block 1 to slots 0 and 1, block 2 to 2 and 3,
            // block 3 to 4 and 5. The block's other slots stay 0.
            const int slot = (kindBlock - 1) * 2;
            ReadShapes(property, kindBlock, copy.m_shapes[slot], copy.m_shapes[slot + 1]);
            for (int i = 0; i < 8; ++i)
                copy.m_margins[i] = Margins(property, i)->Get();
        }
    }
    if (m_isRelationship) {
        auto* relationship = static_cast<CktRelationship*>(source);
        // Either end may lack its connection group, in which case its shape number stays 0.
        if (CktConnectionGroupProperty* first = relationship->GetFirstConnectionGroupProperty())
            m_firstConnectionShape = first->GetConnectionStyleProperty()->m_connectionShape.Get();
        if (CktConnectionGroupProperty* second = relationship->GetSecondConnectionGroupProperty())
            m_secondConnectionShape = second->GetConnectionStyleProperty()->m_connectionShape.Get();
        m_lineShape = relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get();
    }
}

// Leaves the captured values untouched, so one mover can serve a whole series of targets. Groups
// are matched one at a time: a topic painted onto a boundary hands over its line and fill colours
// and nothing else.
void CktObjectFormatMover::ApplyFormat(CktDataModelObject* target)
{
    using namespace CktObjectFormatMoverSupport;
    if (target == nullptr)
        return;
    if (m_hasColor)
        if (CktColorProperty* color = ColorOf(target)) {
            color->m_lineColor.SetValue(m_lineColor);
            if (m_copyFillColor)
                color->m_fillColor.SetValue(m_fillColor);
        }
    if (m_hasText)
        if (CktTextProperty* text = TextOf(target)) {
            text->m_textAlignment.SetValue(static_cast<EktTextAlignment>(m_textAlignment));
            text->SetFontName(m_fontName);
            text->SetFontSize(m_fontSize);
            text->SetFontColor(m_fontColor);
            text->SetFontBold(m_bold);
            text->SetFontItalic(m_italic);
            text->SetFontUnderline(m_underline);
            text->SetFontStrikethrough(m_strikethrough);
        }
    if (m_hasLineStyle)
        if (CktLineStyleProperty* line = LineStyleOf(target)) {
            line->m_lineDashStyle.SetValue(static_cast<EktLineDashStyle>(m_lineDashStyle));
            line->m_lineWidth.SetValue(m_lineWidth);
        }
    if (m_hasBoundaryShape)
        if (CktBoundaryShapeProperty* shape = BoundaryShapeOf(target)) {
            shape->m_boundaryShape.SetValue(static_cast<EktBoundaryShape>(m_boundaryShape));
            shape->m_margin.SetValue(m_boundaryMargin);
        }
    // All three shape properties of a target topic are written, not just the one that its present
    // kind uses.
    for (int block = kSubTopicBlock; block <= kCalloutBlock; ++block) {
        if (!m_blocks[block].m_present)
            continue;
        CktTopicShapeProperty* property = ShapeOf(target, block);
        if (property == nullptr)
            continue;
        // A topic's format comes from kOwnBlock, which holds the source's visible shape in every
        // enumeration. A label painted onto a sub-topic thus gives its converted shape from slots
        // 0 and 1, together with the label's margins.
        const CktShapeBlock& source = m_isTopic ? m_blocks[kOwnBlock] : m_blocks[block];
        const int slot = (block - 1) * 2;
        WriteShapes(property, block, source.m_shapes[slot], source.m_shapes[slot + 1]);
        for (int i = 0; i < 8; ++i)
            Margins(property, i)->SetValue(source.m_margins[i]);
        // The picture is handed over only if the plain or the vertical shape is the image shape of
        // this block, for example 9 in slot 0 for a sub-topic. The mover keeps ownership of its
        // copy, so the next target can receive it as well.
        if (source.m_shapes[slot] == ImageShape(block) || source.m_shapes[slot + 1] == ImageShape(block))
            property->SetImageObject(static_cast<EktImageType>(m_imageType), m_pImage.get(), CString());
    }
    // Line ends and line shape need a relationship on both sides. An end whose connection group is
    // missing on the target is skipped.
    if (m_isRelationship && target->IsKindOf(&CktRelationship::classCktRelationship)) {
        auto* relationship = static_cast<CktRelationship*>(target);
        if (CktConnectionGroupProperty* first = relationship->GetFirstConnectionGroupProperty())
            first->GetConnectionStyleProperty()->m_connectionShape.SetValue(static_cast<EktConnectionShape>(m_firstConnectionShape));
        if (CktConnectionGroupProperty* second = relationship->GetSecondConnectionGroupProperty())
            second->GetConnectionStyleProperty()->m_connectionShape.SetValue(static_cast<EktConnectionShape>(m_secondConnectionShape));
        relationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(static_cast<EktLineShape>(m_lineShape));
    }
}
