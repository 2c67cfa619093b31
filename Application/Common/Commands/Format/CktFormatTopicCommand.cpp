/*
 * Gathers the format of topics into fields and writes back what differs, either for the selected
 * topics or for one object type and level of the style. In selection mode CollectSelection builds
 * the range, the collection and the object kind, ReadSelection fills the fields, and
 * ApplyToSelection writes them. In style mode the constructor derives the kind from the style, and
 * ReadStyle and ApplyToStyle do the same work on style commands. The object kind decides which
 * shape field counts and whether map structure is involved. Growth is written first, because the
 * shape, structure and distance steps after it depend on the direction of growth.
 */
#include "CktFormatTopicCommand.h"

#include "CktAdjustSubTopicsGrowthCommand.h"
#include "CktCalloutFloatingTopicShapeStyleCommand.h"
#include "CktColorCommand.h"
#include "CktColorStyleCommand.h"
#include "CktCommandContainer.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktLabelFloatingTopicShapeStyleCommand.h"
#include "CktMap.h"
#include "CktInlineEditor.h"
#include "CktMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktRichTextCommand.h"
#include "CktSelectionProperty.h"
#include "CktStructureCommand.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeStyleCommand.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsCombinedGrowthStyleCommand.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktSubTopicsShapeStyleCommand.h"
#include "CktTextCommand.h"
#include "CktTextStyleCommand.h"
#include "CktThreeDLookCommand.h"
#include "CktTopic.h"
#include "CktTopicLayoutCommand.h"
#include "CktTopicLayoutStyleCommand.h"
#include "CktTopicShapeCommand.h"
#include "CktTopicShapeStyleCommand.h"
#include "CktUpdateFloatingSubTopicsOffsetCommand.h"
#include "EktTopicKind.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFormatTopicCommand, CktCommand)

namespace CktFormatTopicCommandSupport {

// The object kind after adding one topic of the row's sort to a selection of the column's kind.
constexpr int32_t ObjectKindTable[5][7] = {
    {1, 1, 6, 7, 7, 6, 6},  // central topic
    {2, 6, 2, 7, 7, 6, 6},  // sub-topic
    {5, 6, 6, 7, 7, 5, 6},  // org-chart sub-topic
    {4, 7, 7, 7, 4, 7, 7},  // free-floating topic
    {3, 7, 7, 3, 7, 7, 7},  // callout or summary topic
};

// Gives the row of ObjectKindTable for a topic, so the numbers returned here and the order of the
// table's rows must change together. A topic with none of the tested bits gives -1, which the
// caller must not use as an index.
int32_t ObjectKindRow(CktTopic* topic)
{
    const uint16_t kind = topic->GetTopicKind();
    if ((kind & TopicKindRoot) != 0)
        return 0;
    if ((kind & TopicKindsSubTopic) != 0)
        return topic->IsOrgChartTopic() ? 2 : 1;
    if ((kind & TopicKindLabel) != 0)
        return 3;
    if ((kind & (TopicKindSummary | TopicKindsCallout)) != 0)
        return 4;
    return -1;
}

// Looks only at the top byte, the alpha: 0x00FFFFFF becomes code 0 although it holds a colour,
// while 0x80FF0000 stays a colour. The degree of transparency is lost here, so callers read it
// from the alpha separately.
CktFormatColor FillFromColor(uint32_t color)
{
    return (color >> 24) == 0 ? CktFormatColor::FromCode(0) : CktFormatColor::FromColor(color);
}

bool IsThreeDLookOn(CktDocument* document)
{
    // A missing document, map or style group property counts as the look being off.
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return style != nullptr && CktThreeDLookCommand::IsEnabled(style->GetThreeDLookProperty());
}

// Writes a value through the setter when it differs from the getter's; answers whether it did.
template <class TGet, class TSet, class TValue>
bool WriteIfDifferent(TGet get, TSet set, const TValue& value)
{
    // The comparison is exact, for the float distances and margins too, so a value must come back
    // from the document unchanged to count as equal.
    if (get() == value)
        return false;
    set(value);
    return true;
}

// The fill that an automatic fill shows.
uint32_t DefaultFill(CktColorCommand& colors)
{
    return colors.GetDefaultFillColor();
}

// A style command is asked for its current fill instead of a separate default. That is the default
// only while the fill is default, so WriteFill calls this after its reset.
uint32_t DefaultFill(CktColorStyleCommand& colors)
{
    return colors.GetFillColor();
}

// Writes the fill of a format colour through a colour command or a colour style command.
template <class TColors>
bool WriteFill(TColors& colors, const CktFormatColor& fill, int32_t transparency)
{
    bool changed = false;
    // An automatic fill can still carry a transparency of its own. After the reset, the alpha of
    // the default fill is compared with the wanted value; for 0xFF3366CC the shift gives 255,
    // which TransparencyFromAlpha converts. If the two disagree, the default colour is written as
    // a colour with the wanted transparency.
    if (fill.IsAutomatic()) {
        if (!colors.IsFillColorDefault()) {
            colors.SetFillColorDefault();
            changed = true;
        }
        const uint32_t fallback = DefaultFill(colors);
        if (CktFormatColor::TransparencyFromAlpha(fallback >> 24) != transparency) {
            colors.SetFillColor(CktFormatColor::WithTransparency(fallback, transparency));
            changed = true;
        }
    } else if (fill.IsNone()) {
        // Zero has an alpha of 0, which FillFromColor turns into code 0 at the next reading. No
        // comparison is made, so this branch reports a change each time.
        colors.SetFillColor(0);
        changed = true;
    } else if (fill.IsExplicit()) {
        const uint32_t color = CktFormatColor::WithTransparency(fill.GetColor(), transparency);
        // The default test comes first so that choosing the very colour the default shows still
        // stores it as an explicit fill.
        if (colors.IsFillColorDefault() || colors.GetFillColor() != color) {
            colors.SetFillColor(color);
            changed = true;
        }
    }
    return changed;
}

}  // namespace CktFormatTopicCommandSupport

