/*
 * Keeps the layout of a topic's children (distances, depth, alignment, growth and connections) and
 * decides what applies where a value is missing. The validators write fallback values into the
 * property, while the growth getters and the customizers only compute an answer and store nothing.
 * Inside a defaults group, the kind of the group steers both getters and validation; on a topic,
 * the customizers look at the topic's kind and its ancestors instead. The same growth value can be
 * settled on any of these paths, so a change to one rule has to be checked against the others.
 */
#include "CktSubTopicsShapeProperty.h"

#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_XML_COMPLEX_CLASS(CktSubTopicsShapeProperty, ThoughtLoomApplicationNamespaceUri, SubTopicsShapeTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktSubTopicsShapeProperty, ThoughtLoomApplicationNamespaceUri, SubTopicsShapeElementName)

BEGIN_XML_DIRECT_NODES(CktSubTopicsShapeProperty)
    XML_DIRECT_NODE(m_distanceFromParent, ThoughtLoomApplicationNamespaceUri, DistanceFromParentAttributeName)
    XML_DIRECT_NODE(m_verticalDistanceFromParent, ThoughtLoomApplicationNamespaceUri, VerticalDistanceFromParentAttributeName)
    XML_DIRECT_NODE(m_distanceBetweenSiblings, ThoughtLoomApplicationNamespaceUri, DistanceBetweenSiblingsAttributeName)
    XML_DIRECT_NODE(m_verticalDistanceBetweenSiblings, ThoughtLoomApplicationNamespaceUri,
                    VerticalDistanceBetweenSiblingsAttributeName)
    XML_DIRECT_NODE(m_subTopicsDepth, ThoughtLoomApplicationNamespaceUri, SubTopicsDepthAttributeName)
    XML_DIRECT_NODE(m_subTopicsShapeWidthFactor, ThoughtLoomApplicationNamespaceUri, SubTopicsShapeWidthFactorAttributeName)
    XML_DIRECT_NODE(m_subTopicsShape, ThoughtLoomApplicationNamespaceUri, SubTopicsShapeAttributeName)
    XML_DIRECT_NODE(m_subTopicsAlignment, ThoughtLoomApplicationNamespaceUri, SubTopicsAlignmentAttributeName)
    XML_DIRECT_NODE(m_subTopicsAlignmentDualVertical, ThoughtLoomApplicationNamespaceUri,
                    SubTopicsAlignmentDualVerticalAttributeName)
    XML_DIRECT_NODE(m_subTopicsVerticalAlignment, ThoughtLoomApplicationNamespaceUri, SubTopicsVerticalAlignmentAttributeName)
    XML_DIRECT_NODE(m_subTopicsGrowth, ThoughtLoomApplicationNamespaceUri, SubTopicsGrowthAttributeName)
    XML_DIRECT_NODE(m_subTopicsGrowthDirection, ThoughtLoomApplicationNamespaceUri, SubTopicsGrowthDirectionAttributeName)
    XML_DIRECT_NODE(m_subTopicsVerticalGrowthDirection, ThoughtLoomApplicationNamespaceUri,
                    SubTopicsVerticalGrowthDirectionAttributeName)
    XML_DIRECT_NODE(m_subTopicsTreeConnectionPoint, ThoughtLoomApplicationNamespaceUri, SubTopicsTreeConnectionPointAttributeName)
    XML_DIRECT_NODE(m_subTopicsConnectionPoint, ThoughtLoomApplicationNamespaceUri, SubTopicsConnectionPointAttributeName)
    XML_DIRECT_NODE(m_verticalSubTopicsConnectionPoint, ThoughtLoomApplicationNamespaceUri,
                    VerticalSubTopicsConnectionPointAttributeName)
    XML_DIRECT_NODE(m_verticalSubTopicsTreeConnectionPoint, ThoughtLoomApplicationNamespaceUri,
                    VerticalSubTopicsTreeConnectionPointAttributeName)
    XML_DIRECT_NODE(m_subTopicsConnectionStyle, ThoughtLoomApplicationNamespaceUri, SubTopicsConnectionStyleAttributeName)
    XML_DIRECT_NODE(m_verticalSubTopicsConnectionStyle, ThoughtLoomApplicationNamespaceUri,
                    VerticalSubTopicsConnectionStyleAttributeName)
END_XML_DIRECT_NODES()

