/*
 * Gives a property element its link to the containing object, its dirty bitset and its current
 * phase. The life-cycle callbacks set m_phase, and MarkDirty returns at once outside the ordinary
 * phase, so work done while reading, cloning or deleting does not count as a change. A marked
 * property can pass the mark on to its containing object if it and the group properties above it
 * agree. The predicates behind this, such as HasDirtyBitset, answer false here, so a plain
 * property keeps no bits.
 */
#include "CktDataModelProperty.h"

#include "CktBitsetAttribute.h"
#include "CktDataModelClassRecords.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktXmlNodeWritingContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelProperty, ThoughtLoomCoreNamespaceUri, PropertyTypeName)

const CktXmlName& CktDataModelProperty::DirtyAttributeXmlName()
{
    // Every property and object may have one: held by its element, with no attribute object.
    static const CktXmlName name =
        CktBitsetAttributeValue::Hold(CktXmlName{CString(ThoughtLoomCoreNamespaceUri), CString(DirtyAttributeName)});
    return name;
}

// No direct member: the name is still made here, when the class is first bound, so that the
// written order of attributes stays as it was.
BEGIN_XML_DIRECT_NODES(CktDataModelProperty)
    DirtyAttributeXmlName();
END_XML_DIRECT_NODES()

CktDataModelProperty::CktDataModelProperty() = default;

CktDataModelProperty::~CktDataModelProperty() = default;

CktDataModelHost* CktDataModelProperty::GetHost() const
{
    return CktDataModelHost::FromContext(GetContext());
}

bool CktDataModelProperty::IsInMap(bool checkDocument)
{
    // A property has no state of its own for this: without a containing object it is outside the
    // map, otherwise the object decides.
    CktDataModelObject* object = GetContainingObject();
    return object != nullptr && object->IsInMap(checkDocument);
}

bool CktDataModelProperty::IsDirtyPresent() const
{
    return CktBitsetAttributeValue::IsPresent(*this, DirtyAttributeXmlName());
}

CktBitset CktDataModelProperty::GetDirtyValue() const
{
    return CktBitsetAttributeValue::Get(*this, DirtyAttributeXmlName());
}

void CktDataModelProperty::SetDirtyValue(CktBitset value)
{
    CktBitsetAttributeValue::Set(*this, DirtyAttributeXmlName(), value);
}

void CktDataModelProperty::RemoveDirty()
{
    CktBitsetAttributeValue::Remove(*this, DirtyAttributeXmlName());
}

CktDataModelObject* CktDataModelProperty::GetContainingObject()
{
    // Only a found object is cached. A property that is not yet under one searches again at the
    // next call, so it can be asked before it is attached.
    if (m_pContainingObject != nullptr)
        return m_pContainingObject;
    for (CktXmlElement* element = GetParentElement(); element != nullptr; element = element->GetParentElement()) {
        if (element->IsKindOf(&CktDataModelObject::classCktDataModelObject)) {
            m_pContainingObject = static_cast<CktDataModelObject*>(element);
            break;
        }
        // The search climbs through nested properties only; any other kind of element ends it with
        // null.
        if (!element->IsKindOf(&classCktDataModelProperty))
            break;
    }
    return m_pContainingObject;
}

CktDataModelProperty* CktDataModelProperty::GetContainingGroupProperty()
{
    CktXmlElement* parent = GetParentElement();
    if (!CktDataModelClassRecords::IsKindOf(parent, CktDataModelClassRecords::GetGroupPropertyClass()))
        return nullptr;
    return static_cast<CktDataModelProperty*>(parent);
}

bool CktDataModelProperty::IsEmpty()
{
    return true;
}

bool CktDataModelProperty::IsDirtyPropagatedToObject()
{
    return false;
}

bool CktDataModelProperty::HasDirtyBitset()
{
    return false;
}

bool CktDataModelProperty::IsInvalidatingAllDefaultsCaches()
{
    return false;
}

