/*
 * Gives value properties their common behaviour: copying and merging typed values, reporting
 * changes, editing through reflectors, and finding the property that supplies a default. A change
 * runs inside a bracket whose outermost opening and closing tell the object and host and emit
 * rollback and rollforward deltas. A reflector holds an object and references instead of a place
 * in the tree; its edits reach the reflected property only when it is committed. Default lookups
 * go to the style's defaults groups, to the parent or up the ancestors, and share answers through
 * the style defaults cache and the topic ancestry scope. Attaching, detaching and deleting a
 * property report to those caches, so the order of steps there matters.
 */
#include "CktDataModelValueProperty.h"

#include "CString.h"
#include "CktChangePropertyDelta.h"
#include "CktDataModelClassRecords.h"
#include "CktDataModelDirectValueBase.h"
#include "CktDataModelGroupProperty.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktDefaultLookupServices.h"
#include "CktOffsetProperty.h"
#include "CktStyleDefaultsCache.h"
#include "CktTopicAncestryScope.h"
#include "CktXmlAttribute.h"
#include "CktXmlName.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <cstddef>
#include <vector>

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelValueProperty, ThoughtLoomCoreNamespaceUri, ValueTypeName)

// Reflection state.

CktDataModelValueProperty::CktReflectionState::CktReflectionState(CktDataModelValueProperty* reflected,
                                                                   CktDataModelObject* object,
                                                                   CktDataModelProperty* group)
    : m_pObject(object)
{
    if (reflected != nullptr)
        m_pReflectedReference = CktDataModelPropertyReference::New(reflected);
    if (group != nullptr)
        m_pGroupReference = CktDataModelPropertyReference::New(group);
}

CktDataModelValueProperty::CktReflectionState::~CktReflectionState()
{
    // The two references belong to this state and are ended through their own Delete. The object
    // is only pointed at and is left alone.
    if (m_pReflectedReference != nullptr)
        m_pReflectedReference->Delete();
    if (m_pGroupReference != nullptr)
        m_pGroupReference->Delete();
    m_pReflectedReference = nullptr;
    m_pGroupReference = nullptr;
    m_pObject = nullptr;
}

CktDataModelValueProperty* CktDataModelValueProperty::CktReflectionState::GetReflectedDataModelValueProperty()
{
    if (m_pReflectedReference == nullptr || m_pObject == nullptr)
        return nullptr;
    CktDataModelProperty* property = m_pReflectedReference->ResolveOrCreateProperty(m_pObject, nullptr);
    if (property == nullptr || !property->IsKindOf(&classCktDataModelValueProperty))
        return nullptr;
    return static_cast<CktDataModelValueProperty*>(property);
}

CktDataModelProperty* CktDataModelValueProperty::CktReflectionState::GetReflectorContainingDataModelGroupProperty()
{
    if (m_pGroupReference == nullptr || m_pObject == nullptr)
        return nullptr;
    // Like the reflected property, the group may be made by this call when the object lacks it, so
    // even asking a reflector for its group can change the object.
    return m_pGroupReference->ResolveOrCreateProperty(m_pObject, nullptr);
}

CktDataModelValueProperty::CktDataModelValueProperty() = default;

CktDataModelValueProperty::~CktDataModelValueProperty()
{
    // OnBeforeDelete frees the state too and sets the pointer to null, so after a regular Delete
    // there is nothing left to free here.
    delete m_pReflectionState;
}

// Containing object and groups.

CktDataModelObject* CktDataModelValueProperty::GetContainingObject()
{
    // A reflector takes its object from the state, not from a parent element. Lookups that start
    // from the containing object therefore work the same for a reflector as for the property in
    // the tree.
    if (m_pReflectionState != nullptr)
        return m_pReflectionState->GetObject();
    return CktDataModelProperty::GetContainingObject();
}

CktDataModelProperty* CktDataModelValueProperty::GetContainingGroupProperty()
{
    // A reflector answers with the group of the property it reflects. The tests for view groups
    // and defaults groups build on this method, so the reflector of a style default counts as
    // contained in a defaults group as well.
    if (m_pReflectionState != nullptr)
        return m_pReflectionState->GetReflectorContainingDataModelGroupProperty();
    return CktDataModelProperty::GetContainingGroupProperty();
}

CktDataModelProperty* CktDataModelValueProperty::GetContainingViewGroupProperty()
{
    // Only the nearest group is tested: a view group further out gives null here.
    // OnAfterAttachedToAncestor, in contrast, searches all the enclosing groups.
    CktDataModelProperty* group = GetContainingGroupProperty();
    return CktDataModelClassRecords::IsKindOf(group, CktDataModelClassRecords::GetViewGroupPropertyClass()) ? group : nullptr;
}

CktDataModelProperty* CktDataModelValueProperty::GetContainingDefaultsGroupProperty()
{
    CktDataModelProperty* group = GetContainingGroupProperty();
    return CktDataModelClassRecords::IsKindOf(group, CktDataModelClassRecords::GetDefaultsGroupPropertyClass()) ? group : nullptr;
}

// Property flags.

bool CktDataModelValueProperty::IsEmpty()
{
    // Starts as empty and lets the checks of single attributes and child nodes turn the answer to
    // false; both loops stop at the first one that does. Core attributes are passed over, so a
    // property that has nothing else still counts as empty.
    bool empty = true;
    const CktXmlAttributeMap& attributes = CktXmlElement::GetAttributeEntries();
    for (POSITION pos = attributes.GetHeadPosition(); pos != nullptr && empty;) {
        const CktXmlAttributeMap::CPair* entry = attributes.GetNext(pos);
        if (!IsCoreAttributeName(entry->m_key))
            CheckAttributeEmptyness(*entry, empty);
    }
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr && empty;)
        CheckSubNodeEmptyness(GetNextChild(pos), empty);
    return empty;
}

bool CktDataModelValueProperty::IsDirtyPropagatedToObject()
{
    return true;
}

bool CktDataModelValueProperty::HasDirtyBitset()
{
    return true;
}

bool CktDataModelValueProperty::IsMergedInRange()
{
    // A false answer keeps the property out of the merging of a CktDataModelRange, which then
    // works with a copy of one object's property.
    return false;
}

bool CktDataModelValueProperty::IsEmittingChangeRollbackDeltas()
{
    // This answer chooses between two ways of rolling back. When true, the opening of a change
    // bracket emits the rollback delta and EmitSettingRollbackDelta does nothing; when false, the
    // bracket emits none and EmitSettingRollbackDelta is the call that does.
    return true;
}

bool CktDataModelValueProperty::IsModifyingDocument()
{
    // Tied to the rollback answer: a property whose changes emit no rollback deltas is not taken
    // to modify the document either.
    return IsEmittingChangeRollbackDeltas();
}

bool CktDataModelValueProperty::IsModifyingNonEditableDocument()
{
    return false;
}

// Typed values.

uint32_t CktDataModelValueProperty::AddDataModelDirectValue(CktDataModelDirectValueBase* value)
{
    return m_directValues.Add(this, GetRuntimeClass(), value);
}

void CktDataModelValueProperty::RemoveDataModelDirectValue(uint32_t index)
{
    m_directValues.RemoveAt(this, index);
}

CktDataModelDirectValueBase* CktDataModelValueProperty::GetDataModelDirectValue(uint32_t index)
{
    return m_directValues.GetAt(this, index);
}

uint32_t CktDataModelValueProperty::GetDataModelDirectValueCount()
{
    return m_directValues.GetCount();
}

// Copying and merging.