namespace CktSubTopicsShapeNames {

// These are bit masks for GetTopicKind and are tested with a bitwise and. CalloutKinds spans four
// bits, and one of them is enough to match: 0x2000 & 0xF000 is non-zero.
constexpr uint16_t CentralKind = 0x0001;
constexpr uint16_t FreeFloatingKind = 0x0100;
constexpr uint16_t SummaryKind = 0x0200;
constexpr uint16_t CalloutKinds = 0xF000;

// The topic is used unchecked, so callers test for null first.
bool IsCentralOrFreeFloating(CktTopic* topic)
{
    return (topic->GetTopicKind() & (CentralKind | FreeFloatingKind)) != 0;
}

// A value "set" here is one the property holds as its own.
template <class TValue>
bool Holds(const TValue& value, decltype(value.GetValue()) expected)
{
    // The null test comes first so that GetValue is consulted only for a value the property holds.
    // A missing value therefore never matches, even if its fallback would equal the expected one.
    return !value.IsNull() && value.GetValue() == expected;
}

}  // namespace CktSubTopicsShapeNames

CktSubTopicsShapeProperty::CktSubTopicsShapeProperty() = default;

CktSubTopicsShapeProperty::~CktSubTopicsShapeProperty() = default;

// The default growth of a topic is worked out from the growth and depth of its ancestors, so a
// change in one property can alter the defaults of topics further down, not just its own.
bool CktSubTopicsShapeProperty::IsInvalidatingAllDefaultsCaches()
{
    return true;
}

bool CktSubTopicsShapeProperty::IsMergedInRange()
{
    return true;
}