void CktDataModelProperty::Verify(EktDataModelVerification)
{
}

bool CktDataModelProperty::IsSerializable(CObject* context)
{
    // The filter applies to the data model's own reading and writing context alone. With no
    // context, or one of another class, the property is written.
    if (m_alwaysSerializable || context == nullptr || !context->IsKindOf(&CktDataModelReadingWritingContext::classCktDataModelReadingWritingContext))
        return true;
    // A reading-writing context of the document storage admits transient properties only
    // when its owner asks for them.
    return static_cast<CktDataModelReadingWritingContext*>(context)->IsNonSerializablePropertiesEnabled();
}

bool CktDataModelProperty::IsWrittenWith(CktXmlNodeWritingContext* context)
{
    return IsSerializable(context != nullptr ? context->GetWritingContextObject() : nullptr);
}

bool CktDataModelProperty::IsMatching()
{
    return false;
}

bool CktDataModelProperty::Match(CktDataModelProperty*)
{
    return false;
}

void CktDataModelProperty::AfterMatchCreated(CktDataModelProperty*)
{
}

bool CktDataModelProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == DirtyAttributeXmlName();
}

// Dirty bitset.

CktBitset CktDataModelProperty::GetDirtyBitset()
{
    // A missing attribute and a property that keeps no bits both read as 0, so callers need not
    // tell them apart.
    if (!HasDirtyBitset() || !IsDirtyPresent())
        return CktBitset(0);
    return GetDirtyValue();
}

void CktDataModelProperty::InitializeDirty()
{
    // Brings the attribute into line with the class: a property that keeps bits gets an empty set
    // if it has none, and one that does not loses any it carries.
    if (HasDirtyBitset()) {
        if (!IsDirtyPresent())
            SetDirtyValue(CktBitset(0));
    } else if (IsDirtyPresent()) {
        RemoveDirty();
    }
}

void CktDataModelProperty::MarkDirty()
{
    if (!HasDirtyBitset() || m_phase != kPhaseOrdinary)
        return;
    if (!IsDirtyPresent()) {
        InitializeDirty();
    } else if (!GetDirtyValue().IsBit0Set()) {
        // A bitset whose bit 0 is already set is not written again, so repeated marks do not touch
        // the attribute.
        CktBitset dirty = GetDirtyValue();
        dirty.SetBit0();
        SetDirtyValue(dirty);
    }
    if (!IsDirtyPropagatedToObject())
        return;
    // Each group on the way up must let the mark through. One refusal keeps it from the object,
    // while the bits of this property stay as set above; the groups themselves are not marked.
    for (CktDataModelProperty* group = GetContainingGroupProperty(); group != nullptr;
         group = group->GetContainingGroupProperty()) {
        if (!group->IsDirtyPropagatedToObject())
            return;
    }
    if (CktDataModelObject* object = GetContainingObject())
        object->MarkDirty();
}

void CktDataModelProperty::AddBaseline()
{
    if (!HasDirtyBitset() || !IsDirtyPresent())
        return;
    // A value of 1 becomes 2: the earlier mark moves to bit 1, and bit 0 is clear for changes made
    // after the new baseline.
    SetDirtyValue(GetDirtyValue() << 1);
}

void CktDataModelProperty::RenewDirty()
{
    if (!HasDirtyBitset())
        return;
    // Unlike ResetDirtyAndGenBitsets, this skips the write when the stored value is already 0.
    if (!IsDirtyPresent() || GetDirtyValue() != CktBitset(0))
        SetDirtyValue(CktBitset(0));
}

void CktDataModelProperty::ResetDirtyAndGenBitsets()
{
    if (HasDirtyBitset())
        SetDirtyValue(CktBitset(0));
}

void CktDataModelProperty::InitializeDirtyFromProperty(CktDataModelProperty* other)
{
    // The other property must not be null. If it keeps no bits it yields 0, so this one still ends
    // up with a defined value.
    if (HasDirtyBitset())
        SetDirtyValue(other->GetDirtyBitset());
}