void CktDataModelValueProperty::SetFrom(CktDataModelValueProperty* other)
{
    // Typed values are paired by index, which has a meaning only between properties of exactly the
    // same class. Another class, even a derived one, or null leaves this property as it is,
    // without any notice.
    if (other == nullptr || other->GetRuntimeClass() != GetRuntimeClass())
        return;
    bool changed = false;
    const uint32_t count = GetDataModelDirectValueCount();
    for (uint32_t i = 0; i < count && i < other->GetDataModelDirectValueCount(); ++i)
        GetDataModelDirectValue(i)->SetFrom(other->GetDataModelDirectValue(i), changed);
    // The bracket is only closed here. The typed values have to open it as they make the first
    // change and set changed, because a closing without an opening is ignored. However many values
    // differ, there is one closing for the whole copy.
    if (changed)
        AfterValuePropertyModified();
}

// Runs like SetFrom, with the same class test, pairing by index and single closing of the bracket,
// but each typed value combines with its partner instead of taking the partner's value over.
void CktDataModelValueProperty::MergeWith(CktDataModelValueProperty* other)
{
    if (other == nullptr || other->GetRuntimeClass() != GetRuntimeClass())
        return;
    bool changed = false;
    const uint32_t count = GetDataModelDirectValueCount();
    for (uint32_t i = 0; i < count && i < other->GetDataModelDirectValueCount(); ++i)
        GetDataModelDirectValue(i)->MergeWith(other->GetDataModelDirectValue(i), changed);
    if (changed)
        AfterValuePropertyModified();
}

// Makes the copy that a merge starts from; the caller takes it over. Typed values that are null in
// the copy are filled from the defaults of this property's values, so that a value an object only
// inherits can be compared with one that another object sets itself.
CktDataModelValueProperty* CktDataModelValueProperty::CloneForMerge()
{
    CktXmlElement* element = Clone();
    if (element == nullptr)
        return nullptr;
    auto* copy = static_cast<CktDataModelValueProperty*>(element);
    bool changed = false;
    const uint32_t count = copy->GetDataModelDirectValueCount();
    for (uint32_t i = 0; i < count && i < GetDataModelDirectValueCount(); ++i) {
        // The default is asked of the source's typed value and not of the copy's, since the source
        // is the one that stands in an object and can find it.
        CktDataModelDirectValueBase* value = copy->GetDataModelDirectValue(i);
        if (value->IsDirectValueNull())
            value->SetFromDefaultOf(GetDataModelDirectValue(i), changed);
    }
    if (changed)
        copy->AfterValuePropertyModified();
    return copy;
}

// The modification bracket.

void CktDataModelValueProperty::BeforeValuePropertyModified()
{
    // The hook runs only for the outermost opening and before the level rises, while the property
    // still has its old values. Two nested changes take the level 0, 1, 2, 1, 0 and run the before
    // hook and the after hook once each.
    if (m_modificationLevel == 0)
        OnBeforeValuePropertyModified();
    ++m_modificationLevel;
}

void CktDataModelValueProperty::AfterValuePropertyModified()
{
    // A closing without an opening is ignored: the count must not wrap and silence the
    // property for good.
    if (m_modificationLevel == 0)
        return;
    // The level is already 0 when the hook runs, so a change made from inside the hook opens a
    // bracket of its own and is reported separately.
    if (--m_modificationLevel == 0)
        OnAfterValuePropertyModified();
}

// Prepares the change while the old values are still readable. A property without an object,
// outside the map or without a host reports nothing. The host is told also about reflectors, but a
// reflector stops before the deltas: its edits are not yet a change of the document, and
// committing it opens a bracket on the reflected property.
void CktDataModelValueProperty::OnBeforeValuePropertyModified()
{
    if (GetContainingObject() == nullptr || !IsInMap(true))
        return;
    CktDataModelHost* host = GetHost();
    if (host == nullptr)
        return;
    static_cast<CktDataModelHostInternal*>(host)->BeforeValuePropertyModified(this);
    if (IsReflector())
        return;
    // Defaults in a defaults group are left out here. Their rollback delta comes from
    // EmitStyleDefaultRollbackDelta, which CommitReflector calls before it writes into the
    // reflected property.
    if (IsEmittingChangeRollbackDeltas() && !IsDefaultsGroupContained())
        EmitBeforeChangeRollbackDelta();
    // This delta holds the state before the change only. EmitAfterChangeRollforwardDelta adds the
    // new state to the same delta when the bracket closes.
    EmitBeforeChangeRollforwardDelta();
}

void CktDataModelValueProperty::OnAfterValuePropertyModified()
{
    // The dirty mark is set before the tests, so a property that is in no object or not in the map
    // is marked too, though nobody is notified.
    MarkDirty();
    CktDataModelObject* object = GetContainingObject();
    if (object == nullptr || !IsInMap(true))
        return;
    // The object hears of the change before the host does. Both are told about reflectors; the
    // style notice and the delta that follow are for the property in the document only.
    static_cast<CktDataModelObjectInternal*>(object)->ObjectModified(this);
    CktDataModelHost* host = GetHost();
    if (host == nullptr)
        return;
    static_cast<CktDataModelHostInternal*>(host)->ValuePropertyModified(this);
    if (IsReflector())
        return;
    if (IsDefaultsGroupContained())
        static_cast<CktDataModelHostInternal*>(host)->StyleModified(this);
    EmitAfterChangeRollforwardDelta();
}

// Deltas.

CktDelta* CktDataModelValueProperty::CreateChangePropertyDelta()
{
    // Packs a full copy of the present state with references to the object and to the property, so
    // it has to be called before the values change. Without a host or an object there is nothing
    // to refer to and the answer is null, which callers must expect.
    CktDataModelHost* host = GetHost();
    CktDataModelObject* object = GetContainingObject();
    if (host == nullptr || object == nullptr)
        return nullptr;
    CktDataModelObjectReference* objectReference = CktDataModelObjectReference::New(object);
    CktXmlElement* copy = Clone();
    if (copy == nullptr) {
        // No delta will take over the object reference when the copy fails, so it is ended here.
        objectReference->Delete();
        return nullptr;
    }
    CktDataModelPropertyReference* propertyReference = CktDataModelPropertyReference::New(this);
    return CktChangePropertyDelta::New(host->GetContext(), static_cast<CktDataModelValueProperty*>(copy),
                                       propertyReference, objectReference);
}

void CktDataModelValueProperty::EmitStyleDefaultRollbackDelta()
{
    // Covers the case that OnBeforeValuePropertyModified passes over: a default in a defaults
    // group that emits rollback deltas. It has to run before the values are changed, as the delta
    // copies the present ones.
    if (!IsDefaultsGroupContained() || !IsEmittingChangeRollbackDeltas() || GetContainingObject() == nullptr || !IsInMap(true))
        return;
    EmitBeforeChangeRollbackDelta();
}

// The counterpart for properties whose change bracket emits no rollback delta. The caller uses it
// before setting a value; reflectors and defaults in a defaults group are excluded, as are
// properties outside the map.
void CktDataModelValueProperty::EmitSettingRollbackDelta()
{
    if (IsEmittingChangeRollbackDeltas() || IsReflector() || IsDefaultsGroupContained() || GetContainingObject() == nullptr
        || !IsInMap(true))
        return;
    EmitBeforeChangeRollbackDelta();
}