// Answers null when there is no containing object or when it is not a topic. The customizers take
// null to mean that there is no tree to consult and leave the default as it came.
CktTopic* CktSubTopicsShapeProperty::GetTopic()
{
    CktDataModelObject* object = GetContainingObject();
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

// Call this only after IsDefaultsGroupContained has answered true, as both getters do: kind has no
// value of its own until the call below fills it in.
EktStyleDefaults CktSubTopicsShapeProperty::GetDefaultsKind()
{
    EktStyleDefaults kind;
    uint32_t level;
    GetContainingDefaultsGroupProperty(kind, level);
    return kind;
}

// Packs the three growth values into one number, so that two properties holding the same growth
// values with the same flags get the same key. Zero means that no key can be given: either the
// property holds something besides growth, or a stored value does not fit its field. A property
// that holds nothing at all still gets a key, 1 << 60.
uint64_t CktSubTopicsShapeProperty::GetOwnGrowthValuesKey()
{
    CktDataModelDirectValueBase* const growth[] = {&m_subTopicsGrowth, &m_subTopicsGrowthDirection,
                                                   &m_subTopicsVerticalGrowthDirection};
    // Values are compared by address, so this finds out whether anything other than the three
    // growth members is held. A single such value rules the key out, since the key could not
    // express it.
    for (uint32_t index = 0, count = GetDataModelDirectValueCount(); index < count; ++index) {
        CktDataModelDirectValueBase* value = GetDataModelDirectValue(index);
        if (!value->IsNull() && std::find(std::begin(growth), std::end(growth), value) == std::end(growth))
            return 0;
    }
    // The leading 1 is pushed up by 20 bits for each of the three values and ends at bit 60, which
    // keeps a valid key from ever being 0.
    uint64_t key = 1;
    const auto pack = [&key](const auto& value) {
        const int64_t stored = value.IsNull() ? 0 : static_cast<int64_t>(value.Get());
        // Only 16 bits are set aside for the value; a larger or negative one would spill into the
        // flags and the marker bit.
        if (stored < 0 || stored > 0xFFFF)
            return false;
        // Each value takes 20 bits: the value in bits 0 to 15, its flags from bit 16, and bit 19
        // marking it as held. The marker tells a held 0 from a missing value. With only the growth
        // held, as 1 with flags 0, its field is 0x80001 and the finished key is
        // 0x1800010000000000.
        key = (key << 20) | (value.IsNull() ? 0 : (uint64_t{1} << 19) | (uint64_t{value.GetFlags()} << 16) | static_cast<uint64_t>(stored));
        return true;
    };
    // The order of the calls fixes which field each value lands in, so changing it changes the
    // keys. The first value that does not fit stops the packing.
    return pack(m_subTopicsGrowth) && pack(m_subTopicsGrowthDirection) && pack(m_subTopicsVerticalGrowthDirection) ? key : 0;
}

// Growth getters.

EktSubTopicsGrowth CktSubTopicsShapeProperty::GetSubTopicsGrowth()
{
    // On a topic the value's own lookup decides, and that is where the customizers below come in;
    // the rules by kind apply to defaults groups only.
    if (!IsDefaultsGroupContained())
        return m_subTopicsGrowth.Get();
    // For the org-chart and callout topic kinds the answer is fixed whatever is stored. An
    // org-chart topic group reads as vertical even after validation has filled in Horizontal.
    switch (GetDefaultsKind()) {
    case kStyleDefaultsOrgChartTopic:
        return kSubTopicsGrowthVertical;
    case kStyleDefaultsOrgChartSubTopic:
    case kStyleDefaultsCalloutTopic:
        return kSubTopicsGrowthHorizontal;
    default:
        return m_subTopicsGrowth.IsDefault() ? kSubTopicsGrowthHorizontal : m_subTopicsGrowth.GetValue();
    }
}

// In a defaults group, an unsuitable direction is replaced in the answer only; the stored value
// stays as it is until validation rewrites it.
EktSubTopicsGrowthDirection CktSubTopicsShapeProperty::GetSubTopicsGrowthDirection()
{
    const EktSubTopicsGrowthDirection value = m_subTopicsGrowthDirection.Get();
    if (!IsDefaultsGroupContained())
        return value;
    switch (GetDefaultsKind()) {
    case kStyleDefaultsCalloutTopic:
        return kSubTopicsGrowthDirectionAutomaticHorizontal;
    case kStyleDefaultsRootSubTopic:
    case kStyleDefaultsCalloutSubTopic:
    case kStyleDefaultsLabelSubTopic:
    case kStyleDefaultsOrgChartSubTopic:
        // Both ways is no direction of a sub-topic level.
        return value == kSubTopicsGrowthDirectionAutomaticHorizontal || value == kSubTopicsGrowthDirectionLeft
                       || value == kSubTopicsGrowthDirectionRight
                   ? value
                   : kSubTopicsGrowthDirectionAutomaticHorizontal;
    // The root, label and org-chart topic groups may grow both ways, so their value passes through
    // unchanged.
    default:
        return value;
    }
}

// Follows the same pattern as the horizontal direction: fixed for a callout topic group, limited
// to automatic, up or down for the sub-topic levels, and passed through for the rest.
EktSubTopicsVerticalGrowthDirection CktSubTopicsShapeProperty::GetSubTopicsVerticalGrowthDirection()
{
    const EktSubTopicsVerticalGrowthDirection value = m_subTopicsVerticalGrowthDirection.Get();
    if (!IsDefaultsGroupContained())
        return value;
    switch (GetDefaultsKind()) {
    case kStyleDefaultsCalloutTopic:
        return kSubTopicsVerticalGrowthDirectionAutomaticVertical;
    case kStyleDefaultsRootSubTopic:
    case kStyleDefaultsCalloutSubTopic:
    case kStyleDefaultsLabelSubTopic:
    case kStyleDefaultsOrgChartSubTopic:
        return value == kSubTopicsVerticalGrowthDirectionAutomaticVertical || value == kSubTopicsVerticalGrowthDirectionUp
                       || value == kSubTopicsVerticalGrowthDirectionDown
                   ? value
                   : kSubTopicsVerticalGrowthDirectionAutomaticVertical;
    default:
        return value;
    }
}

// Validation.

void CktSubTopicsShapeProperty::OnValidateMandatoryDefaultsProperty()
{
    // Every value declared above gets a concrete fallback here, so later lookups have something to
    // end on. Each test is separate, so values already set are kept and running the pass again
    // does not overwrite them.
    if (m_distanceFromParent.IsDefault())
        m_distanceFromParent.SetValue(10.0f);
    if (m_verticalDistanceFromParent.IsDefault())
        m_verticalDistanceFromParent.SetValue(10.0f);
    if (m_distanceBetweenSiblings.IsDefault())
        m_distanceBetweenSiblings.SetValue(1.0f);
    if (m_verticalDistanceBetweenSiblings.IsDefault())
        m_verticalDistanceBetweenSiblings.SetValue(1.0f);
    if (m_subTopicsDepth.IsDefault())
        m_subTopicsDepth.SetValue(3);
    if (m_subTopicsShape.IsDefault())
        m_subTopicsShape.SetValue(kSubTopicsShapeVertical);
    if (m_subTopicsShapeWidthFactor.IsDefault())
        m_subTopicsShapeWidthFactor.SetValue(1.0f);
    if (m_subTopicsAlignment.IsDefault())
        m_subTopicsAlignment.SetValue(kSubTopicsAlignmentCenter);
    if (m_subTopicsAlignmentDualVertical.IsDefault())
        m_subTopicsAlignmentDualVertical.SetValue(kSubTopicsAlignmentCenter);
    if (m_subTopicsVerticalAlignment.IsDefault())
        m_subTopicsVerticalAlignment.SetValue(kSubTopicsVerticalAlignmentMiddle);
    if (m_subTopicsGrowth.IsDefault())
        m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
    if (m_subTopicsGrowthDirection.IsDefault())
        m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionAutomaticHorizontal);
    if (m_subTopicsVerticalGrowthDirection.IsDefault())
        m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionAutomaticVertical);
    // The horizontal and vertical members differ on purpose: horizontal layouts connect at the
    // centre with curves, vertical ones at the outside with elbows. Only the tree connection point
    // is Inside for both.
    if (m_subTopicsTreeConnectionPoint.IsDefault())
        m_subTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointInside);
    if (m_subTopicsConnectionPoint.IsDefault())
        m_subTopicsConnectionPoint.SetValue(kSubTopicsConnectionPointCenter);
    if (m_verticalSubTopicsConnectionPoint.IsDefault())
        m_verticalSubTopicsConnectionPoint.SetValue(kSubTopicsConnectionPointOutside);
    if (m_verticalSubTopicsTreeConnectionPoint.IsDefault())
        m_verticalSubTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointInside);
    if (m_subTopicsConnectionStyle.IsDefault())
        m_subTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleCurve);
    if (m_verticalSubTopicsConnectionStyle.IsDefault())
        m_verticalSubTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleElbow);
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}

