/*
 * Keeps a style's defaults groups and appearance settings as child elements and decides which
 * group a lookup consults next. Sub-topic kinds have an array of groups indexed by level; the
 * other kinds have one slot each. FindNextDefaultsGroupProperty walks from the specific to the
 * general, down the levels, then to the kind's topic group, then to the root topic's, with kind
 * and level carrying the position between calls. Defaults groups are made only through the
 * CreateOrGet methods or handed in through the Attach methods, whereas the appearance getters make
 * a missing child on first use.
 */
#include "CktStyleGroupProperty.h"

#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktBoundaryDefaultsGroupProperty.h"
#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktImageDefaultsGroupProperty.h"
#include "CktMapModelContext.h"
#include "CktNotesDefaultFontProperty.h"
#include "CktRelationshipDefaultsGroupProperty.h"
#include "CktSpacingStretchFactorsProperty.h"
#include "CktStructureProperty.h"
#include "CktThreeDLookProperty.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStyleGroupProperty, ThoughtLoomApplicationNamespaceUri, StyleGroupTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktStyleGroupProperty, ThoughtLoomApplicationNamespaceUri, StyleGroupElementName)

BEGIN_XML_DIRECT_NODES(CktStyleGroupProperty)
    XML_DIRECT_NODE(m_rootSubTopicDefaultsGroups, ThoughtLoomApplicationNamespaceUri, RootSubTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_labelSubTopicDefaultsGroups, ThoughtLoomApplicationNamespaceUri, LabelSubTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_calloutSubTopicDefaultsGroups, ThoughtLoomApplicationNamespaceUri, CalloutSubTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_orgChartSubTopicDefaultsGroups, ThoughtLoomApplicationNamespaceUri, OrgChartSubTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_rootTopicDefaultsGroup, ThoughtLoomApplicationNamespaceUri, RootTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_calloutTopicDefaultsGroup, ThoughtLoomApplicationNamespaceUri, CalloutTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_labelTopicDefaultsGroup, ThoughtLoomApplicationNamespaceUri, LabelTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_orgChartTopicDefaultsGroup, ThoughtLoomApplicationNamespaceUri, OrgChartTopicDefaultsGroupElementName)
    XML_DIRECT_NODE(m_relationshipDefaultsGroup, ThoughtLoomApplicationNamespaceUri, RelationshipDefaultsGroupElementName)
    XML_DIRECT_NODE(m_boundaryDefaultsGroup, ThoughtLoomApplicationNamespaceUri, BoundaryDefaultsGroupElementName)
    XML_DIRECT_NODE(m_imageDefaultsGroup, ThoughtLoomApplicationNamespaceUri, ImageDefaultsGroupElementName)
    XML_DIRECT_NODE(m_structure, ThoughtLoomApplicationNamespaceUri, StructureElementName)
    XML_DIRECT_NODE(m_threeDLook, ThoughtLoomApplicationNamespaceUri, ThreeDLookElementName)
    XML_DIRECT_NODE(m_notesDefaultFont, ThoughtLoomApplicationNamespaceUri, NotesDefaultFontElementName)
    XML_DIRECT_NODE(m_backgroundFill, ThoughtLoomApplicationNamespaceUri, BackgroundFillElementName)
    XML_DIRECT_NODE(m_backgroundImageData, ThoughtLoomApplicationNamespaceUri, BackgroundImageDataElementName)
    XML_DIRECT_NODE(m_visibilityStyle, ThoughtLoomApplicationNamespaceUri, VisibilityStyleElementName)
    XML_DIRECT_NODE(m_spacingStretchFactors, ThoughtLoomApplicationNamespaceUri, SpacingStretchFactorsElementName)
    XML_DIRECT_NODE(m_notesInkBackgroundImageData, ThoughtLoomApplicationNamespaceUri, NotesInkBackgroundImageDataElementName)
END_XML_DIRECT_NODES()