void CktDataModelValueProperty::EmitBeforeChangeRollbackDelta()
{
    CktDataModelHost* host = GetHost();
    // Besides the host's switch for rollback deltas, an object that the host reports as removed by
    // the rollback gets none: there would be no object left to restore the value on. The
    // rollforward side has no such test.
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled() || host->IsRemovedByRollback(GetContainingObject()))
        return;
    if (CktDelta* delta = CreateChangePropertyDelta())
        host->EmitRollbackDeltaToTail(delta);
}

// Emits the first half of a rollforward delta, with the old state. It goes to the tail, which is
// where EmitAfterChangeRollforwardDelta looks for it.
void CktDataModelValueProperty::EmitBeforeChangeRollforwardDelta()
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled())
        return;
    if (CktDelta* delta = CreateChangePropertyDelta())
        host->EmitRollforwardDeltaToTail(delta);
}

void CktDataModelValueProperty::EmitAfterChangeRollforwardDelta()
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled() || GetContainingObject() == nullptr)
        return;
    // The delta to complete is taken to be the last one emitted, and only its class is tested. A
    // change therefore relies on no other rollforward delta being emitted between the opening and
    // the closing of its bracket.
    CktDelta* last = host->GetLastEmittedRollforwardDelta();
    if (last == nullptr || !last->IsKindOf(&CktChangePropertyDelta::classCktChangePropertyDelta))
        return;
    if (CktXmlElement* copy = Clone())
        static_cast<CktChangePropertyDelta*>(last)->InitializeDataModelValuePropertyAfterChange(static_cast<CktDataModelValueProperty*>(copy));
}

// Defaults.

void CktDataModelValueProperty::ValidateMandatoryDefaultsProperty()
{
    OnValidateMandatoryDefaultsProperty();
}

void CktDataModelValueProperty::ValidateDefaultsProperty()
{
    OnValidateDefaultsProperty();
}

void CktDataModelValueProperty::InvalidateDefaultsCache()
{
    OnInvalidateDefaultsCache();
}

void CktDataModelValueProperty::OnInvalidateDefaultsCache()
{
    // Only the typed values of this property drop what they kept; the cache of the style walks and
    // the topic ancestry scope have their own notices.
    for (uint32_t i = 0; i < m_directValues.GetCount(); ++i)
        m_directValues.GetAt(this, i)->InvalidateDefaultsCache();
}

void CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty()
{
}

void CktDataModelValueProperty::OnValidateDefaultsProperty()
{
}

// Reflectors.

void CktDataModelValueProperty::InitializeReflectorProperty(CktDataModelValueProperty* reflected,
                                                            CktDataModelObject* object, CktDataModelProperty* group)
{
    // Without a property to reflect nothing changes, and an earlier reflection state stays in
    // place.
    if (reflected == nullptr)
        return;
    delete m_pReflectionState;
    // The state has to stand before the values are copied: the notices that SetFrom raises ask for
    // the containing object and group, which a reflector knows only through it.
    m_pReflectionState = new CktReflectionState(reflected, object, group);
    // The values come from the property found through the reference on the given object, not
    // straight from the argument. Without an object that lookup gives null and SetFrom copies
    // nothing.
    SetFrom(m_pReflectionState->GetReflectedDataModelValueProperty());
}

void CktDataModelValueProperty::InitializeStandInProperty(CktDataModelObject* object)
{
    delete m_pReflectionState;
    // With no reflected property, CommitReflector finds no target and writes nothing. What remains
    // is a property that names the given object as its container, enough for its defaults to be
    // looked up as if it stood there, outside any group.
    m_pReflectionState = new CktReflectionState(nullptr, object, nullptr);
    // Never written: it keeps no dirty bitset (it reads as 0 while absent).
    RemoveDirty();
}

void CktDataModelValueProperty::RetargetStandInProperty(CktDataModelObject* object)
{
    if (m_pReflectionState != nullptr)
        m_pReflectionState->SetObject(object);
}

void CktDataModelValueProperty::ResolveAllValues()
{
    // The result is not used: the call is made so that each typed value works out its effective
    // value, including a default it has to look up.
    for (uint32_t i = 0; i < m_directValues.GetCount(); ++i)
        m_directValues.GetAt(this, i)->GetEffectiveValueStorage();
}

std::vector<const CktDataModelDirectValueBase*> CktDataModelValueProperty::ResolveAllValuesNotingSources()
{
    // Puts a record of its own in place while the values resolve and then puts the previous one
    // back, so that a caller who is recording goes on with its own record afterwards.
    CktDataModelDirectValueBase::DefaultSources noted;
    CktDataModelDirectValueBase::DefaultSources* previous = CktDataModelDirectValueBase::SetDefaultSourcesRecord(&noted);
    ResolveAllValues();
    CktDataModelDirectValueBase::SetDefaultSourcesRecord(previous);
    // Defaults of other objects' values taken on the way are no part of it; the last taken wins.
    std::vector<const CktDataModelDirectValueBase*> sources(m_directValues.GetCount(), nullptr);
    for (const auto& [value, found] : noted) {
        // The index alone is not enough, as a typed value of another property can have the same
        // one; the value must also be the very one this property holds there. Values that took no
        // default keep null in the answer.
        const uint32_t index = value->GetIndex();
        if (index < sources.size() && m_directValues.GetAt(this, index) == value)
            sources[index] = found;
    }
    return sources;
}

// Compares typed values in pairs by index, which is why class and count must agree first. The
// sources flag is passed on to each pair and must be the one used for GetReadHash where the two
// are used together.
bool CktDataModelValueProperty::ReadsAsSameAs(CktDataModelValueProperty* other, bool sources)
{
    if (other == nullptr || GetRuntimeClass() != other->GetRuntimeClass() || m_directValues.GetCount() != other->m_directValues.GetCount())
        return false;
    for (uint32_t i = 0; i < m_directValues.GetCount(); ++i) {
        if (!m_directValues.GetAt(this, i)->ReadsAsSameAs(other->m_directValues.GetAt(other, i), sources))
            return false;
    }
    return true;
}

size_t CktDataModelValueProperty::GetReadHash(bool sources)
{
    // Starts from the count and multiplies before each value is mixed in, so the same hashes in
    // another order give a different result. With one value whose hash is 5 the outcome is 1 *
    // 1000003 ^ 5 = 1000006.
    size_t hash = m_directValues.GetCount();
    for (uint32_t i = 0; i < m_directValues.GetCount(); ++i)
        hash = hash * 1000003u ^ m_directValues.GetAt(this, i)->GetReadHash(sources);
    return hash;
}

CktDataModelValueProperty* CktDataModelValueProperty::CloneReflector()
{
    CktXmlElement* element = Clone();
    if (element == nullptr)
        return nullptr;
    auto* copy = static_cast<CktDataModelValueProperty*>(element);
    // A plain clone knows neither object nor group. This step turns it into a reflector of this
    // property, taking both from the source; the caller then owns the copy and ends it with
    // CommitAndDeleteReflector or Delete.
    CloneReflectorOnProperty(copy, this);
    return copy;
}

void CktDataModelValueProperty::CloneReflectorOnProperty(CktDataModelValueProperty* clone, CktDataModelValueProperty* source)
{
    if (clone != nullptr && source != nullptr)
        clone->InitializeReflectorProperty(source, source->GetContainingObject(), source->GetContainingGroupProperty());
}