// Works only inside a defaults group, where the kind selects which growth rules run and which
// vertical values are filled in. On a topic, nothing is written here and only the base class step
// runs.
void CktSubTopicsShapeProperty::OnValidateDefaultsProperty()
{
    if (IsDefaultsGroupContained()) {
        EktStyleDefaults kind;
        uint32_t level;
        GetContainingDefaultsGroupProperty(kind, level);
        // This runs before the switch and so covers every kind, including those that reach the
        // default branch.
        if (m_subTopicsGrowth.IsDefault())
            m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        // Vertical connections are completed for just two kinds, a narrower set than the one that
        // gets vertical distances below.
        const bool verticalConnections = kind == kStyleDefaultsRootSubTopic || kind == kStyleDefaultsLabelTopic;
        bool verticalDistances = true;
        switch (kind) {
        case kStyleDefaultsRootTopic:
            EnsureMapCenterTopicGrowthValid();
            verticalDistances = false;
            break;
        case kStyleDefaultsCalloutTopic:
        case kStyleDefaultsOrgChartTopic:
        case kStyleDefaultsLabelTopic:
            EnsureMapCenterTopicGrowthValid();
            break;
        case kStyleDefaultsRootSubTopic:
        case kStyleDefaultsCalloutSubTopic:
        case kStyleDefaultsLabelSubTopic:
        case kStyleDefaultsOrgChartSubTopic:
            EnsureSubTopicGrowthValid(level);
            break;
        // Kinds that are neither topics nor sub-topics have no growth rules and get no vertical
        // distances.
        default:
            verticalDistances = false;
            break;
        }
        if (verticalConnections) {
            // From here on the test is IsNull, so only values the property does not hold are
            // filled in.
            if (m_verticalSubTopicsConnectionStyle.IsNull())
                m_verticalSubTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleElbow);
            if (m_verticalSubTopicsConnectionPoint.IsNull())
                m_verticalSubTopicsConnectionPoint.SetValue(kSubTopicsConnectionPointOutside);
        }
        if (kind == kStyleDefaultsLabelTopic && m_subTopicsDepth.IsNull())
            m_subTopicsDepth.SetValue(3);
        if (verticalDistances) {
            if (m_verticalDistanceFromParent.IsNull())
                m_verticalDistanceFromParent.SetValue(10.0f);
            if (m_verticalDistanceBetweenSiblings.IsNull())
                m_verticalDistanceBetweenSiblings.SetValue(1.0f);
        }
    }
    CktDataModelValueProperty::OnValidateDefaultsProperty();
}