CktStyleGroupProperty::CktStyleGroupProperty() = default;

CktStyleGroupProperty::~CktStyleGroupProperty() = default;

// Level groups.

const CktStyleGroupProperty::CktLevelGroups* CktStyleGroupProperty::GetLevelGroups(EktStyleDefaults kind) const
{
    // Null means that the kind has no level array; the methods that work by kind use this as their
    // test before they turn to the single slots.
    switch (kind) {
    case kStyleDefaultsRootSubTopic:
        return &m_rootSubTopicDefaultsGroups;
    case kStyleDefaultsCalloutSubTopic:
        return &m_calloutSubTopicDefaultsGroups;
    case kStyleDefaultsLabelSubTopic:
        return &m_labelSubTopicDefaultsGroups;
    case kStyleDefaultsOrgChartSubTopic:
        return &m_orgChartSubTopicDefaultsGroups;
    default:
        return nullptr;
    }
}

CktStyleGroupProperty::CktLevelGroups* CktStyleGroupProperty::GetLevelGroups(EktStyleDefaults kind)
{
    // Reuses the const switch so that the mapping exists once. Casting const away is valid here
    // because this overload runs only on a non-const object.
    return const_cast<CktLevelGroups*>(static_cast<const CktStyleGroupProperty*>(this)->GetLevelGroups(kind));
}

const CktXmlDirectElement<CktTopicDefaultsGroupProperty>* CktStyleGroupProperty::GetTopicGroupSlot(EktStyleDefaults kind) const
{
    // Covers the four topic kinds with one group each. Sub-topic, relationship, boundary and image
    // kinds give null, so a caller must either test the result or pass only kinds listed here.
    switch (kind) {
    case kStyleDefaultsRootTopic:
        return &m_rootTopicDefaultsGroup;
    case kStyleDefaultsCalloutTopic:
        return &m_calloutTopicDefaultsGroup;
    case kStyleDefaultsLabelTopic:
        return &m_labelTopicDefaultsGroup;
    case kStyleDefaultsOrgChartTopic:
        return &m_orgChartTopicDefaultsGroup;
    default:
        return nullptr;
    }
}

CktXmlDirectElement<CktTopicDefaultsGroupProperty>* CktStyleGroupProperty::GetTopicGroupSlot(EktStyleDefaults kind)
{
    return const_cast<CktXmlDirectElement<CktTopicDefaultsGroupProperty>*>(
        static_cast<const CktStyleGroupProperty*>(this)->GetTopicGroupSlot(kind));
}