// CollectSelection has to run before ReadSelection, which relies on the range, the collection and
// the object kind it sets up.
CktFormatTopicCommand::CktFormatTopicCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FORMAT_TOPIC"));
    CollectSelection();
    ReadSelection();
}

// Sets up style mode, where m_range and m_collection stay null because no selection is collected.
// GetStyleLevelFromTopicKind turns the object type and level into the style kind and style level
// that the style commands expect. ReadLevelGrowth must come before ReadStyle, which picks its
// orientation from those flags.
CktFormatTopicCommand::CktFormatTopicCommand(CktDocument* document, int32_t styleObjectType, int32_t styleObjectLevel,
                                             bool topLevelHorizontal, bool updateFloatingTopics)
    : CktCommand(document), m_updateFloatingTopics(updateFloatingTopics), m_topLevelHorizontal(topLevelHorizontal), m_styleMode(true),
      m_styleObjectType(styleObjectType), m_styleObjectLevel(styleObjectLevel)
{
    uint32_t kind = 0;
    CktTopicShapeCommand::GetStyleLevelFromTopicKind(styleObjectType, styleObjectLevel, kind, m_styleLevel);
    m_styleKind = static_cast<EktStyleDefaults>(kind);
    ReadLevelGrowth();
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FORMAT_TOPIC"));
    // Translates the style kind into the object kind used for selections, so both modes can share
    // the tests on m_objectKind. The four sub-topic kinds fall together, and a kind not listed
    // becomes kObjectNone, for which no shape is read or written.
    switch (m_styleKind) {
    case kStyleDefaultsRootTopic:
        m_objectKind = kObjectCentral;
        break;
    case kStyleDefaultsRootSubTopic:
    case kStyleDefaultsCalloutSubTopic:
    case kStyleDefaultsLabelSubTopic:
    case kStyleDefaultsOrgChartSubTopic:
        m_objectKind = kObjectSubTopics;
        break;
    case kStyleDefaultsCalloutTopic:
        m_objectKind = kObjectCallouts;
        break;
    case kStyleDefaultsLabelTopic:
        m_objectKind = kObjectFloating;
        break;
    case kStyleDefaultsOrgChartTopic:
        m_objectKind = kObjectOrgChart;
        break;
    default:
        m_objectKind = kObjectNone;
        break;
    }
    ReadStyle();
}

// Collects the selection but reads no format, which is enough for ReadSelectedKind. The format
// fields keep their initial values, so an object built this way is not meant to be executed.
CktFormatTopicCommand::CktFormatTopicCommand(CktDocument* document, KindOnly) : CktCommand(document)
{
    CollectSelection();
}

CktFormatTopicCommand::~CktFormatTopicCommand() = default;

// Answers through a temporary command that lives only for this call. The combinedGrowth pointer
// may be null when only the kind is wanted.
int32_t CktFormatTopicCommand::ReadSelectedKind(CktDocument* document, uint32_t* combinedGrowth)
{
    const CktFormatTopicCommand format(document, KindOnly{});
    // ReadCombinedGrowth may look at the last topic of the collection, so an empty selection is
    // answered with 0 without calling it.
    if (combinedGrowth != nullptr)
        *combinedGrowth = format.m_collection->GetHeadPosition() != nullptr ? format.ReadCombinedGrowth() : 0;
    return format.m_objectKind;
}

// With mixed growth, the last collected topic speaks for the selection. The collection must not be
// empty, and the cast holds because CollectSelection adds only topics.
uint32_t CktFormatTopicCommand::ReadCombinedGrowth() const
{
    CktSubTopicsCombinedGrowthCommand growth(m_pDocument, m_collection.get());
    return growth.IsMixed() ? CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(
                                  static_cast<CktTopic*>(m_collection->GetAt(m_collection->GetTailPosition())))
                            : growth.GetCombinedGrowth();
}

// Looks up the growth direction of the style level and of the level above it. At level 0 the
// second call passes -1. Both flags matter only for object type 5, where ReadStyle and
// ApplyToStyle use them.
void CktFormatTopicCommand::ReadLevelGrowth()
{
    const auto type = static_cast<uint32_t>(m_styleObjectType);
    m_levelHorizontal = CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(m_pDocument, type, m_styleObjectLevel);
    m_parentLevelHorizontal = CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(m_pDocument, type, m_styleObjectLevel - 1);
}

