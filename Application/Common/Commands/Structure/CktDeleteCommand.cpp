#include "CktDeleteCommand.h"

#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktBoundary.h"
#include "CktCellDataFormatRange.h"
#include "CktCellValue.h"
#include "CktChartAxesOptionsProperty.h"
#include "CktChartSeriesShapesOptionsProperty.h"
#include "CktComment.h"
#include "CktConnectionStyleProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelHost.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectKeeping.h"
#include "CktDataModelProperty.h"
#include "CktDataModelPropertyReference.h"
#include "CktDataModelValueProperty.h"
#include "CktDataModelXhtmlDataProperty.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktIcon.h"
#include "CktIconsGroupProperty.h"
#include "CktPrintingOptionsProperty.h"
#include "CktRelationship.h"
#include "CktRow.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTextLabel.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktUserEntryProperty.h"
#include "CktViewGroupProperty.h"
#include "CktXmlBase64BinarySimpleElement.h"
#include "CktXmlQNameSimpleElement.h"

#include <CoreFoundation/CFString.h>

#include <unordered_map>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDeleteCommand, CktObjectCollectionCommand)

namespace {

// Whether an element of the class keeps state of its own past a deletion or a copy (its delete,
// initialise or copy hooks), so that a branch holding one leaves through a copy.
bool HoldsOwnState(const CRuntimeClass* runtimeClass)
{
    static const CRuntimeClass* const kinds[] = {
        &CktAttributeBoxBusinessDataProperty::classCktAttributeBoxBusinessDataProperty,
        &CktCellDataFormatRange::classCktCellDataFormatRange,
        &CktCellValue::classCktCellValue,
        &CktChartAxesOptionsProperty::classCktChartAxesOptionsProperty,
        &CktChartSeriesShapesOptionsProperty::classCktChartSeriesShapesOptionsProperty,
        &CktComment::classCktComment,
        &CktConnectionStyleProperty::classCktConnectionStyleProperty,
        &CktDataModelBinaryDataProperty::classCktDataModelBinaryDataProperty,
        &CktDataModelPropertyReference::classCktDataModelPropertyReference,
        &CktDataModelXhtmlDataProperty::classCktDataModelXhtmlDataProperty,
        &CktGeneralChartOptionsProperty::classCktGeneralChartOptionsProperty,
        &CktIcon::classCktIcon,
        &CktIconsGroupProperty::classCktIconsGroupProperty,
        &CktPrintingOptionsProperty::classCktPrintingOptionsProperty,
        &CktRow::classCktRow,
        &CktSelectionProperty::classCktSelectionProperty,
        &CktTableBusinessDataProperty::classCktTableBusinessDataProperty,
        &CktTextLabel::classCktTextLabel,
        &CktUserEntryProperty::classCktUserEntryProperty,
        &CktXmlBase64BinarySimpleElement::classCktXmlBase64BinarySimpleElement,
        &CktXmlQNameSimpleElement::classCktXmlQNameSimpleElement,
    };
    thread_local std::unordered_map<const CRuntimeClass*, bool> known;
    const auto found = known.find(runtimeClass);
    if (found != known.end())
        return found->second;
    bool holds = false;
    for (const CRuntimeClass* kind : kinds)
        holds = holds || runtimeClass->IsDerivedFrom(kind);
    known.emplace(runtimeClass, holds);
    return holds;
}

// Whether the object is as a copy of it would be once initialised: a topic with its identity
// and bitsets, and nothing linked to it.
bool CanObjectLeaveWhole(CktDataModelObject* object)
{
    return object->IsKindOf(&CktTopic::classCktTopic) && object->HasObjectId() && object->IsDirtyPresent()
           && object->IsGenPresent() && object->GetRelationships() == nullptr && object->GetDriver(0) == nullptr;
}

// The same for a property: its dirty bitset as initialising leaves it, no stand-in or style
// default, and a text that initialising would not clean (no runs or ranges to check).
bool CanPropertyLeaveWhole(CktDataModelProperty* property)
{
    if (property->HasDirtyBitset() != property->IsDirtyPresent())
        return false;
    if (property->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty)) {
        auto* value = static_cast<CktDataModelValueProperty*>(property);
        if (value->IsReflector() || value->IsDefaultsGroupContained())
            return false;
    }
    if (!property->IsKindOf(&CktTextProperty::classCktTextProperty))
        return true;
    auto* text = static_cast<CktTextProperty*>(property);
    if (text->GetFont() == nullptr || !text->GetKeptFontRanges().empty() || !text->GetIgnoreSpellingRanges().empty())
        return false;
    if (!text->HasOwnNonEmptyText())
        return true;
    const CString& plain = text->m_plainText.GetValue();
    return !CktTextProperty::HasCarriageReturns(plain) && !CktTextProperty::HasTabulations(plain);
}

