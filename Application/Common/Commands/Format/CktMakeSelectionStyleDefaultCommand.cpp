/*
 * Turns the formatting of the selected topics, boundaries or relationships into style defaults,
 * then clears the formatting held by the selection. CanExecute admits one sort of object at a
 * time, and for topics only certain kinds. Each Make method builds one command that reads the
 * selection and others that address the style, copies the values across and processes the result.
 * The clearing commands come last, since the values must be read before they are removed.
 */
#include "CktMakeSelectionStyleDefaultCommand.h"

#include "CktAddStyleCommand.h"
#include "CktClearFormatsCommand.h"
#include "CktClearTopicLayoutCommand.h"
#include "CktColorCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktFormatBoundaryCommand.h"
#include "CktFormatFontCommand.h"
#include "CktFormatRelationshipCommand.h"
#include "CktFormatTopicCommand.h"
#include "CktSelectedObjectsRange.h"
#include "CktSelectionCommand.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsShapeStyleCommand.h"
#include "CktTopic.h"
#include "CktTopicShapeCommand.h"
#include "EktTopicKind.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMakeSelectionStyleDefaultCommand, CktCommand)

CktMakeSelectionStyleDefaultCommand::CktMakeSelectionStyleDefaultCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SAVE_AS_NEW_STYLE_DEFAULT"));
}

CktMakeSelectionStyleDefaultCommand::~CktMakeSelectionStyleDefaultCommand() = default;

// The first matching test wins, so a root topic is classed as root whatever other flags it has,
// and an org chart topic is recognised before the callout and label flags are looked at. Most
// kinds keep the topic's own level; the org chart topic has none and its subtopics use their org
// chart level. A topic that matches nothing gets kStyleDefaultsNone, which MakeTopicsDefault
// skips.
void CktMakeSelectionStyleDefaultCommand::GetStyleDefaultsOfTopic(CktTopic* topic, EktStyleDefaults& kind, uint32_t& level)
{
    const uint16_t flags = topic->GetTopicKind();
    kind = kStyleDefaultsNone;
    level = topic->GetLevel();
    if ((flags & TopicKindRoot) != 0) {
        kind = kStyleDefaultsRootTopic;
    } else if (topic->IsOrgChartIntegralTopic()) {
        kind = kStyleDefaultsOrgChartTopic;
        level = NoStyleDefaultsLevel;
    } else if ((flags & (TopicKindsCallout | TopicKindSummary)) != 0) {
        kind = kStyleDefaultsCalloutTopic;
    } else if ((flags & TopicKindLabel) != 0) {
        kind = kStyleDefaultsLabelTopic;
    } else if (topic->IsOrgChartIntegralSubTopic()) {
        kind = kStyleDefaultsOrgChartSubTopic;
        level = topic->GetOrgChartLevel();
    } else if ((flags & (TopicKindCalloutSubTopic | TopicKindSummarySubTopic)) != 0) {
        kind = kStyleDefaultsCalloutSubTopic;
    } else if ((flags & TopicKindLabelSubTopic) != 0) {
        kind = kStyleDefaultsLabelSubTopic;
    } else if ((flags & TopicKindRootSubTopic) != 0) {
        kind = kStyleDefaultsRootSubTopic;
    } else {
        level = NoStyleDefaultsLevel;
    }
}

bool CktMakeSelectionStyleDefaultCommand::CanExecute()
{
    if (m_pDocument == nullptr)
        return false;
    CktSelectionCommand selection(m_pDocument);
    const bool boundaries = selection.HasBoundary();
    const bool relationships = selection.HasRelationship();
    // Without topics, exactly one of the two must be selected: neither or both gives false.
    if (!selection.HasTopic())
        return boundaries != relationships;
    if (boundaries || relationships)
        return false;
    uint32_t combinedGrowth = 0;
    // Reads just the kind and the growth, not every formatting value. Mixed, incompatible and
    // empty selections fall to the default case and are refused.
    switch (CktFormatTopicCommand::ReadSelectedKind(m_pDocument, &combinedGrowth)) {
    case CktFormatTopicCommand::kObjectCentral:
    case CktFormatTopicCommand::kObjectSubTopics:
    case CktFormatTopicCommand::kObjectFloating:
    case CktFormatTopicCommand::kObjectOrgChart:
        return true;
    case CktFormatTopicCommand::kObjectCallouts:
        return combinedGrowth != 7;
    default:
        return false;
    }
}