// Writes the edited values back in a fixed order: validate the reflector, emit the rollback delta
// of a style default, copy, then run the closing hook. On a property that reflects nothing only
// the two hooks run.
void CktDataModelValueProperty::CommitReflector()
{
    OnBeforeCommitReflector();
    if (m_pReflectionState != nullptr) {
        CktDataModelValueProperty* reflected = m_pReflectionState->GetReflectedDataModelValueProperty();
        if (reflected != nullptr && reflected != this) {
            // Must come before the copy, since the delta holds the values as they are now. For a
            // property outside the defaults groups this does nothing, and the bracket opened by
            // the copy emits the delta instead.
            reflected->EmitStyleDefaultRollbackDelta();
            CommitReflectorOnProperty(this, reflected);
        }
    }
    OnAfterCommitReflector();
}

void CktDataModelValueProperty::CommitReflectorOnProperty(CktDataModelValueProperty* reflector, CktDataModelValueProperty* target)
{
    // The copy opens the change bracket on the target, which is in the document, so this is where
    // the object, the host and the deltas learn of edits made on the reflector.
    if (reflector != nullptr && target != nullptr)
        target->SetFrom(reflector);
}

void CktDataModelValueProperty::CommitAndDeleteReflector()
{
    CommitReflector();
    Delete();
}

void CktDataModelValueProperty::OnBeforeCommitReflector()
{
    // A reflector answers with the group of the property it reflects, so this selects reflectors
    // of style defaults. The mandatory check comes first and only for mandatory groups; the
    // general one follows for every defaults group. Both work on the reflector, before its values
    // are copied.
    if (!IsDefaultsGroupContained())
        return;
    if (IsMandatoryDefaultsGroupContained())
        ValidateMandatoryDefaultsProperty();
    ValidateDefaultsProperty();
}

void CktDataModelValueProperty::OnAfterCommitReflector()
{
}

// Default lookup: where the property that supplies a default is found. The map, topic and
// style classes answer through CktDefaultLookupServices.

namespace {

// The typed value of the index is the property's own.
bool CktDefaultLookupHasOwnValue(CktDataModelValueProperty* property, uint32_t index)
{
    // An index beyond the count is answered with false, so a candidate with fewer typed values is
    // passed over instead of being read out of range.
    return index < property->GetDataModelDirectValueCount() && !property->GetDataModelDirectValue(index)->IsDirectValueNull();
}

// The candidate, when it is accepted: with onlyIfSet only when its typed value of the index is
// its own.
CktDataModelValueProperty* CktDefaultLookupAccept(CktDataModelValueProperty* candidate, bool onlyIfSet, uint32_t index)
{
    // Without onlyIfSet the first candidate ends a lookup even if its typed value is null. With
    // it, such a candidate counts as not found and a walk goes on to the next group or ancestor.
    if (candidate == nullptr || (onlyIfSet && !CktDefaultLookupHasOwnValue(candidate, index)))
        return nullptr;
    return candidate;
}

// The defaults group of the style that a topic reads: its kind, and its level where the kind has
// levels (NoStyleDefaultsLevel otherwise); kStyleDefaultsNone for none.
EktStyleDefaults CktDefaultLookupTopicStyleDefaults(CktDefaultLookupServices* services, CktDataModelObject* topic, uint32_t& level)
{
    // The tests run from the strongest to the weakest and the first match wins: a topic with both
    // 0x0001 and 0x0100 set is answered as a root topic. The kinds returned up to the org chart
    // topic leave the level at NoStyleDefaultsLevel.
    const uint16_t flags = services->GetTopicKind(topic);
    level = NoStyleDefaultsLevel;
    if ((flags & 0x0001) != 0)
        return kStyleDefaultsRootTopic;
    if ((flags & 0x0100) != 0)
        return kStyleDefaultsLabelTopic;
    if (services->IsOrgChartIntegralTopic(topic))
        return kStyleDefaultsOrgChartTopic;
    if ((flags & (0xF000 | 0x0200)) != 0) {
        level = services->GetTopicLevel(topic);
        return kStyleDefaultsCalloutTopic;
    }
    // Has to stand before the tests of the sub-topic flags. A topic with 0x0010 set that belongs
    // to an org chart is answered as an org chart sub-topic, with the level counted in the org
    // chart, and not as a root sub-topic with its topic level.
    if (services->IsOrgChartIntegralSubTopic(topic)) {
        level = services->GetOrgChartLevel(topic);
        return kStyleDefaultsOrgChartSubTopic;
    }
    EktStyleDefaults kind = kStyleDefaultsNone;
    if ((flags & 0x0020) != 0)
        kind = kStyleDefaultsLabelSubTopic;
    else if ((flags & (0x0040 | 0x0080)) != 0)
        kind = kStyleDefaultsCalloutSubTopic;
    else if ((flags & 0x0010) != 0)
        kind = kStyleDefaultsRootSubTopic;
    // The level is asked for only when one of the flags matched; a topic of no known kind keeps
    // NoStyleDefaultsLevel.
    if (kind != kStyleDefaultsNone)
        level = services->GetTopicLevel(topic);
    return kind;
}

// The key under which a walk up the ancestors for a default is kept: the default's name and
// how a value is accepted. False when the numbers do not fit.
bool CktDefaultLookupAncestorKey(const CktXmlName& name, bool onlyIfSet, uint32_t index, uint64_t& key)
{
    // The limits are the widths of the fields below: 16 bits for the namespace and 15 for the
    // index. A larger number would run into the neighbouring field and let two different defaults
    // share a key, so the caller then walks without keeping answers.
    if (name.GetNamespaceIndex() > 0xFFFF || index > 0x7FFF)
        return false;
    // From the top: local name in bits 32 and up, namespace in bits 16 to 31, index in bits 1 to
    // 15, onlyIfSet in bit 0. Local name 5, namespace 2, index 3 and onlyIfSet true give
    // 0x0000000500020007.
    key = (static_cast<uint64_t>(name.GetLocalIndex()) << 32) | (static_cast<uint64_t>(name.GetNamespaceIndex()) << 16)
          | (static_cast<uint64_t>(index) << 1) | (onlyIfSet ? 1u : 0u);
    return true;
}

// The property as a group property, or null.
CktDataModelGroupProperty* CktDefaultLookupAsGroup(CktDataModelProperty* property)
{
    if (property == nullptr || !property->IsKindOf(&CktDataModelGroupProperty::classCktDataModelGroupProperty))
        return nullptr;
    return static_cast<CktDataModelGroupProperty*>(property);
}

// The topic that holds a boundary or an image: its parent object when that is a topic.
CktDataModelObject* CktDefaultLookupContainingTopic(CktDataModelObject* object)
{
    CktDataModelObject* parent = object != nullptr ? object->GetParentDataModelObject() : nullptr;
    return CktDefaultLookupServices::IsTopic(parent) ? parent : nullptr;
}

// The interned local name "Default" followed by the given one, kept per local name while the
// intern tables last.
uint32_t CktDefaultLookupDefaultLocalIndex(uint32_t localIndex)
{
    thread_local std::vector<uint32_t> defaults;
    thread_local const CktXmlName::CktState* tables = nullptr;
    // The kept numbers are positions in the intern tables and mean nothing in others, so they are
    // dropped as soon as the tables are different ones.
    if (tables != CktXmlName::m_state) {
        defaults.clear();
        tables = CktXmlName::m_state;
    }
    // A 0 marks a name that has not been looked up yet. If the right answer were itself 0, it
    // would merely be looked up again each time.
    if (localIndex < defaults.size() && defaults[localIndex] != 0)
        return defaults[localIndex];
    const uint32_t index = CktXmlName::GetIndexOfLocalName(CString(u"Default") + CktXmlName::GetLocalNameOfIndex(localIndex));
    // The list grows up to the name in hand, and the entries skipped on the way are filled with 0,
    // which reads as not looked up.
    if (localIndex >= defaults.size())
        defaults.resize(localIndex + 1, 0);
    defaults[localIndex] = index;
    return index;
}

struct CktDefaultLookupGroupKind {
    const char16_t* name;
    EktStyleDefaults kind;
};

// The kind of a defaults group of the element name, among the kinds given in the order given.
EktStyleDefaults CktDefaultLookupKindOfName(const CktXmlName& name, const CktDefaultLookupGroupKind* kinds, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // The names in the tables are all of the application namespace, so an element with the
        // same local name in another namespace does not match and ends as kStyleDefaultsNone.
        if (name == CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(kinds[i].name)))
            return kinds[i].kind;
    }
    return kStyleDefaultsNone;
}

}  // namespace