// Makes the growth settings of a topic group complete. A left direction and a top alignment are
// replaced, while other held directions and alignments are kept. The vertical alignment is
// stricter and always ends as Middle.
void CktSubTopicsShapeProperty::EnsureMapCenterTopicGrowthValid()
{
    if (m_subTopicsGrowthDirection.IsDefault() || m_subTopicsGrowthDirection.GetValue() == kSubTopicsGrowthDirectionLeft)
        m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionAutomaticHorizontal);
    if (m_subTopicsAlignment.IsDefault() || m_subTopicsAlignment.GetValue() == kSubTopicsAlignmentTop)
        m_subTopicsAlignment.SetValue(kSubTopicsAlignmentCenter);
    if (m_subTopicsAlignmentDualVertical.IsDefault() || m_subTopicsAlignmentDualVertical.GetValue() == kSubTopicsAlignmentTop)
        m_subTopicsAlignmentDualVertical.SetValue(kSubTopicsAlignmentCenter);
    // Only a missing direction is filled in; a held up or down stays, unlike in the sub-topic
    // levels.
    if (m_subTopicsVerticalGrowthDirection.IsDefault())
        m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionAutomaticVertical);
    if (!CktSubTopicsShapeNames::Holds(m_subTopicsVerticalAlignment, kSubTopicsVerticalAlignmentMiddle))
        m_subTopicsVerticalAlignment.SetValue(kSubTopicsVerticalAlignmentMiddle);
}

// Treats the horizontal and the vertical settings as two bundles. At level 0 both are always
// completed. At deeper levels a bundle is completed only if the group already holds one of its
// members, so a level that says nothing stays empty. For example, a level 2 group holding just an
// alignment gets the horizontal bundle filled in, but its vertical bundle is left alone.
void CktSubTopicsShapeProperty::EnsureSubTopicGrowthValid(uint32_t level)
{
    const bool horizontalFixed = level == 0 || !m_subTopicsGrowthDirection.IsNull() || !m_subTopicsAlignment.IsNull()
                                 || !m_subTopicsAlignmentDualVertical.IsNull();
    const bool verticalFixed = level == 0 || !m_subTopicsVerticalGrowthDirection.IsNull() || !m_subTopicsVerticalAlignment.IsNull();
    if (horizontalFixed) {
        // A direction held as Left or Right is overwritten too, since anything but a held
        // automatic direction fails this test.
        if (!CktSubTopicsShapeNames::Holds(m_subTopicsGrowthDirection, kSubTopicsGrowthDirectionAutomaticHorizontal))
            m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionAutomaticHorizontal);
        // Top is replaced by Center, but other held alignments survive; the vertical alignment
        // below has no such freedom and must be Middle.
        if (m_subTopicsAlignment.IsDefault() || m_subTopicsAlignment.GetValue() == kSubTopicsAlignmentTop)
            m_subTopicsAlignment.SetValue(kSubTopicsAlignmentCenter);
        if (m_subTopicsAlignmentDualVertical.IsDefault() || m_subTopicsAlignmentDualVertical.GetValue() == kSubTopicsAlignmentTop)
            m_subTopicsAlignmentDualVertical.SetValue(kSubTopicsAlignmentCenter);
    }
    if (verticalFixed) {
        if (!CktSubTopicsShapeNames::Holds(m_subTopicsVerticalGrowthDirection, kSubTopicsVerticalGrowthDirectionAutomaticVertical))
            m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionAutomaticVertical);
        if (!CktSubTopicsShapeNames::Holds(m_subTopicsVerticalAlignment, kSubTopicsVerticalAlignmentMiddle))
            m_subTopicsVerticalAlignment.SetValue(kSubTopicsVerticalAlignmentMiddle);
    }
}

// Customizers.