// Looks at exactly this level and gives null if its slot is empty;
// FindRootSubTopicDefaultsGroupProperty is the one that falls back to lower levels.
CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::GetRootSubTopicDefaultsGroupProperty(uint32_t level) const
{
    return m_rootSubTopicDefaultsGroups.GetTypedElementAt(level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::GetCalloutSubTopicDefaultsGroupProperty(uint32_t level) const
{
    return m_calloutSubTopicDefaultsGroups.GetTypedElementAt(level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::GetLabelSubTopicDefaultsGroupProperty(uint32_t level) const
{
    return m_labelSubTopicDefaultsGroups.GetTypedElementAt(level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::GetOrgChartSubTopicDefaultsGroupProperty(uint32_t level) const
{
    return m_orgChartSubTopicDefaultsGroups.GetTypedElementAt(level);
}

// Finds the nearest group at or below the wanted level and writes back the level where it was
// found. With groups at 0 and 2 in three slots, level 7 finds 2 and level 1 finds 0. When nothing
// is found level becomes 0, which is also a valid hit, so callers must test the pointer.
CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::FindLevelGroup(const CktLevelGroups& groups, uint32_t& level)
{
    // Levels beyond the array hold nothing: the search starts at its last slot, so that a
    // level of "none" costs no more than the array's length.
    const uint32_t count = groups.GetSlotCount();
    // This has to come before count - 1 below, which would wrap round to the largest uint32_t for
    // an empty array.
    if (count == 0) {
        level = 0;
        return nullptr;
    }
    uint32_t at = level < count ? level : count - 1;
    for (;;) {
        if (CktTopicAtLevelDefaultsGroupProperty* group = groups.GetTypedElementAt(at)) {
            level = at;
            return group;
        }
        // Tested before the decrement because at is unsigned: going below 0 would wrap to a huge
        // index instead of ending the loop.
        if (at == 0)
            break;
        --at;
    }
    level = 0;
    return nullptr;
}

// On return level holds the level of the group found, not the one asked for; a caller that still
// needs the original must keep a copy.
CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::FindRootSubTopicDefaultsGroupProperty(uint32_t& level) const
{
    return FindLevelGroup(m_rootSubTopicDefaultsGroups, level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::FindCalloutSubTopicDefaultsGroupProperty(uint32_t& level) const
{
    return FindLevelGroup(m_calloutSubTopicDefaultsGroups, level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::FindLabelSubTopicDefaultsGroupProperty(uint32_t& level) const
{
    return FindLevelGroup(m_labelSubTopicDefaultsGroups, level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::FindOrgChartSubTopicDefaultsGroupProperty(uint32_t& level) const
{
    return FindLevelGroup(m_orgChartSubTopicDefaultsGroups, level);
}

// Making groups.

CktTopicDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetTopicGroup(CktXmlDirectElement<CktTopicDefaultsGroupProperty>& slot)
{
    // A group that exists is returned untouched; only a new one is reset below, so repeated calls
    // do not discard edited values.
    if (CktTopicDefaultsGroupProperty* group = slot.GetTypedElement())
        return group;
    CktTopicDefaultsGroupProperty* group = CktTopicDefaultsGroupProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // The group enters its slot before the reset, so the reset runs on a group that already
    // belongs to this style.
    slot.SetTypedElement(group);
    group->ResetDefaultsGroupPropertyToSuperLevel();
    return group;
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetLevelGroup(CktLevelGroups& groups, uint32_t level)
{
    // The level is used as the slot index just as given. CktStyleDefaultsUtilities::MakeEditable
    // is what brings a level down to 4 or less, and it is not called here.
    if (CktTopicAtLevelDefaultsGroupProperty* group = groups.GetTypedElementAt(level))
        return group;
    CktTopicAtLevelDefaultsGroupProperty* group =
        CktTopicAtLevelDefaultsGroupProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    groups.SetTypedElementAt(level, group);
    // As with the single topic groups, the reset comes after the group has its place, here at its
    // level in the array.
    group->ResetDefaultsGroupPropertyToSuperLevel();
    return group;
}

CktTopicDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetCalloutTopicDefaultsGroupProperty()
{
    return CreateOrGetTopicGroup(m_calloutTopicDefaultsGroup);
}

CktTopicDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetLabelTopicDefaultsGroupProperty()
{
    return CreateOrGetTopicGroup(m_labelTopicDefaultsGroup);
}

CktTopicDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetOrgChartTopicDefaultsGroupProperty()
{
    return CreateOrGetTopicGroup(m_orgChartTopicDefaultsGroup);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetRootSubTopicDefaultsGroupProperty(uint32_t level)
{
    return CreateOrGetLevelGroup(m_rootSubTopicDefaultsGroups, level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetCalloutSubTopicDefaultsGroupProperty(uint32_t level)
{
    return CreateOrGetLevelGroup(m_calloutSubTopicDefaultsGroups, level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetLabelSubTopicDefaultsGroupProperty(uint32_t level)
{
    return CreateOrGetLevelGroup(m_labelSubTopicDefaultsGroups, level);
}

CktTopicAtLevelDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetOrgChartSubTopicDefaultsGroupProperty(uint32_t level)
{
    return CreateOrGetLevelGroup(m_orgChartSubTopicDefaultsGroups, level);
}

// Attaching groups.

void CktStyleGroupProperty::AttachRootTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group)
{
    CktDocumentChildren::Replace(m_rootTopicDefaultsGroup, group);
}

void CktStyleGroupProperty::AttachCalloutTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group)
{
    CktDocumentChildren::Replace(m_calloutTopicDefaultsGroup, group);
}

void CktStyleGroupProperty::AttachLabelTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group)
{
    CktDocumentChildren::Replace(m_labelTopicDefaultsGroup, group);
}

void CktStyleGroupProperty::AttachOrgChartTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group)
{
    CktDocumentChildren::Replace(m_orgChartTopicDefaultsGroup, group);
}

void CktStyleGroupProperty::AttachLevelGroup(CktLevelGroups& groups, CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level)
{
    // Null is ignored, so this method cannot be used to empty a level.
    if (group == nullptr)
        return;
    CktTopicAtLevelDefaultsGroupProperty* held = groups.GetTypedElementAt(level);
    // Attaching the group already held must stop here; otherwise the code below would delete that
    // group and then store it again.
    if (held == group)
        return;
    // The level keeps one group: the one held goes, so that the new one takes its index.
    if (held != nullptr)
        held->Delete();
    groups.SetTypedElementAt(level, group);
}

void CktStyleGroupProperty::AttachRootSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level)
{
    AttachLevelGroup(m_rootSubTopicDefaultsGroups, group, level);
}

void CktStyleGroupProperty::AttachCalloutSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level)
{
    AttachLevelGroup(m_calloutSubTopicDefaultsGroups, group, level);
}

void CktStyleGroupProperty::AttachLabelSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level)
{
    AttachLevelGroup(m_labelSubTopicDefaultsGroups, group, level);
}

void CktStyleGroupProperty::AttachOrgChartSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level)
{
    AttachLevelGroup(m_orgChartSubTopicDefaultsGroups, group, level);
}

// By kind.

CktDefaultsGroupProperty* CktStyleGroupProperty::GetDefaultsGroupProperty(EktStyleDefaults kind, uint32_t level) const
{
    // The level matters only for the sub-topic kinds, which are tried first; for the others it is
    // ignored. An empty slot and an unknown kind both give null.
    if (const CktLevelGroups* groups = GetLevelGroups(kind))
        return groups->GetTypedElementAt(level);
    if (const auto* slot = GetTopicGroupSlot(kind))
        return slot->GetTypedElement();
    switch (kind) {
    case kStyleDefaultsRelationship:
        return m_relationshipDefaultsGroup.GetTypedElement();
    case kStyleDefaultsBoundary:
        return m_boundaryDefaultsGroup.GetTypedElement();
    case kStyleDefaultsImage:
        return m_imageDefaultsGroup.GetTypedElement();
    default:
        return nullptr;
    }
}

CktDefaultsGroupProperty* CktStyleGroupProperty::CreateOrGetDefaultsGroupProperty(EktStyleDefaults kind, uint32_t level)
{
    // Sub-topic kinds get a group at the given level, made if it is absent.
    if (CktLevelGroups* groups = GetLevelGroups(kind))
        return CreateOrGetLevelGroup(*groups, level);
    // Only these three single groups are made on demand. The root topic, relationship, boundary
    // and image kinds fall through to the plain getter, so the result can be null despite the
    // method's name. The slot pointer needs no test because GetTopicGroupSlot maps all three.
    switch (kind) {
    case kStyleDefaultsCalloutTopic:
    case kStyleDefaultsLabelTopic:
    case kStyleDefaultsOrgChartTopic:
        return CreateOrGetTopicGroup(*GetTopicGroupSlot(kind));
    default:
        return GetDefaultsGroupProperty(kind, level);
    }
}

// Kind and level form a cursor: each call returns one group and leaves them at the place to look
// next, so a caller repeats with the same variables until null. Take label sub-topics at level 2
// with groups at 0 and 2. The first call returns group 2 and leaves level 1; the second returns
// group 0 and moves to the label topic; the third and fourth give the label and root topic groups
// if both exist; the fifth returns null.
CktDefaultsGroupProperty* CktStyleGroupProperty::FindNextDefaultsGroupProperty(EktStyleDefaults& kind, uint32_t& level) const
{
    // Each pass ends the walk or moves the kind to a more general one, so the loop ends.
    for (;;) {
        CktDefaultsGroupProperty* group = nullptr;
        switch (kind) {
        case kStyleDefaultsRootTopic:
            // The root topic is the most general topic kind, so the cursor moves to "none" and the
            // following pass or call ends the walk.
            group = m_rootTopicDefaultsGroup.GetTypedElement();
            kind = kStyleDefaultsNone;
            level = NoStyleDefaultsLevel;
            break;
        case kStyleDefaultsRelationship:
        case kStyleDefaultsBoundary:
        case kStyleDefaultsImage:
            // These kinds have no more general one to fall back on, so at most one group is
            // returned. The group must be fetched before kind is overwritten.
            group = GetDefaultsGroupProperty(kind, level);
            kind = kStyleDefaultsNone;
            level = NoStyleDefaultsLevel;
            break;
        case kStyleDefaultsCalloutTopic:
        case kStyleDefaultsLabelTopic:
        case kStyleDefaultsOrgChartTopic:
            // The slot is read under the old kind, then the cursor moves on to the root topic
            // whether or not a group was there.
            group = GetTopicGroupSlot(kind)->GetTypedElement();
            kind = kStyleDefaultsRootTopic;
            level = NoStyleDefaultsLevel;
            break;
        case kStyleDefaultsRootSubTopic:
        case kStyleDefaultsCalloutSubTopic:
        case kStyleDefaultsLabelSubTopic:
        case kStyleDefaultsOrgChartSubTopic: {
            // Root sub-topics go straight to the root topic; callout, label and org-chart
            // sub-topics first pass through the topic group of their own family.
            EktStyleDefaults fallBack = kStyleDefaultsRootTopic;
            if (kind == kStyleDefaultsCalloutSubTopic)
                fallBack = kStyleDefaultsCalloutTopic;
            else if (kind == kStyleDefaultsLabelSubTopic)
                fallBack = kStyleDefaultsLabelTopic;
            else if (kind == kStyleDefaultsOrgChartSubTopic)
                fallBack = kStyleDefaultsOrgChartTopic;
            // The search works on a copy because FindLevelGroup overwrites its argument, even when
            // it finds nothing.
            uint32_t at = level;
            CktTopicAtLevelDefaultsGroupProperty* found = FindLevelGroup(*GetLevelGroups(kind), at);
            // A hit above level 0 may have more groups beneath it, so the kind stays and the next
            // call starts one level lower. At 0 there is nothing lower, and subtracting 1 would
            // wrap the unsigned level.
            if (found != nullptr && at > 0) {
                level = at - 1;
                return found;
            }
            level = NoStyleDefaultsLevel;
            kind = fallBack;
            // This is either the group at level 0 or null. If null, the loop goes on with the
            // fallback kind within the same call.
            group = found;
            break;
        }
        default:
            // Nothing is left to walk, or the kind is none of the style's.
            kind = kStyleDefaultsNone;
            level = NoStyleDefaultsLevel;
            return nullptr;
        }
        // An empty place is skipped rather than reported: the cursor has already moved, so the
        // next pass looks at the more general kind. Null therefore reaches the caller only when
        // the walk is over.
        if (group != nullptr)
            return group;
    }
}

// Appearance.

template <class TProperty>
TProperty* CktStyleGroupProperty::GetOrMake(CktXmlDirectElement<TProperty>& member)
{
    // The child is made once and then reused. Since a missing child is added to the style, calling
    // one of these getters can change the document, which is why they are not const.
    if (TProperty* property = member.GetTypedElement())
        return property;
    // A child made here has not been read from a file. The notes font completes itself after
    // creation too, but the structure and the stretch factors fill their values only after a read,
    // so users of a new one must allow for nulls.
    TProperty* property = TProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    member.SetTypedElement(property);
    return property;
}

CktStructureProperty* CktStyleGroupProperty::GetStructureProperty()
{
    return GetOrMake(m_structure);
}

CktThreeDLookProperty* CktStyleGroupProperty::GetThreeDLookProperty()
{
    return GetOrMake(m_threeDLook);
}

CktNotesDefaultFontProperty* CktStyleGroupProperty::GetNotesDefaultFontProperty()
{
    return GetOrMake(m_notesDefaultFont);
}

CktBackgroundFillProperty* CktStyleGroupProperty::GetBackgroundFillProperty()
{
    return GetOrMake(m_backgroundFill);
}

CktBackgroundImageDataProperty* CktStyleGroupProperty::GetBackgroundImageDataProperty()
{
    return GetOrMake(m_backgroundImageData);
}

// Uses the same class as the map's background image but its own child element, so changing one
// image leaves the other alone.
CktBackgroundImageDataProperty* CktStyleGroupProperty::GetNotesInkBackgroundImageDataProperty()
{
    return GetOrMake(m_notesInkBackgroundImageData);
}

CktVisibilityStyleProperty* CktStyleGroupProperty::GetVisibilityStyleProperty()
{
    return GetOrMake(m_visibilityStyle);
}

CktSpacingStretchFactorsProperty* CktStyleGroupProperty::GetSpacingStretchFactorsProperty()
{
    return GetOrMake(m_spacingStretchFactors);
}

void CktStyleGroupProperty::OnBeforeReadElement(const CktXmlName&, bool& skip)
{
    CktDataModelHost* host = GetHost();
    // The element's name plays no part: during a reduced read each child element offered here is
    // skipped, which leaves the defaults groups absent and their getters returning null. Without a
    // host, nothing is skipped. The assignment also overwrites whatever value skip came in with.
    skip = host != nullptr && host->IsReadingReducedDataModel();
}

// Unlike the appearance getters, this one and the group getters after it make nothing, so they can
// be const and callers must handle null.
CktTopicDefaultsGroupProperty* CktStyleGroupProperty::GetRootTopicDefaultsGroupProperty() const
{
    return m_rootTopicDefaultsGroup.GetTypedElement();
}

CktTopicDefaultsGroupProperty* CktStyleGroupProperty::GetCalloutTopicDefaultsGroupProperty() const
{
    return m_calloutTopicDefaultsGroup.GetTypedElement();
}

CktTopicDefaultsGroupProperty* CktStyleGroupProperty::GetLabelTopicDefaultsGroupProperty() const
{
    return m_labelTopicDefaultsGroup.GetTypedElement();
}

CktTopicDefaultsGroupProperty* CktStyleGroupProperty::GetOrgChartTopicDefaultsGroupProperty() const
{
    return m_orgChartTopicDefaultsGroup.GetTypedElement();
}

// CreateOrGetDefaultsGroupProperty does not make the relationship, boundary and image groups
// either, so a null from these getters cannot be cured by asking there.
CktRelationshipDefaultsGroupProperty* CktStyleGroupProperty::GetRelationshipDefaultsGroupProperty() const
{
    return m_relationshipDefaultsGroup.GetTypedElement();
}

CktBoundaryDefaultsGroupProperty* CktStyleGroupProperty::GetBoundaryDefaultsGroupProperty() const
{
    return m_boundaryDefaultsGroup.GetTypedElement();
}

CktImageDefaultsGroupProperty* CktStyleGroupProperty::GetImageDefaultsGroupProperty() const
{
    return m_imageDefaultsGroup.GetTypedElement();
}