void CktMakeSelectionStyleDefaultCommand::Execute()
{
    if (m_pDocument == nullptr)
        return;
    CktSelectionCommand selection(m_pDocument);
    if (selection.HasTopic())
        MakeTopicsDefault();
    if (selection.HasBoundary())
        MakeBoundariesDefault();
    if (selection.HasRelationship())
        MakeRelationshipsDefault();
    CktClearTopicLayoutCommand layout(m_pDocument);
    CktCommand::Process(&layout);
    CktClearFormatsCommand formats(m_pDocument);
    // MakeBoundariesDefault has just set the colours on the boundaries themselves, so clearing
    // them here would undo that.
    formats.SetClearBoundaryColors(false);
    CktCommand::Process(&formats);
}

// Reduces the selected topics to distinct pairs of kind and level, then writes the formatting of
// the whole selection to the style default of each pair.
void CktMakeSelectionStyleDefaultCommand::MakeTopicsDefault()
{
    struct Pair {
        CktTopic* topic;
        EktStyleDefaults kind;
        uint32_t level;
    };
    std::vector<Pair> pairs;
    {
        std::unique_ptr<CktDataModelRange> range = CktSelectedObjectsRange::Make(m_pDocument, &CktTopic::classCktTopic);
        std::unique_ptr<CktDataModelObjectCollection> topics(range->CreateDataModelObjectCollection());
        for (POSITION pos = topics->GetHeadPosition(); pos != nullptr;) {
            auto* topic = static_cast<CktTopic*>(topics->GetNext(pos));
            Pair pair{topic, kStyleDefaultsNone, NoStyleDefaultsLevel};
            GetStyleDefaultsOfTopic(topic, pair.kind, pair.level);
            if (pair.kind == kStyleDefaultsNone)
                continue;
            // The first topic met stands for its pair: three topics of one kind at level 2 and one
            // at level 3 leave two pairs.
            bool seen = false;
            for (const Pair& other : pairs)
                seen = seen || (other.kind == pair.kind && other.level == pair.level);
            if (!seen)
                pairs.push_back(pair);
        }
    }
    // Runs for every pair before the font and topic commands below address the same kinds and
    // levels.
    for (const Pair& pair : pairs) {
        CktAddStyleCommand add(m_pDocument, pair.kind, pair.level);
        CktCommand::Process(&add);
    }

    // The font of the selection.
    CktFormatFontCommand font(m_pDocument);
    for (const Pair& pair : pairs) {
        CktFormatFontCommand style(m_pDocument, pair.kind, static_cast<int32_t>(pair.level));
        style.SetFontBold(font.IsFontBold());
        // A default colour is not copied, as that would turn it into an explicit one in the style.
        if (!font.IsFontColorDefault())
            style.SetFontColor(font.GetFontColor());
        style.SetFontItalic(font.IsFontItalic());
        style.SetFontName(font.GetFontName());
        style.SetFontSize(font.GetFontSize());
        style.SetFontStrikethrough(font.IsFontStrikethrough());
        style.SetFontUnderline(font.IsFontUnderline());
        style.SetTextAlignment(font.GetTextAlignment());
        style.SetTextCapitalization(font.GetTextCapitalization());
        CktCommand::Process(&style);
    }

    // Built once, before any pair is written, so every pair receives the same values as read from
    // the selection at this point.
    CktFormatTopicCommand format(m_pDocument);
    for (const Pair& pair : pairs) {
        CktSubTopicsCombinedGrowthCommand growth(m_pDocument, pair.topic);
        const bool horizontal = growth.IsSubTopicsAttributesHorizontal();
        int32_t type = 0;
        int32_t level = 0;
        // Translates the style kind and level into the object type and level that the style
        // constructor of CktFormatTopicCommand takes.
        CktTopicShapeCommand::GetTopicKindFromStyleLevel(static_cast<uint32_t>(pair.kind), pair.level, type, level);
        CktFormatTopicCommand style(m_pDocument, type, level, !pair.topic->IsInOrgChart(), false);
        // The object kind decides which shape field applies. A value of -1 means the default
        // shape, and the style then keeps the shape it was read with.
        switch (style.GetObjectKind()) {
        case CktFormatTopicCommand::kObjectCallouts:
            if (format.m_calloutShape != -1)
                style.m_calloutShape = format.m_calloutShape;
            break;
        case CktFormatTopicCommand::kObjectFloating:
            if (format.m_labelShape != -1)
                style.m_labelShape = format.m_labelShape;
            break;
        default:
            if (format.m_subTopicShape != -1)
                style.m_subTopicShape = format.m_subTopicShape;
            break;
        }
        // Automatic colours leave the style's own colours in place, but the transparency below is
        // copied in either case.
        if (!format.m_lineColor.IsAutomatic())
            style.m_lineColor = format.m_lineColor;
        if (!format.m_fillColor.IsAutomatic())
            style.m_fillColor = format.m_fillColor;
        style.m_fillTransparency = format.m_fillTransparency;
        for (int side = 0; side < 4; ++side)
            style.m_margins[side] = format.m_margins[side];
        style.m_textImagePosition = format.m_textImagePosition;
        style.m_verticalAlignment = format.m_verticalAlignment;
        style.m_horizontalAlignment = format.m_horizontalAlignment;
        style.m_width = format.m_width;
        style.m_minimumHeight = format.m_minimumHeight;
        style.m_padding = format.m_padding;
        style.m_connectionPoint = format.m_connectionPoint;
        style.m_connectionStyle = format.m_connectionStyle;
        style.m_parentDistance = format.m_parentDistance;
        style.m_siblingDistance = format.m_siblingDistance;
        style.m_combinedGrowth = format.m_combinedGrowth;
        style.m_subTopicsDepth = format.m_subTopicsDepth;
        style.m_textAlignment = format.m_textAlignment;
        style.m_textCapitalization = format.m_textCapitalization;
        // These four values belong to the central topic only.
        if (style.GetObjectKind() == CktFormatTopicCommand::kObjectCentral) {
            style.m_organicLines = format.m_organicLines;
            style.m_threeDLook = format.m_threeDLook;
            style.m_mainTopicLineWidth = format.m_mainTopicLineWidth;
            style.m_minimumMainTopicsHeight = format.m_minimumMainTopicsHeight;
        }
        CktCommand::Process(&style);
        // For this type the growth direction is written separately, after the other values. It
        // comes from the pair's own topic, not from the combined values in format, and the same
        // flag picks both the shape's orientation and its growth.
        if (type == 3) {
            CktSubTopicsShapeStyleCommand shape(m_pDocument, pair.kind, pair.level, horizontal);
            shape.SetSubTopicsGrowth(horizontal ? kSubTopicsGrowthHorizontal : kSubTopicsGrowthVertical);
            CktCommand::Process(&shape);
        }
    }
}