// Shared by the selection and the style layout commands. The width accessors come in as callables
// because one class names them GetPreferredWidth and SetPreferredWidth, the other GetWidth and
// SetWidth.
template <class TLayout, class TGetWidth, class TSetWidth>
bool CktFormatTopicCommand::WriteLayout(TLayout& layout, TGetWidth getWidth, TSetWidth setWidth) const
{
    using CktFormatTopicCommandSupport::WriteIfDifferent;
    bool changed = false;
    // The results are joined with |= so that each call runs. With || the first difference would
    // stop the later values from being written.
    changed |= WriteIfDifferent([&] { return layout.GetTextImagePosition(); }, [&](auto v) { layout.SetTextImagePosition(v); }, m_textImagePosition);
    changed |= WriteIfDifferent([&] { return layout.GetVerticalAlignment(); }, [&](auto v) { layout.SetVerticalAlignment(v); }, m_verticalAlignment);
    changed |= WriteIfDifferent([&] { return layout.GetHorizontalAlignment(); }, [&](auto v) { layout.SetHorizontalAlignment(v); },
                                m_horizontalAlignment);
    changed |= WriteIfDifferent(getWidth, setWidth, m_width);
    changed |= WriteIfDifferent([&] { return layout.GetMinimumHeight(); }, [&](float v) { layout.SetMinimumHeight(v); }, m_minimumHeight);
    changed |= WriteIfDifferent([&] { return layout.GetPadding(); }, [&](float v) { layout.SetPadding(v); }, m_padding);
    return changed;
}

bool CktFormatTopicCommand::WriteStructure(CktStructureCommand& structure) const
{
    using CktFormatTopicCommandSupport::WriteIfDifferent;
    // The context has to be set before the first getter, so that the values compared belong to the
    // growth about to apply and not to another one.
    structure.SetGrowthContext(m_combinedGrowth);
    bool changed = false;
    changed |= WriteIfDifferent([&] { return structure.IsOrganicLines(); }, [&](bool v) { structure.SetOrganicLines(v); }, m_organicLines);
    changed |= WriteIfDifferent([&] { return structure.GetMainTopicLineWidth(); }, [&](float v) { structure.SetMainTopicLineWidth(v); },
                                m_mainTopicLineWidth);
    changed |= WriteIfDifferent([&] { return structure.GetMinimumMainTopicsHeight(); },
                                [&](float v) { structure.SetMinimumMainTopicsHeight(v); }, m_minimumMainTopicsHeight);
    // The width goes into the variant of the new growth even when its value stays.
    structure.SetMainTopicLineWidth(m_mainTopicLineWidth);
    return changed;
}

// Mixed selections are left out on purpose of the writers: ReadSelection and ReadStyle add
// kObjectMixed to this test so that a shape can be shown, whereas the applying methods write no
// shape for it.
bool CktFormatTopicCommand::UsesSubTopicShape() const
{
    return m_objectKind == kObjectCentral || m_objectKind == kObjectSubTopics || m_objectKind == kObjectOrgChart;
}