bool CktDataModelValueProperty::IsMandatoryDefaultsGroupContained()
{
    // A property whose nearest group is no defaults group gives null here and is not mandatory,
    // whether or not the style classes are installed.
    CktDataModelGroupProperty* group = CktDefaultLookupAsGroup(GetContainingDefaultsGroupProperty());
    if (group == nullptr)
        return false;
    // Without the style classes a defaults group keeps the answer of their base: mandatory.
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    return services == nullptr || services->IsMandatory(group);
}

void CktDataModelValueProperty::GetContainingDefaultsGroupProperty(EktStyleDefaults& kind, uint32_t& level)
{
    // Groups that exist once per level and groups that exist once per style are listed separately,
    // because only the former have an array index that stands for a level.
    static const CktDefaultLookupGroupKind levelKinds[] = {
        {RootSubTopicDefaultsGroupElementName, kStyleDefaultsRootSubTopic},
        {OrgChartSubTopicDefaultsGroupElementName, kStyleDefaultsOrgChartSubTopic},
        {CalloutSubTopicDefaultsGroupElementName, kStyleDefaultsCalloutSubTopic},
        {LabelSubTopicDefaultsGroupElementName, kStyleDefaultsLabelSubTopic}};
    static const CktDefaultLookupGroupKind groupKinds[] = {
        {RootTopicDefaultsGroupElementName, kStyleDefaultsRootTopic},
        {OrgChartTopicDefaultsGroupElementName, kStyleDefaultsOrgChartTopic},
        {CalloutTopicDefaultsGroupElementName, kStyleDefaultsCalloutTopic},
        {LabelTopicDefaultsGroupElementName, kStyleDefaultsLabelTopic},
        {RelationshipDefaultsGroupElementName, kStyleDefaultsRelationship},
        {BoundaryDefaultsGroupElementName, kStyleDefaultsBoundary},
        {ImageDefaultsGroupElementName, kStyleDefaultsImage}};
    // Both results are set before the first return, so a caller may pass them uninitialised and
    // reads kStyleDefaultsNone for a property outside the defaults groups or in a group of an
    // unlisted name.
    level = NoStyleDefaultsLevel;
    kind = kStyleDefaultsNone;
    CktDataModelProperty* group = GetContainingDefaultsGroupProperty();
    if (group == nullptr)
        return;
    if (CktDefaultLookupServices::IsTopicAtLevelDefaultsGroupProperty(group)) {
        // The level is the position of the group among its kind: a default in the root sub-topic
        // group with array index 2 gives kStyleDefaultsRootSubTopic and level 2.
        level = group->GetArrayIndex();
        kind = CktDefaultLookupKindOfName(group->GetName(), levelKinds, sizeof(levelKinds) / sizeof(levelKinds[0]));
    } else {
        kind = CktDefaultLookupKindOfName(group->GetName(), groupKinds, sizeof(groupKinds) / sizeof(groupKinds[0]));
    }
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromObject(CktDataModelObject* object)
{
    if (object == nullptr)
        return nullptr;
    // An object's property is looked for under this property's own name; only defaults groups use
    // the name with the prefix. The first match counts, whatever its array index.
    return FindChildValueProperty(object, GetName(), nullptr);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindChildValueProperty(CktXmlElement* parent, const CktXmlName& name,
                                                                               const uint32_t* arrayIndex)
{
    // Looks at the direct children only, in their order, and does not go into groups. With no
    // array index given, the first value property of the name is the answer.
    for (POSITION pos = parent->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = parent->GetNextChild(pos);
        if (!node->IsKindOf(&classCktDataModelValueProperty))
            continue;
        auto* candidate = static_cast<CktDataModelValueProperty*>(node);
        if (candidate->GetName() == name && (arrayIndex == nullptr || candidate->GetArrayIndex() == *arrayIndex))
            return candidate;
    }
    return nullptr;
}

CktXmlName CktDataModelValueProperty::GetDefaultNameInDefaultsGroup()
{
    // A default inside a defaults group finds its counterparts in other groups under the same
    // name. A property of an object gets the prefix instead, with its namespace unchanged: local
    // name X is looked for as DefaultX.
    if (IsDefaultsGroupContained())
        return GetName();
    const CktXmlName name = GetName();
    return CktXmlName(name.GetNamespaceIndex(), CktDefaultLookupDefaultLocalIndex(name.GetLocalIndex()));
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(CktDataModelGroupProperty* group)
{
    if (group == nullptr)
        return nullptr;
    return FindChildValueProperty(group, GetDefaultNameInDefaultsGroup(), nullptr);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(CktDataModelGroupProperty* group,
                                                                                                               uint32_t arrayIndex)
{
    if (group == nullptr)
        return nullptr;
    return FindChildValueProperty(group, GetDefaultNameInDefaultsGroup(), &arrayIndex);
}

CktDataModelGroupProperty* CktDataModelValueProperty::GetDefaultLookupStyle()
{
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    CktDataModelHost* host = GetHost();
    return services != nullptr && host != nullptr ? services->GetStyleGroupProperty(host) : nullptr;
}

CktDataModelValueProperty* CktDataModelValueProperty::WalkDefaultsGroups(CktDataModelGroupProperty* style, EktStyleDefaults kind,
                                                                         uint32_t level, bool onlyIfSet, uint32_t index,
                                                                         bool byArrayIndex)
{
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    if (services == nullptr || style == nullptr)
        return nullptr;
    // Each call of the services yields the group for the present step and moves kind and level on
    // to the next one in place. A step without a group, or whose group has no accepted default,
    // does not end the walk; reaching kStyleDefaultsNone does.
    while (kind != kStyleDefaultsNone) {
        const EktStyleDefaults stepKind = kind;
        const uint32_t stepLevel = level;
        CktDataModelGroupProperty* group = services->FindNextDefaultsGroupProperty(style, kind, level);
        if (group != nullptr) {
            // With byArrayIndex a property takes the counterpart at its own array index, as
            // resetting to a style needs when several share a name. The lookups that keep their
            // answers pass false and take the first of the name.
            CktDataModelValueProperty* candidate = byArrayIndex
                                                       ? FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(group, GetArrayIndex())
                                                       : FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(group);
            if (CktDataModelValueProperty* found = CktDefaultLookupAccept(candidate, onlyIfSet, index))
                return found;
        }
        // A step that does not move on would never end the walk.
        if (kind == stepKind && level == stepLevel)
            break;
    }
    return nullptr;
}

CktDataModelValueProperty* CktDataModelValueProperty::WalkMapStyleDefaultsGroups(EktStyleDefaults kind, uint32_t level, bool onlyIfSet,
                                                                                 uint32_t index)
{
    CktDataModelValueProperty* found = nullptr;
    WalkMapStyleDefaultsGroups(kind, level, onlyIfSet, &index, 1, &found);
    return found;
}

void CktDataModelValueProperty::WalkMapStyleDefaultsGroups(EktStyleDefaults kind, uint32_t level, bool onlyIfSet, const uint32_t* indexes,
                                                           size_t count, CktDataModelValueProperty** found)
{
    // Every answer is set to null first, so the early return without a style leaves the caller's
    // array defined.
    std::fill(found, found + count, nullptr);
    CktDataModelHost* host = GetHost();
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    CktDataModelGroupProperty* style = services != nullptr && host != nullptr ? services->GetStyleGroupProperty(host) : nullptr;
    if (style == nullptr)
        return;
    // The walk's answer depends on the style and on nothing of this property but its default's
    // name: kept per document until the style changes.
    const CktXmlName name = GetDefaultNameInDefaultsGroup();
    CktStyleDefaultsCache::CktKey key;
    key.style = style;
    key.namespaceIndex = name.GetNamespaceIndex();
    key.localIndex = name.GetLocalIndex();
    key.kind = static_cast<uint32_t>(kind);
    key.level = level;
    key.onlyIfSet = onlyIfSet;
    CktStyleDefaultsCache& cache = host->GetStyleDefaultsCache();
    // Several values together: all their answers under one key.
    CktStyleDefaultsCache::CktGroupKey groupKey;
    // One value alone uses the single key. More values than the group key has room for are also
    // looked up one by one, without a common key, since their indexes would not fit into it.
    const bool grouped = count > 1 && count <= CktStyleDefaultsCache::kGroupMost;
    if (grouped) {
        static_cast<CktStyleDefaultsCache::CktWalkKey&>(groupKey) = key;
        groupKey.count = static_cast<uint32_t>(count);
        std::copy(indexes, indexes + count, groupKey.indexes);
        if (cache.FindGroup(groupKey, services, found))
            return;
    }
    for (size_t i = 0; i < count; ++i) {
        key.index = indexes[i];
        // Find tells whether an answer is kept, apart from what the answer is. A walk that found
        // nothing is kept as null and is not repeated either.
        if (cache.Find(key, services, found[i]))
            continue;
        // The array index must stay out of this walk: it is not part of the key, so properties
        // that differ only in it would be given each other's answers.
        found[i] = WalkDefaultsGroups(style, kind, level, onlyIfSet, indexes[i], false);
        cache.Keep(key, services, found[i]);
    }
    if (grouped)
        cache.KeepGroup(groupKey, services, found);
}

// Starts the walk in the given style at the level of the group that holds this property, that
// level included. With onlyIfSet false the first counterpart is accepted as it is, and the index 0
// is not looked at.
CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromStyleGroupProperty(CktDataModelGroupProperty* style)
{
    EktStyleDefaults kind;
    uint32_t level;
    GetContainingDefaultsGroupProperty(kind, level);
    return WalkDefaultsGroups(style, kind, level, false, 0, true);
}

EktStyleDefaults CktDataModelValueProperty::GetTopicStyleDefaults(CktDataModelObject* topic, uint32_t& level)
{
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    level = NoStyleDefaultsLevel;
    if (services == nullptr || topic == nullptr)
        return kStyleDefaultsNone;
    // Kept by a pass, like the walks' answers, unless the kept answers are off.
    const bool keeping = CktStyleDefaultsCache::IsEnabled();
    // The kept kind is a plain number, cast back at the end. The kind none is kept as well, so a
    // topic that reads no defaults group is not examined again while the scope has its answer.
    uint32_t keptKind = kStyleDefaultsNone;
    if (!keeping || !CktTopicAncestryScope::FindStyleDefaults(topic, keptKind, level)) {
        keptKind = CktDefaultLookupTopicStyleDefaults(services, topic, level);
        if (keeping)
            CktTopicAncestryScope::KeepStyleDefaults(topic, keptKind, level);
    }
    return static_cast<EktStyleDefaults>(keptKind);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromTopicStyle(CktDataModelObject* topic,
                                                                                                     bool onlyIfSet, uint32_t index)
{
    uint32_t level = NoStyleDefaultsLevel;
    const EktStyleDefaults kind = GetTopicStyleDefaults(topic, level);
    if (kind == kStyleDefaultsNone)
        return nullptr;
    return WalkMapStyleDefaultsGroups(kind, level, onlyIfSet, index);
}

void CktDataModelValueProperty::FindDefaultDataModelValuePropertiesFromStyle(const uint32_t* indexes, size_t count,
                                                                            CktDataModelValueProperty** found)
{
    CktDataModelObject* object = GetContainingObject();
    // Only topics share a walk for several values. For other objects each index is looked up
    // alone; both ways take only defaults whose value is set, as the true in both calls says.
    if (!CktDefaultLookupServices::IsTopic(object)) {
        for (size_t i = 0; i < count; ++i)
            found[i] = FindDefaultDataModelValuePropertyFromStyle(true, indexes[i]);
        return;
    }
    // Kind and level depend on the topic and not on the index, so they are worked out once for all
    // the values asked for.
    uint32_t level = NoStyleDefaultsLevel;
    const EktStyleDefaults kind = GetTopicStyleDefaults(object, level);
    if (kind == kStyleDefaultsNone) {
        std::fill(found, found + count, nullptr);
        return;
    }
    WalkMapStyleDefaultsGroups(kind, level, true, indexes, count, found);
}

// The flag and the index are not used: a style has one group for relationships and no further
// level to go on to, so its default is returned whether or not its value is set.
CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromRelationshipStyle(CktDataModelObject* relationship,
                                                                                                            bool, uint32_t)
{
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    CktDataModelGroupProperty* style = GetDefaultLookupStyle();
    // A style is only found when the services are installed, so this test covers them as well and
    // they can be used below without another one.
    if (relationship == nullptr || style == nullptr)
        return nullptr;
    CktDataModelGroupProperty* group = services->GetRelationshipDefaultsGroupProperty(style);
    if (group == nullptr)
        return nullptr;
    // An end of the relationship finds the default of its own end.
    CktDataModelProperty* end = GetContainingGroupProperty();
    // The two ends have the same property names and differ in the array index of their group,
    // which therefore selects the default. A property outside the ends takes the first of its
    // name.
    if (CktDefaultLookupServices::IsConnectionGroupProperty(end))
        return FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(group, end->GetArrayIndex());
    return FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(group);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromBoundaryStyle(CktDataModelObject* boundary,
                                                                                                        bool, uint32_t)
{
    // As for relationships, there is one group and the flag and index are not used. A style that
    // is not null also means that the services are installed.
    CktDataModelGroupProperty* style = GetDefaultLookupStyle();
    if (boundary == nullptr || style == nullptr)
        return nullptr;
    return FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(
        CktDefaultLookupServices::GetInstalled()->GetBoundaryDefaultsGroupProperty(style));
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromImageStyle(CktDataModelObject* image, bool,
                                                                                                     uint32_t)
{
    CktDataModelGroupProperty* style = GetDefaultLookupStyle();
    if (image == nullptr || style == nullptr)
        return nullptr;
    return FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(
        CktDefaultLookupServices::GetInstalled()->GetImageDefaultsGroupProperty(style));
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromStyleOf(CktDataModelObject* object,
                                                                                                   bool onlyIfSet, uint32_t index)
{
    // The object is a parameter and not always the containing one, so that
    // FindDefaultDataModelValuePropertyFromParentStyle can ask for the style of the parent with
    // the name of this property.
    if (CktDefaultLookupServices::IsTopic(object))
        return FindDefaultDataModelValuePropertyFromTopicStyle(object, onlyIfSet, index);
    if (CktDefaultLookupServices::IsRelationship(object))
        return FindDefaultDataModelValuePropertyFromRelationshipStyle(object, onlyIfSet, index);
    if (CktDefaultLookupServices::IsBoundary(object))
        return FindDefaultDataModelValuePropertyFromBoundaryStyle(object, onlyIfSet, index);
    if (CktDefaultLookupServices::IsImage(object))
        return FindDefaultDataModelValuePropertyFromImageStyle(object, onlyIfSet, index);
    return nullptr;
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromStyle(bool onlyIfSet, uint32_t index)
{
    return FindDefaultDataModelValuePropertyFromStyleOf(GetContainingObject(), onlyIfSet, index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromParentStyle(bool onlyIfSet, uint32_t index)
{
    CktDataModelObject* object = GetContainingObject();
    return FindDefaultDataModelValuePropertyFromStyleOf(object != nullptr ? object->GetParentDataModelObject() : nullptr, onlyIfSet,
                                                        index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromTopicParent(CktDataModelObject* topic,
                                                                                                      bool onlyIfSet, uint32_t index)
{
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    if (services == nullptr || topic == nullptr)
        return nullptr;
    // Goes up one step only. A topic without a parent topic passes null on, which the lookup on
    // the object answers with null.
    return CktDefaultLookupAccept(FindDefaultDataModelValuePropertyFromObject(services->GetParentTopic(topic)), onlyIfSet, index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromBoundaryParent(CktDataModelObject* boundary,
                                                                                                         bool onlyIfSet, uint32_t index)
{
    return CktDefaultLookupAccept(FindDefaultDataModelValuePropertyFromObject(CktDefaultLookupContainingTopic(boundary)), onlyIfSet,
                                  index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromImageParent(CktDataModelObject* image,
                                                                                                      bool onlyIfSet, uint32_t index)
{
    return CktDefaultLookupAccept(FindDefaultDataModelValuePropertyFromObject(CktDefaultLookupContainingTopic(image)), onlyIfSet, index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromParent(bool onlyIfSet, uint32_t index)
{
    // Relationships and objects of other kinds have no parent to take a value from here and get
    // null; their style lookups are separate.
    CktDataModelObject* object = GetContainingObject();
    if (CktDefaultLookupServices::IsTopic(object))
        return FindDefaultDataModelValuePropertyFromTopicParent(object, onlyIfSet, index);
    if (CktDefaultLookupServices::IsBoundary(object))
        return FindDefaultDataModelValuePropertyFromBoundaryParent(object, onlyIfSet, index);
    if (CktDefaultLookupServices::IsImage(object))
        return FindDefaultDataModelValuePropertyFromImageParent(object, onlyIfSet, index);
    return nullptr;
}

CktDataModelValueProperty* CktDataModelValueProperty::WalkAncestorTopics(CktDataModelObject* first, CktDataModelObject* last,
                                                                         bool onlyIfSet, uint32_t index)
{
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    if (services == nullptr)
        return nullptr;
    // While a pass keeps what ancestors make of topics, the walk ends at a topic walked from
    // before, and every topic it passes keeps the answer: a pass walks each topic once.
    uint64_t key = 0;
    // Answers are kept only while a pass is active, the kept answers are enabled and the key can
    // be built. Otherwise the walk still runs, but passed stays empty and nothing is stored.
    const bool keeping = first != nullptr && CktTopicAncestryScope::IsActive() && CktStyleDefaultsCache::IsEnabled()
                         && CktDefaultLookupAncestorKey(GetName(), onlyIfSet, index, key);
    static std::vector<CktDataModelObject*> passed;
    // The list outlives the call and still holds the topics of the previous walk, so it has to be
    // emptied before anything else.
    passed.clear();
    CktDataModelValueProperty* found = nullptr;
    // Set also when a kept answer is null. That null already includes the look at the
    // relationship, so without this flag a topic known to have no default would ask for it again.
    bool answered = false;
    for (CktDataModelObject* topic = first; topic != nullptr; topic = services->GetParentTopic(topic)) {
        if (keeping) {
            if (CktTopicAncestryScope::FindAncestorDefault(topic, key, found)) {
                answered = true;
                break;
            }
            passed.push_back(topic);
        }
        // Remembers how far up the walk got, for the relationship below. The value passed in by
        // the caller counts only when the walk has no first topic.
        last = topic;
        found = CktDefaultLookupAccept(FindDefaultDataModelValuePropertyFromObject(topic), onlyIfSet, index);
        if (found != nullptr) {
            answered = true;
            break;
        }
    }
    // Then, once, the relationship that the last topic of the walk hangs on as a callout.
    if (!answered && last != nullptr) {
        CktDataModelObject* relationship = services->GetParentRelationship(last);
        found = CktDefaultLookupAccept(FindDefaultDataModelValuePropertyFromObject(relationship), onlyIfSet, index);
    }
    // A walk begun at any of these topics would have ended in the same place, so all get the
    // answer. If A, its parent B and B's parent C are walked and only C has the value, all three
    // keep C's property, and a later walk from another child of B stops at B.
    for (CktDataModelObject* topic : passed)
        CktTopicAncestryScope::KeepAncestorDefault(topic, key, found);
    return found;
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromTopicAncestors(CktDataModelObject* topic,
                                                                                                         bool onlyIfSet, uint32_t index)
{
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    if (services == nullptr || topic == nullptr)
        return nullptr;
    // A topic without a parent topic is itself the last topic of the walk: a callout of a
    // relationship then looks at its relationship.
    return WalkAncestorTopics(services->GetParentTopic(topic), topic, onlyIfSet, index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromBoundaryAncestors(CktDataModelObject* boundary,
                                                                                                            bool onlyIfSet, uint32_t index)
{
    // The topic that holds the boundary is the first one examined, whereas a topic's own walk
    // begins at its parent. With no holding topic there is no last topic either, and the answer is
    // null.
    return WalkAncestorTopics(CktDefaultLookupContainingTopic(boundary), nullptr, onlyIfSet, index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromImageAncestors(CktDataModelObject* image,
                                                                                                         bool onlyIfSet, uint32_t index)
{
    return WalkAncestorTopics(CktDefaultLookupContainingTopic(image), nullptr, onlyIfSet, index);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromAncestors(bool onlyIfSet, uint32_t index)
{
    CktDataModelObject* object = GetContainingObject();
    if (CktDefaultLookupServices::IsTopic(object))
        return FindDefaultDataModelValuePropertyFromTopicAncestors(object, onlyIfSet, index);
    if (CktDefaultLookupServices::IsBoundary(object))
        return FindDefaultDataModelValuePropertyFromBoundaryAncestors(object, onlyIfSet, index);
    if (CktDefaultLookupServices::IsImage(object))
        return FindDefaultDataModelValuePropertyFromImageAncestors(object, onlyIfSet, index);
    return nullptr;
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyFromStyleSuperLevels(bool onlyIfSet, uint32_t index)
{
    EktStyleDefaults kind;
    uint32_t level;
    GetContainingDefaultsGroupProperty(kind, level);
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    // A default that is in no known defaults group has no level to go up from.
    if (kind == kStyleDefaultsNone || services == nullptr)
        return nullptr;
    // The walk runs in the style that holds this default (a style document or the built-in
    // style as well as the map's), and in the map's when the group stands elsewhere.
    CktDataModelProperty* group = GetContainingDefaultsGroupProperty();
    // The group cannot be null here, since a kind other than kStyleDefaultsNone was read from it
    // above.
    CktXmlElement* holder = group->GetParentElement();
    CktDataModelGroupProperty* style = CktDefaultLookupServices::IsStyleGroupProperty(holder)
                                           ? static_cast<CktDataModelGroupProperty*>(holder)
                                           : GetDefaultLookupStyle();
    if (style == nullptr)
        return nullptr;
    // The first step yields this property's own group, which is passed over.
    services->FindNextDefaultsGroupProperty(style, kind, level);
    // Kind and level now stand at the step after this property's own group. The map style's kept
    // answers are not used, because the style walked here may be another one.
    return WalkDefaultsGroups(style, kind, level, onlyIfSet, index, false);
}

CktDataModelValueProperty* CktDataModelValueProperty::FindDefaultDataModelValuePropertyStartingFromStyleLevel(EktStyleDefaults kind,
                                                                                                             uint32_t level,
                                                                                                             bool onlyIfSet,
                                                                                                             uint32_t index)
{
    return WalkMapStyleDefaultsGroups(kind, level, onlyIfSet, index);
}

void CktDataModelValueProperty::ResetDefaultsProperty()
{
    // Takes the values from the host's default style, not from the style the map is using,
    // starting at this property's own level. When no counterpart is found the values stay, but the
    // hook below still runs.
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    CktDataModelHost* host = GetHost();
    CktDataModelGroupProperty* style = services != nullptr && host != nullptr ? services->GetDefaultStyleGroupProperty(host) : nullptr;
    if (style != nullptr) {
        if (CktDataModelValueProperty* found = FindDefaultDataModelValuePropertyFromStyleGroupProperty(style))
            SetFrom(found);
    }
    OnAfterResetDefaultsProperty();
}

void CktDataModelValueProperty::ResetDefaultsPropertyToSuperLevel()
{
    // Takes the first counterpart on a level above, whether or not its values are set; with
    // onlyIfSet false the index 0 has no effect.
    if (CktDataModelValueProperty* found = FindDefaultDataModelValuePropertyFromStyleSuperLevels(false, 0))
        SetFrom(found);
    OnAfterResetDefaultsPropertyToSuperLevel();
}

void CktDataModelValueProperty::OnAfterResetDefaultsProperty()
{
}

void CktDataModelValueProperty::OnAfterResetDefaultsPropertyToSuperLevel()
{
}

void CktDataModelValueProperty::DeleteAsEmpty()
{
    // Has to be set before Delete, because OnBeforeDelete reads it to decide whether the style
    // counts as modified.
    m_droppedAsEmpty = true;
    Delete();
}

bool CktDataModelValueProperty::IsEmptyTopicDefault()
{
    EktStyleDefaults kind;
    uint32_t level;
    GetContainingDefaultsGroupProperty(kind, level);
    // Only the groups that topics read are listed. A default of a relationship, boundary or image
    // gives false even when it is empty, so deleting it is reported as a change of the style.
    switch (kind) {
    case kStyleDefaultsRootTopic:
    case kStyleDefaultsRootSubTopic:
    case kStyleDefaultsCalloutTopic:
    case kStyleDefaultsCalloutSubTopic:
    case kStyleDefaultsLabelTopic:
    case kStyleDefaultsLabelSubTopic:
    case kStyleDefaultsOrgChartTopic:
    case kStyleDefaultsOrgChartSubTopic:
        return IsEmpty();
    default:
        return false;
    }
}

// Tree.

namespace CktValuePropertyTree {

// An object's own property that every default below it may read (a sub-topics shape), or its
// own offset, comes or goes: what was kept of the topics' ancestries is not any more.
void NoteObjectDefaultsChange(CktDataModelValueProperty* property)
{
    // Only a property directly below an object counts; one inside a group of the object has the
    // group as its parent and changes nothing here.
    CktXmlElement* parent = property->GetParentElement();
    if (parent != nullptr && parent->IsKindOf(&CktDataModelObject::classCktDataModelObject)
        && (property->IsInvalidatingAllDefaultsCaches() || property->IsKindOf(&CktOffsetProperty::classCktOffsetProperty)))
        CktTopicAncestryScope::NoteChange();
}

}  // namespace CktValuePropertyTree

void CktDataModelValueProperty::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    // Remembers the nearest view group or defaults group at any distance. A group found at an
    // earlier attachment stays until the property is detached.
    if (m_pEnclosingGroupProperty == nullptr) {
        const CRuntimeClass* viewGroupClass = CktDataModelClassRecords::GetViewGroupPropertyClass();
        const CRuntimeClass* defaultsGroupClass = CktDataModelClassRecords::GetDefaultsGroupPropertyClass();
        for (CktDataModelProperty* group = GetContainingGroupProperty(); group != nullptr;
             group = group->GetContainingGroupProperty()) {
            if (CktDataModelClassRecords::IsKindOf(group, viewGroupClass)
                || CktDataModelClassRecords::IsKindOf(group, defaultsGroupClass)) {
                m_pEnclosingGroupProperty = group;
                break;
            }
        }
    }
    // Has to follow the search above, as it does nothing while no enclosing group is known.
    NoteStyleDefaultsChange();
    CktDataModelProperty::OnAfterAttachedToAncestor(ancestor);
    CktValuePropertyTree::NoteObjectDefaultsChange(this);
}

void CktDataModelValueProperty::NoteStyleDefaultsChange()
{
    // A default that comes into or leaves a defaults group changes what the style walks find.
    if (m_pEnclosingGroupProperty == nullptr || GetContainingDefaultsGroupProperty() == nullptr)
        return;
    // The remembered group lets a property outside such groups return early. The second test then
    // asks for a defaults group as the direct container, so a default inside a view group reports
    // nothing.
    if (CktDataModelHost* host = GetHost())
        host->StyleDefaultsChanged();
}

void CktDataModelValueProperty::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    // On the way out the notices come first: they need the remembered group, the parent and the
    // host, which are lost once the group is cleared and the base class has gone on with the
    // detachment.
    NoteStyleDefaultsChange();
    CktValuePropertyTree::NoteObjectDefaultsChange(this);
    m_pEnclosingGroupProperty = nullptr;
    CktDataModelProperty::OnBeforeDetachedFromAncestor(ancestor);
}

void CktDataModelValueProperty::OnBeforeDelete()
{
    // Whether the property is a default of a style is decided before the deletion takes it
    // out of its group.
    CktDataModelHost* host = GetHost();
    // Also a default dropped as empty: the kept answers of the style walks may name it.
    NoteStyleDefaultsChange();
    CktValuePropertyTree::NoteObjectDefaultsChange(this);
    // Leaves out reflectors, which are not part of the style, and empty topic defaults deleted
    // through DeleteAsEmpty, whose removal does not count as a change of the style. Any other
    // default in a defaults group does.
    const bool styleDefault = host != nullptr && !IsReflector() && IsDefaultsGroupContained() && !(m_droppedAsEmpty && IsEmptyTopicDefault());
    CktDataModelProperty::OnBeforeDelete();
    // Sent after the base class has done its part but before the typed values go, since the host
    // is still handed this property. It uses the host fetched at the start.
    if (styleDefault)
        static_cast<CktDataModelHostInternal*>(host)->StyleModified(this);
    // The rest returns the property to its initial condition: no typed values, no reflection state
    // and no mark from DeleteAsEmpty. The null pointer keeps the destructor from freeing the state
    // a second time.
    m_directValues.RemoveAll();
    delete m_pReflectionState;
    m_pReflectionState = nullptr;
    m_droppedAsEmpty = false;
}