EktDefaultSource CktSubTopicsShapeProperty::GetAlignmentDefaultSource(EktDefaultSource source, bool dualVertical)
{
    // Narrows the default source for topics inside an org chart. Other sources, and topics without
    // a containing org-chart topic, keep the source they came with.
    if (source != kDefaultSourceAncestorsThenStyle)
        return source;
    CktTopic* topic = GetTopic();
    if (topic == nullptr)
        return source;
    CktTopic* orgChart = topic->GetContainingOrgChartTopic();
    if (orgChart == nullptr)
        return source;
    // Only an ancestor below the org-chart topic passes its alignment on.
    for (CktTopic* parent = topic->GetParentTopic(); parent != nullptr && parent != orgChart; parent = parent->GetParentTopic()) {
        // An ancestor without a matching property cannot supply an alignment, so the walk goes on
        // to the next one up.
        CktDataModelValueProperty* found = FindDefaultDataModelValuePropertyFromObject(parent);
        if (found == nullptr || !found->IsKindOf(&CktSubTopicsShapeProperty::classCktSubTopicsShapeProperty))
            continue;
        auto* shape = static_cast<CktSubTopicsShapeProperty*>(found);
        // The flag picks which of the two alignments is looked for, and it must be held by the
        // ancestor itself. One such ancestor is enough to keep the ancestor lookup.
        if (!(dualVertical ? shape->m_subTopicsAlignmentDualVertical : shape->m_subTopicsAlignment).IsNull())
            return source;
    }
    // Nothing between the topic and the org-chart topic holds an alignment, so the style decides.
    // In a chain O, A, B, T with O as the org-chart topic, T looks to its ancestors if A or B
    // holds one, but goes to the style if only O does.
    return kDefaultSourceStyle;
}

// The owner is kept as a plain pointer and used without a null check, so it must be valid whenever
// the customizer is asked.
CktSubTopicsShapeProperty::CktSubTopicsAlignmentDualHorizontalCustomizer::CktSubTopicsAlignmentDualHorizontalCustomizer(
    CktSubTopicsShapeProperty* owner)
    : CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsAlignment>(owner), m_pProperty(owner)
{
}

EktSubTopicsAlignment CktSubTopicsShapeProperty::CktSubTopicsAlignmentDualHorizontalCustomizer::CustomizeDefaultValue(
    const EktSubTopicsAlignment& value, EktDefaultSourceUsed)
{
    return value;
}

// Only the source is redirected for alignments; the default value itself passes through. The dual
// vertical customizer differs just in the flag it hands over.
EktDefaultSource CktSubTopicsShapeProperty::CktSubTopicsAlignmentDualHorizontalCustomizer::CustomizeDefaultSource(EktDefaultSource source)
{
    return m_pProperty->GetAlignmentDefaultSource(source, false);
}

CktSubTopicsShapeProperty::CktSubTopicsAlignmentDualVerticalCustomizer::CktSubTopicsAlignmentDualVerticalCustomizer(
    CktSubTopicsShapeProperty* owner)
    : CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsAlignment>(owner), m_pProperty(owner)
{
}

EktSubTopicsAlignment CktSubTopicsShapeProperty::CktSubTopicsAlignmentDualVerticalCustomizer::CustomizeDefaultValue(
    const EktSubTopicsAlignment& value, EktDefaultSourceUsed)
{
    return value;
}

EktDefaultSource CktSubTopicsShapeProperty::CktSubTopicsAlignmentDualVerticalCustomizer::CustomizeDefaultSource(EktDefaultSource source)
{
    return m_pProperty->GetAlignmentDefaultSource(source, true);
}

CktSubTopicsShapeProperty::CktSubTopicsGrowthCustomizer::CktSubTopicsGrowthCustomizer(CktSubTopicsShapeProperty* owner)
    : CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsGrowth>(owner), m_pProperty(owner)
{
}