// Visits the branch's elements, each before its children, while the visit returns true; whether
// the walk reached the end.
template <class Visit>
bool VisitBranch(CktXmlElement* root, Visit visit)
{
    std::vector<CktXmlElement*> pending{root};
    while (!pending.empty()) {
        CktXmlElement* element = pending.back();
        pending.pop_back();
        if (!visit(element))
            return false;
        for (POSITION position = element->GetFirstChildPosition(); position != nullptr;) {
            CktXmlNode* node = element->GetNextChild(position);
            if (node->IsElement())
                pending.push_back(static_cast<CktXmlElement*>(node));
        }
    }
    return true;
}

// Whether the branch can go to the undo record whole, as a copy of it would: topics only, no
// relationship ends, no drivers, no stand-ins, no style defaults and no element of a class with
// state of its own.
bool CanLeaveWhole(CktDataModelObject* root)
{
    CktDataModelHost* host = root->GetHost();
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled() || root->GetParentElement() == nullptr)
        return false;
    return VisitBranch(root, [](CktXmlElement* element) {
        if (HoldsOwnState(element->GetRuntimeClass()))
            return false;
        if (element->IsKindOf(&CktDataModelObject::classCktDataModelObject))
            return CanObjectLeaveWhole(static_cast<CktDataModelObject*>(element));
        if (element->IsKindOf(&CktDataModelProperty::classCktDataModelProperty))
            return CanPropertyLeaveWhole(static_cast<CktDataModelProperty*>(element));
        return true;
    });
}

// What a branch that left holds and a copy lacks: the views' cache objects, on its objects and
// in their view groups, and the topics' stand-ins.
void ResetLeftBranch(CktDataModelObject* root)
{
    VisitBranch(root, [](CktXmlElement* element) {
        if (element->IsKindOf(&CktDataModelObject::classCktDataModelObject)) {
            static_cast<CktDataModelObject*>(element)->SetCacheObject(nullptr);
            if (element->IsKindOf(&CktTopic::classCktTopic))
                static_cast<CktTopic*>(element)->ReleaseStandIns();
        } else if (element->IsKindOf(&CktViewGroupProperty::classCktViewGroupProperty))
            static_cast<CktViewGroupProperty*>(element)->SetViewCacheObject(nullptr);
        return true;
    });
}

}  // namespace

CktDeleteCommand::CktDeleteCommand(CktDocument* document, bool selectNeighbour)
    : CktObjectCollectionCommand(document, true, true, false), CktObjectModelCommand(this)
{
    Initialize(selectNeighbour);
}

CktDeleteCommand::CktDeleteCommand(CktDocument* document, CktDataModelObject* object, bool selectNeighbour)
    : CktObjectCollectionCommand(document, object, true, true, false), CktObjectModelCommand(this)
{
    Initialize(selectNeighbour);
}

CktDeleteCommand::CktDeleteCommand(CktDocument* document, CktDataModelObjectCollection* collection, bool selectNeighbour)
    : CktObjectCollectionCommand(document, collection, true, true, false), CktObjectModelCommand(this)
{
    Initialize(selectNeighbour);
}

CktDeleteCommand::~CktDeleteCommand() = default;

void CktDeleteCommand::Initialize(bool selectNeighbour)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DELETE"));
    m_editRestrictionMask = CktEditRestrictionsCommand::kNoDelete;
    m_secondFlag = selectNeighbour;
}