void CktFormatTopicCommand::CollectSelection()
{
    using CktFormatTopicCommandSupport::ObjectKindRow;
    using CktFormatTopicCommandSupport::ObjectKindTable;
    // Range and collection are created before the selection is looked up, so they are empty but
    // never null when there is no selection. Starting afresh also lets ApplyToSelection call this
    // method again.
    m_range = std::make_unique<CktDataModelRange>(m_pDocument);
    m_collection = std::make_unique<CktDataModelObjectCollection>();
    m_objectKind = kObjectNone;
    CktSelectionProperty* selection = m_pDocument != nullptr ? m_pDocument->GetActiveViewSelectionProperty() : nullptr;
    if (selection == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        // Other objects, such as relationships, are passed over and do not affect the object kind.
        if (!object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* topic = static_cast<CktTopic*>(object);
        m_range->AddDataModelObject(topic);
        m_collection->AddTail(topic);
        const int32_t row = ObjectKindRow(topic);
        // The kind so far is the column. A sub-topic first gives ObjectKindTable[1][0] = 2, a
        // central topic after it gives [0][2] = 6, and a callout after that gives [4][6] = 7.
        // There is no column 7, so the incompatible kind must stop the lookup; once reached, it
        // stays.
        if (m_objectKind != kObjectIncompatible && row >= 0)
            m_objectKind = ObjectKindTable[row][m_objectKind];
    }
}

void CktFormatTopicCommand::ReadSelection()
{
    // Whether text goes to the inline editor is decided here, at construction. ApplyToSelection
    // uses the stored flag and pointer and does not ask the view again.
    if (auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr) {
        m_pInlineEditor = controller->GetInlineEditor();
        m_inlineEditing = m_pInlineEditor != nullptr && m_pInlineEditor->IsActive();
    }
    // With no topic selected the remaining fields keep their initial values, and the tail lookup
    // in ReadCombinedGrowth is never reached.
    if (m_collection->GetHeadPosition() == nullptr)
        return;
    CktTopicShapeCommand shapes(m_pDocument, m_range.get());
    CktTopicShapeCommand::EktKind shapeKind = CktTopicShapeCommand::kSubTopic;
    int32_t* shape = nullptr;
    // Picks the one shape field that suits the object kind. For no topics or an incompatible mix
    // the pointer stays null, and neither shape nor margins are read.
    if (UsesSubTopicShape() || m_objectKind == kObjectMixed) {
        shape = &m_subTopicShape;
    } else if (m_objectKind == kObjectCallouts) {
        shape = &m_calloutShape;
        shapeKind = CktTopicShapeCommand::kCallout;
    } else if (m_objectKind == kObjectFloating) {
        shape = &m_labelShape;
        shapeKind = CktTopicShapeCommand::kFloatingTopic;
    }
    // A default shape is stored as -1 instead of its resolved number, which lets WriteShapes tell
    // it from the same shape chosen explicitly. The margins are read in either case.
    if (shape != nullptr) {
        *shape = shapes.IsShapeDefault(shapeKind) ? -1 : shapes.GetShape(shapeKind);
        for (int side = 0; side < 4; ++side)
            m_margins[side] = shapes.GetMargin(shapeKind, side);
    }
    CktTextCommand text(m_pDocument, m_range.get());
    m_textCapitalization = text.GetTextCapitalization();
    m_plainText = text.GetDefaultPlainText();
    m_textAlignment = text.GetTextAlignment();
    CktTopicLayoutCommand layout(m_pDocument);
    m_textImagePosition = layout.GetTextImagePosition();
    m_verticalAlignment = layout.GetVerticalAlignment();
    m_horizontalAlignment = layout.GetHorizontalAlignment();
    m_width = layout.GetPreferredWidth();
    m_minimumHeight = layout.GetMinimumHeight();
    m_padding = layout.GetPadding();
    // Must be read before ReadStructure below, which passes it on as the growth context.
    m_combinedGrowth = ReadCombinedGrowth();
    CktSubTopicsShapeCommand subTopics(m_pDocument, m_range.get());
    m_connectionPoint = subTopics.GetConnectionPoint();
    m_connectionStyle = subTopics.GetConnectionStyle();
    m_subTopicsDepth = subTopics.GetSubTopicsDepth();
    m_parentDistance = subTopics.GetDistanceFromParent();
    m_siblingDistance = subTopics.GetDistanceBetweenSiblings();
    ReadStructure();
    CktColorCommand colors(m_pDocument);
    // Without a colour property the colour fields stay as they are, and ApplyToSelection makes the
    // same test before writing them.
    if (colors.HasColorProperty()) {
        m_everyObjectTakesFill = colors.CanSetFillColor();
        m_lineColor = colors.IsLineColorDefault() ? CktFormatColor::FromCode(1) : CktFormatColor::FromColor(colors.GetLineColor());
        const uint32_t defaultFill = colors.GetDefaultFillColor();
        // A default fill is stored as code 1, the automatic colour, so its transparency has to
        // come from the default fill's alpha. Otherwise the alpha of the topic's own fill is used.
        if (colors.IsFillColorDefault()) {
            m_fillColor = CktFormatColor::FromCode(1);
            m_fillTransparency = CktFormatColor::TransparencyFromAlpha(defaultFill >> 24);
        } else {
            m_fillColor = CktFormatTopicCommandSupport::FillFromColor(colors.GetFillColor());
            m_fillTransparency = CktFormatColor::TransparencyFromAlpha(colors.GetFillColor() >> 24);
        }
        m_defaultLineColor = CktFormatColor::FromColor(colors.GetDefaultLineColor());
        m_defaultFillColor = CktFormatColor::FromColor(defaultFill);
        m_defaultFillTransparency = CktFormatColor::TransparencyFromAlpha(defaultFill >> 24);
    }
}

// Serves both modes, and needs m_objectKind and m_combinedGrowth to be set already. Line width and
// heights depend on the growth context; the 3D look is taken from the map's style group. For kinds
// other than central the fields are left alone.
void CktFormatTopicCommand::ReadStructure()
{
    if (m_objectKind != kObjectCentral)
        return;
    CktStructureCommand structure(m_pDocument);
    structure.SetGrowthContext(m_combinedGrowth);
    m_organicLines = structure.IsOrganicLines();
    m_minimumMainTopicsHeight = structure.GetMinimumMainTopicsHeight();
    m_mainTopicLineWidth = structure.GetMainTopicLineWidth();
    m_threeDLook = CktFormatTopicCommandSupport::IsThreeDLookOn(m_pDocument);
}

void CktFormatTopicCommand::ReadStyle()
{
    // For object type 5 the shape follows the growth of the level above and the sub-topics follow
    // the level's own. With a horizontal parent level and a vertical own level, the shape is read
    // as horizontal and the distances as vertical. Other types use the top-level direction for
    // both. ApplyToStyle makes the same choice, and the two must agree or values would be written
    // to a different variant than they were read from.
    const bool shapeHorizontal = m_styleObjectType == 5 ? m_parentLevelHorizontal : m_topLevelHorizontal;
    const bool subTopicsHorizontal = m_styleObjectType == 5 ? m_levelHorizontal : m_topLevelHorizontal;
    int shapeKind = -1;
    int32_t* shape = nullptr;
    if (UsesSubTopicShape() || m_objectKind == kObjectMixed) {
        // The numbers 0, 1 and 2 stand for sub-topic, label and callout shapes, and are the same
        // ones WriteStyleShape takes.
        shapeKind = 0;
        shape = &m_subTopicShape;
    } else if (m_objectKind == kObjectCallouts) {
        shapeKind = 2;
        shape = &m_calloutShape;
    } else if (m_objectKind == kObjectFloating) {
        shapeKind = 1;
        shape = &m_labelShape;
    }
    if (shape != nullptr) {
        CktTopicShapeStyleCommand shapes(m_pDocument, m_styleKind, m_styleLevel, shapeHorizontal, shapeKind);
        *shape = shapes.GetShape();
        for (int side = 0; side < 4; ++side)
            m_margins[side] = shapes.GetMargin(side);
    }
    CktTextStyleCommand text(m_pDocument, m_styleKind, m_styleLevel);
    m_textAlignment = text.GetTextAlignment();
    m_textCapitalization = text.GetTextCapitalization();
    m_plainText = text.GetPlainText();
    CktTopicLayoutStyleCommand layout(m_pDocument, m_styleKind, m_styleLevel);
    m_textImagePosition = layout.GetTextImagePosition();
    m_verticalAlignment = layout.GetVerticalAlignment();
    m_horizontalAlignment = layout.GetHorizontalAlignment();
    m_width = layout.GetWidth();
    m_minimumHeight = layout.GetMinimumHeight();
    m_padding = layout.GetPadding();
    CktSubTopicsShapeStyleCommand subTopics(m_pDocument, m_styleKind, m_styleLevel, subTopicsHorizontal);
    m_connectionPoint = subTopics.GetConnectionPoint();
    m_connectionStyle = subTopics.GetConnectionStyle();
    m_parentDistance = subTopics.GetParentDistance();
    m_siblingDistance = subTopics.GetSiblingDistance();
    m_subTopicsDepth = subTopics.GetSubTopicsDepth();
    m_combinedGrowth =
        CktSubTopicsCombinedGrowthStyleCommand(m_pDocument, m_styleObjectType, m_styleObjectLevel, m_styleKind, m_styleLevel).GetCombinedGrowth();
    ReadStructure();
    CktColorStyleCommand colors(m_pDocument, m_styleKind, m_styleLevel);
    m_lineColor = colors.IsLineColorDefault() ? CktFormatColor::FromCode(1) : CktFormatColor::FromColor(colors.GetLineColor());
    // Unlike in ReadSelection, the fill is read as a colour even when the style uses its default,
    // so it does not become automatic here.
    m_fillColor = CktFormatTopicCommandSupport::FillFromColor(colors.GetFillColor());
    m_fillTransparency = CktFormatColor::TransparencyFromAlpha(colors.GetFillColor() >> 24);
    // In style mode the default fields simply repeat the values just read.
    m_defaultLineColor = m_lineColor;
    m_defaultFillColor = m_fillColor;
    m_defaultFillTransparency = m_fillTransparency;
}

void CktFormatTopicCommand::Execute()
{
    if (m_styleMode)
        ApplyToStyle();
    else
        ApplyToSelection();
}

// Works on selected topics, on the inline editor's text and on style text alike, since it needs
// only the alignment and capitalization accessors.
template <class TText>
bool CktFormatTopicCommand::WriteText(TText& text) const
{
    using CktFormatTopicCommandSupport::WriteIfDifferent;
    bool changed = WriteIfDifferent([&] { return text.GetTextAlignment(); }, [&](auto v) { text.SetTextAlignment(v); }, m_textAlignment);
    changed |= WriteIfDifferent([&] { return text.GetTextCapitalization(); }, [&](auto v) { text.SetTextCapitalization(v); },
                                m_textCapitalization);
    return changed;
}

void CktFormatTopicCommand::ApplyToSelection()
{
    using CktFormatTopicCommandSupport::WriteIfDifferent;
    if (m_pDocument == nullptr || m_collection == nullptr || m_collection->GetHeadPosition() == nullptr)
        return;
    CktCommandContainer container(m_pDocument, false);

    CktSubTopicsCombinedGrowthCommand growth(m_pDocument);
    // Uses the same rule as ReadCombinedGrowth: for mixed growth the last topic counts. An
    // untouched mixed selection therefore compares equal here and its topics keep their different
    // growths.
    uint32_t current = growth.GetCombinedGrowth();
    if (growth.IsMixed() && m_collection->GetHeadPosition() != nullptr)
        current = CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(static_cast<CktTopic*>(m_collection->GetAt(m_collection->GetTailPosition())));
    // Growth is processed at once instead of joining the container, so the commands built below
    // compare their values with the document as it stands after the change.
    if (m_combinedGrowth != current) {
        growth.SetCombinedGrowth(m_combinedGrowth);
        CktCommand::Process(&growth);
    }

    CktSubTopicsShapeCommand subTopics(m_pDocument);
    bool changed = false;
    changed |= WriteIfDifferent([&] { return subTopics.GetConnectionPoint(); }, [&](auto v) { subTopics.SetConnectionPoint(v); }, m_connectionPoint);
    changed |= WriteIfDifferent([&] { return subTopics.GetConnectionStyle(); }, [&](auto v) { subTopics.SetConnectionStyle(v); }, m_connectionStyle);
    changed |= WriteIfDifferent([&] { return subTopics.GetSubTopicsDepth(); }, [&](auto v) { subTopics.SetSubTopicsDepth(v); }, m_subTopicsDepth);
    changed |= WriteIfDifferent([&] { return subTopics.GetDistanceFromParent(); }, [&](auto v) { subTopics.SetDistanceFromParent(v); },
                                m_parentDistance);
    changed |= WriteIfDifferent([&] { return subTopics.GetDistanceBetweenSiblings(); },
                                [&](auto v) { subTopics.SetDistanceBetweenSiblings(v); }, m_siblingDistance);
    if (changed)
        container.AddCommand(&subTopics);

    CktTopicShapeCommand shapes(m_pDocument, m_range.get());
    // Ties the shape lookups and writes to the wanted growth, and must precede WriteShapes.
    shapes.SetGrowthContext(m_combinedGrowth);
    CktTopicShapeCommand::EktKind kind = CktTopicShapeCommand::kSubTopic;
    int32_t value = 0;
    // Stays true only for kinds with one definite shape field. Mixed and incompatible selections
    // keep their shapes and margins.
    bool writes = true;
    if (m_objectKind == kObjectCentral || m_objectKind == kObjectSubTopics || m_objectKind == kObjectOrgChart) {
        value = m_subTopicShape;
    } else if (m_objectKind == kObjectCallouts) {
        kind = CktTopicShapeCommand::kCallout;
        value = m_calloutShape;
    } else if (m_objectKind == kObjectFloating) {
        kind = CktTopicShapeCommand::kFloatingTopic;
        value = m_labelShape;
    } else {
        writes = false;
    }
    const bool shapesChanged = writes && WriteShapes(shapes, kind, value);
    if (shapesChanged)
        container.AddCommand(&shapes);

    CktColorCommand colors(m_pDocument);
    bool colorsChanged = false;
    if (colors.HasColorProperty()) {
        if (m_lineColor.IsAutomatic()) {
            if (!colors.IsLineColorDefault()) {
                colors.SetLineColorDefault();
                colorsChanged = true;
            }
        } else if (m_lineColor.IsExplicit() && (colors.IsLineColorDefault() || colors.GetLineColor() != m_lineColor.GetColor())) {
            colors.SetLineColor(m_lineColor.GetColor());
            colorsChanged = true;
        }
        colorsChanged |= CktFormatTopicCommandSupport::WriteFill(colors, m_fillColor, m_fillTransparency);
    }
    if (colorsChanged)
        container.AddCommand(&colors);

    CktTopicLayoutCommand layout(m_pDocument);
    if (WriteLayout(layout, [&] { return layout.GetPreferredWidth(); }, [&](float v) { layout.SetPreferredWidth(v); }))
        container.AddCommand(&layout);

    // Both are declared outside the branch because the container gets their addresses and is
    // processed only further down.
    CktStructureCommand structure(m_pDocument);
    CktThreeDLookCommand look(m_pDocument);
    if (m_objectKind == kObjectCentral) {
        if (WriteStructure(structure)) {
            container.AddCommand(&structure);
        }
        // The look is set and added without comparing it first, so a central topic always
        // contributes this command.
        look.SetEnabled(m_threeDLook);
        container.AddCommand(&look);
    }

    // Text goes to the inline editor's text while it is open, else to the selected topics' text.
    CktTextCommand text(m_pDocument);
    // Declared out here so that the command made for the inline editor survives its branch and is
    // still alive when the container runs.
    std::unique_ptr<CktRichTextCommand> richText;
    if (m_inlineEditing) {
        richText = std::make_unique<CktRichTextCommand>(m_pDocument, m_pInlineEditor);
        if (WriteText(*richText))
            container.AddCommand(richText.get());
    } else if (WriteText(text)) {
        container.AddCommand(&text);
    }
    if (container.CanExecute())
        CktCommand::Process(&container);

    // The margins are read back after the commands have run, so m_margins holds what the document
    // now reports for the new shape.
    if (shapesChanged && writes) {
        CktTopicShapeCommand reread(m_pDocument, m_range.get());
        for (int side = 0; side < 4; ++side)
            m_margins[side] = reread.GetMargin(kind, side);
    }
    // Refreshes range, collection and object kind from the current selection, so that they match
    // the document after the changes.
    CollectSelection();
}

bool CktFormatTopicCommand::WriteShapes(CktTopicShapeCommand& shapes, int32_t kindValue, int32_t value)
{
    const auto kind = static_cast<CktTopicShapeCommand::EktKind>(kindValue);
    bool shapesChanged = false;
    // Writes one shape kind and records any change in shapesChanged. Both -1 and 0 mean the
    // default: an explicit shape is then reset, and the early return leaves the margins alone.
    const auto writeShape = [&](CktTopicShapeCommand::EktKind which, int32_t shape, bool margins) {
        if (shape == -1)
            shape = 0;
        if (shape == 0) {
            if (!shapes.IsShapeDefault(which)) {
                shapes.ResetShapeOnly(which);
                shapesChanged = true;
            }
            return;
        }
        // The image shape is set again even if its number is unchanged, because the number alone
        // does not tell whether the picture is still the same.
        if (shapes.GetShape(which) != shape || shape == CktTopicShapeCommand::GetImageShape(which)) {
            shapes.SetShape(which, shape);
            shapesChanged = true;
        }
        if (!margins)
            return;
        for (int side = 0; side < 4; ++side) {
            if (shapes.GetMargin(which, side) != m_margins[side]) {
                shapes.SetMargin(which, side, m_margins[side]);
                shapesChanged = true;
            }
        }
    };
    writeShape(kind, value, true);
    // This command is never processed. It only translates the combined growth value into a
    // direction.
    CktSubTopicsCombinedGrowthCommand context(m_pDocument);
    context.SetCombinedGrowth(m_combinedGrowth);
    // When growth is not horizontal, an explicit shape is carried over to the other two kinds
    // through the manager's conversion functions. They get no margins, since m_margins belongs to
    // the main kind. A default value of 0 or -1 is not carried over.
    if (!context.IsGrowthHorizontal() && value > 0) {
        using Manager = CktMapViewTopicManager;
        if (kind == CktTopicShapeCommand::kSubTopic) {
            writeShape(CktTopicShapeCommand::kCallout, Manager::SubTopicShapeToCalloutShape(value), false);
            writeShape(CktTopicShapeCommand::kFloatingTopic, Manager::SubTopicShapeToLabelShape(value), false);
        } else if (kind == CktTopicShapeCommand::kCallout) {
            writeShape(CktTopicShapeCommand::kSubTopic, Manager::CalloutShapeToSubTopicShape(value), false);
            writeShape(CktTopicShapeCommand::kFloatingTopic, Manager::CalloutShapeToLabelShape(value), false);
        } else {
            writeShape(CktTopicShapeCommand::kSubTopic, Manager::LabelShapeToSubTopicShape(value), false);
            writeShape(CktTopicShapeCommand::kCallout, Manager::LabelShapeToCalloutShape(value), false);
        }
    }
    return shapesChanged;
}

void CktFormatTopicCommand::WriteStyleShape(int shapeKind, int32_t value, bool shapeHorizontal)
{
    using CktFormatTopicCommandSupport::WriteIfDifferent;
    // The unique_ptr owns the command through its base class, while subTopic and label keep the
    // derived type for the SetImage calls below. Both are plain views of the same object, and for
    // a callout both stay null.
    std::unique_ptr<CktTopicShapeStyleCommand> made;
    CktSubTopicShapeStyleCommand* subTopic = nullptr;
    CktLabelFloatingTopicShapeStyleCommand* label = nullptr;
    if (shapeKind == 0)
        made.reset(subTopic = new CktSubTopicShapeStyleCommand(m_pDocument, m_styleKind, m_styleLevel, shapeHorizontal));
    else if (shapeKind == 1)
        made.reset(label = new CktLabelFloatingTopicShapeStyleCommand(m_pDocument, m_styleKind, m_styleLevel, shapeHorizontal));
    else
        made.reset(new CktCalloutFloatingTopicShapeStyleCommand(m_pDocument, m_styleKind, m_styleLevel, shapeHorizontal));
    CktTopicShapeStyleCommand& shapes = *made;
    bool changed = false;
    // ReadSelection's -1 and a plain 0 are both taken as the default shape.
    if (value == 0 || value == -1) {
        if (!shapes.IsShapeDefault()) {
            shapes.SetShapeDefault();
            changed = true;
        }
    } else {
        changed |= WriteIfDifferent([&] { return shapes.GetShape(); }, [&](int32_t v) { shapes.SetShape(v); }, value);
    }
    // A custom picture is stored as PNG with the image shape.
    if (m_customShapeImage != nullptr && m_customShapeImage != shapes.GetImage()) {
        // The picture is stored only with value 9 for a sub-topic or 6 for a label. A callout
        // shape takes no picture here.
        if (subTopic != nullptr && value == 9) {
            subTopic->SetImage(1, m_customShapeImage);
            changed = true;
        } else if (label != nullptr && value == 6) {
            label->SetImage(1, m_customShapeImage);
            changed = true;
        }
    }
    // Margins are compared for a default shape as well, which differs from WriteShapes, where the
    // default case returns before them.
    for (int side = 0; side < 4; ++side)
        changed |= WriteIfDifferent([&] { return shapes.GetMargin(side); }, [&](float v) { shapes.SetMargin(side, v); }, m_margins[side]);
    if (changed)
        CktCommand::Process(&shapes);
}

void CktFormatTopicCommand::ApplyToStyle()
{
    using CktFormatTopicCommandSupport::WriteIfDifferent;
    if (m_pDocument == nullptr)
        return;
    CktSubTopicsCombinedGrowthStyleCommand growth(m_pDocument, m_styleObjectType, m_styleObjectLevel, m_styleKind, m_styleLevel);
    // Growth goes first and is processed at once, followed by the adjustment of the sub-topics,
    // because the orientation used for everything below can depend on it.
    if (m_combinedGrowth != growth.GetCurrentCombinedGrowth()) {
        if (m_styleKind == kStyleDefaultsLabelTopic)
            growth.SetKeepGrowth(false);
        growth.SetCombinedGrowth(m_combinedGrowth);
        CktCommand::Process(&growth);
        CktAdjustSubTopicsGrowthCommand adjust(m_pDocument, false, false, false);
        CktCommand::Process(&adjust);
        // A change at level 0 can turn the top-level direction itself, so the stored flags are
        // read again. Otherwise the shape and distance commands below would address the old
        // orientation.
        if (m_styleObjectLevel == 0) {
            m_topLevelHorizontal = CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(m_pDocument, m_styleObjectType, 0);
            ReadLevelGrowth();
        }
    }

    // Has to be worked out after the growth step, which may just have refreshed the flags.
    const bool shapeHorizontal = m_styleObjectType == 5 ? m_parentLevelHorizontal : m_topLevelHorizontal;
    if (UsesSubTopicShape()) {
        WriteStyleShape(0, m_subTopicShape, shapeHorizontal);
        // The org-chart topic also gets matching callout and label shapes, converted from its
        // sub-topic shape. All three calls use the same m_margins. A default shape has nothing to
        // convert, hence the test for a value above 0.
        if (m_styleKind == kStyleDefaultsOrgChartTopic && m_subTopicShape > 0) {
            WriteStyleShape(2, CktMapViewTopicManager::SubTopicShapeToCalloutShape(m_subTopicShape), shapeHorizontal);
            WriteStyleShape(1, CktMapViewTopicManager::SubTopicShapeToLabelShape(m_subTopicShape), shapeHorizontal);
        }
    } else if (m_objectKind == kObjectCallouts) {
        WriteStyleShape(2, m_calloutShape, shapeHorizontal);
    } else if (m_objectKind == kObjectFloating) {
        WriteStyleShape(1, m_labelShape, shapeHorizontal);
    }

    CktColorStyleCommand colors(m_pDocument, m_styleKind, m_styleLevel);
    bool changed = false;
    if (m_lineColor.IsAutomatic()) {
        if (!colors.IsLineColorDefault()) {
            colors.SetLineColorDefault();
            changed = true;
        }
    } else if (!(m_lineColor.IsExplicit() && m_lineColor.GetColor() == colors.GetLineColor() && !colors.IsLineColorDefault())) {
        colors.SetLineColor(m_lineColor.GetColor());
        changed = true;
    }
    changed |= CktFormatTopicCommandSupport::WriteFill(colors, m_fillColor, m_fillTransparency);
    if (changed)
        CktCommand::Process(&colors);

    CktTextStyleCommand text(m_pDocument, m_styleKind, m_styleLevel);
    changed = WriteText(text);
    // Placeholder text is written in style mode only; ApplyToSelection reads m_plainText but does
    // not store it.
    changed |= WriteIfDifferent([&] { return text.GetPlainText(); }, [&](const CString& v) { text.SetPlainText(v); }, m_plainText);
    if (changed)
        CktCommand::Process(&text);

    CktTopicLayoutStyleCommand layout(m_pDocument, m_styleKind, m_styleLevel);
    if (WriteLayout(layout, [&] { return layout.GetWidth(); }, [&](float v) { layout.SetWidth(v); }))
        CktCommand::Process(&layout);

    const bool subTopicsHorizontal = m_styleObjectType == 5 ? m_levelHorizontal : m_topLevelHorizontal;
    CktSubTopicsShapeStyleCommand subTopics(m_pDocument, m_styleKind, m_styleLevel, subTopicsHorizontal);
    // Passes on the constructor's choice about floating topics, and must be set before the command
    // is processed.
    subTopics.SetUpdateFloatingTopics(m_updateFloatingTopics);
    changed = false;
    changed |= WriteIfDifferent([&] { return subTopics.GetConnectionPoint(); }, [&](auto v) { subTopics.SetConnectionPoint(v); }, m_connectionPoint);
    changed |= WriteIfDifferent([&] { return subTopics.GetConnectionStyle(); }, [&](auto v) { subTopics.SetConnectionStyle(v); }, m_connectionStyle);
    changed |= WriteIfDifferent([&] { return subTopics.GetParentDistance(); }, [&](float v) { subTopics.SetParentDistance(v); }, m_parentDistance);
    changed |= WriteIfDifferent([&] { return subTopics.GetSiblingDistance(); }, [&](float v) { subTopics.SetSiblingDistance(v); }, m_siblingDistance);
    changed |= WriteIfDifferent([&] { return subTopics.GetSubTopicsDepth(); }, [&](uint32_t v) { subTopics.SetSubTopicsDepth(v); }, m_subTopicsDepth);
    if (changed)
        CktCommand::Process(&subTopics);

    // Structure and 3D look concern the map as a whole, so they are written only for the central
    // topic. As in the selection path, the look is processed without a comparison.
    if (m_objectKind == kObjectCentral) {
        CktStructureCommand structure(m_pDocument);
        if (WriteStructure(structure)) {
            CktCommand::Process(&structure);
        }
        CktThreeDLookCommand look(m_pDocument);
        look.SetEnabled(m_threeDLook);
        CktCommand::Process(&look);
    }
    // Runs last for object types 3 and 4, so that the offsets are updated after growth, shapes,
    // layout and distances have reached the document.
    if (m_styleObjectType == 3 || m_styleObjectType == 4) {
        CktUpdateFloatingSubTopicsOffsetCommand update(m_pDocument);
        CktCommand::Process(&update);
    }
}