// Derives the growth a topic has by default from the tree above it: vertical growth is passed down
// from the topic that decides it, but only for as many levels as that topic's depth allows.
EktSubTopicsGrowth CktSubTopicsShapeProperty::CktSubTopicsGrowthCustomizer::CustomizeDefaultValue(const EktSubTopicsGrowth& value,
                                                                                                 EktDefaultSourceUsed)
{
    using namespace CktSubTopicsShapeNames;
    CktTopic* topic = m_pProperty->GetTopic();
    if (topic == nullptr)
        return value;
    // These kinds start a layout of their own, so the default they were given stands.
    if ((topic->GetTopicKind() & (CentralKind | FreeFloatingKind | SummaryKind | CalloutKinds)) != 0)
        return value;
    // A direction set on the topic itself also keeps the given default, whatever its parent does.
    if (!m_pProperty->m_subTopicsGrowthDirection.IsDefault())
        return value;
    CktTopic* parent = topic->GetParentTopic();
    // Vertical growth has to arrive through the parent. Once one level has turned horizontal, the
    // levels below it that rely on this rule stay horizontal as well.
    if (parent == nullptr || parent->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth() != kSubTopicsGrowthVertical)
        return kSubTopicsGrowthHorizontal;
    // The nearest ancestor that decides the growth, n steps up.
    uint32_t steps = 1;
    CktTopic* decider = parent;
    // Climbs until a central, free-floating or callout topic, or one with a growth of its own.
    // Summary topics are not in this mask, so the climb passes through them unless they have their
    // own growth.
    while ((decider->GetTopicKind() & (CentralKind | FreeFloatingKind | CalloutKinds)) == 0
           && !decider->GetSubTopicsShapePropertyToRead()->HasOwnSubTopicsGrowth()) {
        decider = decider->GetParentTopic();
        // The tree ended without a deciding topic, so there is no depth to measure against.
        if (decider == nullptr)
            return kSubTopicsGrowthHorizontal;
        ++steps;
    }
    // With a depth of 3, a child of the deciding topic (1 step) and a grandchild (2 steps) grow
    // vertically, while a great-grandchild (3 steps) turns horizontal. A depth of 1 therefore
    // makes even the children horizontal.
    return steps < decider->GetSubTopicsShapePropertyToRead()->GetSubTopicsDepth() ? kSubTopicsGrowthVertical : kSubTopicsGrowthHorizontal;
}

EktDefaultSource CktSubTopicsShapeProperty::CktSubTopicsGrowthCustomizer::CustomizeDefaultSource(EktDefaultSource source)
{
    return source;
}

CktSubTopicsShapeProperty::CktSubTopicsGrowthDirectionCustomizer::CktSubTopicsGrowthDirectionCustomizer(
    CktSubTopicsShapeProperty* owner)
    : CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsGrowthDirection>(owner), m_pProperty(owner)
{
}

// Only central and free-floating topics take the direction found by the default lookup. Every
// other topic falls back to automatic, so a left or right default does not reach sub-topics or
// callouts this way.
EktSubTopicsGrowthDirection CktSubTopicsShapeProperty::CktSubTopicsGrowthDirectionCustomizer::CustomizeDefaultValue(
    const EktSubTopicsGrowthDirection& value, EktDefaultSourceUsed)
{
    CktTopic* topic = m_pProperty->GetTopic();
    if (topic == nullptr || CktSubTopicsShapeNames::IsCentralOrFreeFloating(topic))
        return value;
    return kSubTopicsGrowthDirectionAutomaticHorizontal;
}

EktDefaultSource CktSubTopicsShapeProperty::CktSubTopicsGrowthDirectionCustomizer::CustomizeDefaultSource(EktDefaultSource source)
{
    return source;
}

CktSubTopicsShapeProperty::CktSubTopicsVerticalGrowthDirectionCustomizer::CktSubTopicsVerticalGrowthDirectionCustomizer(
    CktSubTopicsShapeProperty* owner)
    : CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsVerticalGrowthDirection>(owner), m_pProperty(owner)
{
}

// Applies the same rule to the vertical direction: an up or down default counts for central and
// free-floating topics, or where there is no topic, and becomes automatic elsewhere.
EktSubTopicsVerticalGrowthDirection CktSubTopicsShapeProperty::CktSubTopicsVerticalGrowthDirectionCustomizer::CustomizeDefaultValue(
    const EktSubTopicsVerticalGrowthDirection& value, EktDefaultSourceUsed)
{
    CktTopic* topic = m_pProperty->GetTopic();
    if (topic == nullptr || CktSubTopicsShapeNames::IsCentralOrFreeFloating(topic))
        return value;
    return kSubTopicsVerticalGrowthDirectionAutomaticVertical;
}

EktDefaultSource CktSubTopicsShapeProperty::CktSubTopicsVerticalGrowthDirectionCustomizer::CustomizeDefaultSource(
    EktDefaultSource source)
{
    return source;
}