// Only shape, line width and dash style go to the style. The colours are set on the selected
// boundaries instead, and without a colour property the method ends once the style is written.
void CktMakeSelectionStyleDefaultCommand::MakeBoundariesDefault()
{
    CktFormatBoundaryCommand selection(m_pDocument, false);
    CktFormatBoundaryCommand style(m_pDocument, true);
    style.m_boundaryShape = selection.m_boundaryShape;
    style.m_lineWidthIndex = selection.m_lineWidthIndex;
    style.m_lineDashStyle = selection.m_lineDashStyle;
    CktCommand::Process(&style);
    // The boundaries keep the colours they show.
    CktColorCommand colors(m_pDocument, selection.GetRange());
    if (!colors.HasColorProperty())
        return;
    bool changed = false;
    // Returning to the default counts as a change only if the colour is not default already. A
    // line colour that is neither automatic nor explicit is left alone.
    if (selection.m_lineColor.IsAutomatic()) {
        if (!colors.IsLineColorDefault()) {
            colors.SetLineColorDefault();
            changed = true;
        }
    } else if (selection.m_lineColor.IsExplicit()) {
        colors.SetLineColor(selection.m_lineColor.GetColor());
        changed = true;
    }
    if (selection.m_fillColor.IsAutomatic()) {
        if (!colors.IsFillColorDefault()) {
            colors.SetFillColorDefault();
            changed = true;
        }
    } else if (selection.m_fillColor.IsNone()) {
        // A fill of none carries no colour to copy, so a fixed value is stored; an explicit fill
        // has its transparency merged into the colour.
        colors.SetFillColor(0x00FFFFFF);
        changed = true;
    } else if (selection.m_fillColor.IsExplicit()) {
        colors.SetFillColor(CktFormatColor::WithTransparency(selection.m_fillColor.GetColor(), selection.m_fillTransparency));
        changed = true;
    }
    // Without this test a command that changes nothing would be processed.
    if (changed)
        CktCommand::Process(&colors);
}

// Unlike the boundaries, relationships pass their line colour on to the style, unless it is
// automatic; the relationships themselves are not changed here.
void CktMakeSelectionStyleDefaultCommand::MakeRelationshipsDefault()
{
    CktFormatRelationshipCommand selection(m_pDocument, false);
    CktFormatRelationshipCommand style(m_pDocument, true);
    if (!selection.m_lineColor.IsAutomatic())
        style.m_lineColor = selection.m_lineColor;
    style.m_lineWidthIndex = selection.m_lineWidthIndex;
    style.m_lineDashStyle = selection.m_lineDashStyle;
    style.m_startArrowhead = selection.m_startArrowhead;
    style.m_endArrowhead = selection.m_endArrowhead;
    style.m_lineShape = selection.m_lineShape;
    CktCommand::Process(&style);
}