// Phases.

void CktDataModelProperty::OnBeforeInitialize()
{
    m_phase = kPhaseOrdinary;
    CktXmlTypedComplexElement::OnBeforeInitialize();
}

void CktDataModelProperty::OnAfterInitialize()
{
    CktXmlTypedComplexElement::OnAfterInitialize();
    // Runs after the base class has finished, in the ordinary phase set by OnBeforeInitialize.
    InitializeDirty();
}

void CktDataModelProperty::OnBeforeCreate()
{
    // Set before the base call, so that a MarkDirty during creation is already ignored.
    m_phase = kPhaseCreating;
    CktXmlTypedComplexElement::OnBeforeCreate();
}

void CktDataModelProperty::OnAfterCreate()
{
    CktXmlTypedComplexElement::OnAfterCreate();
    // The ordinary phase returns only after the base call, which still runs as part of the
    // creation.
    m_phase = kPhaseOrdinary;
}

void CktDataModelProperty::OnBeforeRead(CktXmlNodeReadingContext* context)
{
    CktXmlTypedComplexElement::OnBeforeRead(context);
    // The base method runs before the phase changes here, and in OnAfterRead before it changes
    // back; writing and cloning keep the same order.
    m_phase = kPhaseReading;
}

void CktDataModelProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    CktXmlTypedComplexElement::OnAfterRead(context);
    m_phase = kPhaseOrdinary;
}

void CktDataModelProperty::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    CktXmlTypedComplexElement::OnBeforeWrite(context);
    m_phase = kPhaseWriting;
}

void CktDataModelProperty::OnAfterWrite(CktXmlNodeWritingContext* context)
{
    CktXmlTypedComplexElement::OnAfterWrite(context);
    m_phase = kPhaseOrdinary;
}

void CktDataModelProperty::OnBeforeCloneTo()
{
    CktXmlTypedComplexElement::OnBeforeCloneTo();
    // The two sides of a clone have separate phases: this element is being copied, while the one
    // in OnBeforeCloneFrom is being filled. Each returns to the ordinary phase in its own after
    // callback.
    m_phase = kPhaseCloningSource;
}

void CktDataModelProperty::OnAfterCloneTo(CktXmlSimpleNode* clone)
{
    CktXmlTypedComplexElement::OnAfterCloneTo(clone);
    m_phase = kPhaseOrdinary;
}

void CktDataModelProperty::OnBeforeCloneFrom(CktXmlSimpleNode* source)
{
    CktXmlTypedComplexElement::OnBeforeCloneFrom(source);
    m_phase = kPhaseCloningTarget;
}

void CktDataModelProperty::OnAfterCloneFrom(CktXmlSimpleNode* source)
{
    CktXmlTypedComplexElement::OnAfterCloneFrom(source);
    m_phase = kPhaseOrdinary;
}

void CktDataModelProperty::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    // The object found earlier may not be above this element once it has moved, so the next
    // GetContainingObject must search again.
    m_pContainingObject = nullptr;
    CktXmlTypedComplexElement::OnBeforeDetachedFromAncestor(ancestor);
}

void CktDataModelProperty::OnBeforeDelete()
{
    // Nothing sets the phase back after this; it stays until OnBeforeFree or another callback
    // changes it, and marks are ignored meanwhile.
    m_phase = kPhaseDeleting;
    CktXmlTypedComplexElement::OnBeforeDelete();
}

void CktDataModelProperty::OnBeforeFree()
{
    CktXmlTypedComplexElement::OnBeforeFree();
    m_phase = kPhaseFree;
}

void CktDataModelProperty::OnAfterResurrect()
{
    CktXmlTypedComplexElement::OnAfterResurrect();
    // A resurrected element is not yet in use: it ignores marks until a later callback, such as
    // OnBeforeInitialize, makes the phase ordinary.
    m_phase = kPhaseFree;
}