bool CktDeleteCommand::Survives(CktDataModelObject* object, const CoverSet& collection)
{
    if (object == nullptr)
        return false;
    // Only topics, relationships and boundaries take a selection.
    if (!object->IsKindOf(&CktTopic::classCktTopic) && !object->IsKindOf(&CktRelationship::classCktRelationship)
        && !object->IsKindOf(&CktBoundary::classCktBoundary))
        return false;
    for (CktDataModelObject* walk = object; walk != nullptr; walk = walk->GetParentDataModelObject()) {
        if (IsDeleted(walk, collection))
            return false;
    }
    if (object->IsKindOf(&CktRelationship::classCktRelationship)) {
        auto* relationship = static_cast<CktRelationship*>(object);
        return Survives(relationship->GetConnectionObject(0), collection) && Survives(relationship->GetConnectionObject(1), collection);
    }
    return true;
}

bool CktDeleteCommand::IsDeleted(CktDataModelObject* object, const CoverSet& collection)
{
    // A restricted or root object of the collection stays, and so does what lies below it (the
    // root is always left out of a deletion).
    return collection.objects.count(object) != 0 && object != collection.root && !IsEditRestricted(object);
}

CktDataModelObject* CktDeleteCommand::FindNeighbour()
{
    CktDataModelObject* primary = m_pCollection->IsEmpty() ? nullptr : m_pCollection->GetTail();
    if (primary == nullptr)
        return nullptr;
    const CoverSet collection = MakeCoverSet(m_pCollection);
    // The neighbours of what goes: the top of the deleted branch that holds the primary object.
    for (CktDataModelObject* parent = primary->GetParentDataModelObject(); parent != nullptr;
         parent = parent->GetParentDataModelObject()) {
        if (IsDeleted(parent, collection))
            primary = parent;
    }
    if (primary->IsKindOf(&CktRelationship::classCktRelationship)) {
        auto* relationship = static_cast<CktRelationship*>(primary);
        for (int end = 0; end < 2; ++end) {
            if (Survives(relationship->GetConnectionObject(end), collection))
                return relationship->GetConnectionObject(end);
        }
        return nullptr;
    }
    if (primary->IsKindOf(&CktTopic::classCktTopic)) {
        auto* topic = static_cast<CktTopic*>(primary);
        for (CktTopic* sibling = topic->GetNextSibling(); sibling != nullptr; sibling = sibling->GetNextSibling()) {
            if (Survives(sibling, collection))
                return sibling;
        }
        for (CktTopic* sibling = topic->GetPreviousSibling(); sibling != nullptr; sibling = sibling->GetPreviousSibling()) {
            if (Survives(sibling, collection))
                return sibling;
        }
    }
    for (CktDataModelObject* walk = primary->GetParentDataModelObject(); walk != nullptr;
         walk = walk->GetParentDataModelObject()) {
        if (Survives(walk, collection))
            return walk;
    }
    return nullptr;
}

void CktDeleteCommand::Execute()
{
    CktId neighbour;
    if (m_secondFlag) {
        if (CktDataModelObject* found = FindNeighbour(); found != nullptr && found->HasObjectId())
            neighbour = found->GetObjectId();
    }
    CktObjectCollectionCommand::Execute();
    if (!m_secondFlag || neighbour.IsNull() || m_pDocument == nullptr)
        return;
    CktDataModelObject* survivor = m_pDocument->FindDataModelObjectById(neighbour);
    if (survivor == nullptr)
        return;
    CktSelectionCommand selection(m_pDocument);
    if (selection.IsSelected(survivor))
        return;
    selection.AddToSelection(survivor);
    CktCommand::ProcessInDocument(&selection);
}

void CktDeleteCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr)
        return;
    if (!CanLeaveWhole(object)) {
        object->Delete();
        return;
    }
    // A plain branch goes to the undo record itself instead of a copy of it; what a topic's
    // deletion tells before it leaves is told as well.
    CktTopicAncestryScope::NoteChange();
    if (!CktRemoveIntoRollback(object, &ResetLeftBranch))
        object->Delete();
}
