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
#include "CktFontRange.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktIcon.h"
#include "CktIconsGroupProperty.h"
#include "CktIgnoreSpellingRange.h"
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
#include "CktTopicViewCache.h"
#include "CktUserEntryProperty.h"
#include "CktView.h"
#include "CktViewGroupProperty.h"
#include "CktXmlBase64BinarySimpleElement.h"
#include "CktXmlQNameSimpleElement.h"

#include <CoreFoundation/CFString.h>

#include <cstddef>
#include <cstdint>
#include <memory>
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
    for (const CRuntimeClass* kind : kinds) {
        if (runtimeClass->IsDerivedFrom(kind))
            return true;
    }
    return false;
}

// What the walks over a branch need to know of an element's class.
enum ElementKind : uint8_t {
    kElementPlain = 0,
    // Holds state of its own, is an object other than a topic, or is a text's run or
    // ignore-spelling range (a text that initialising would clean): the branch leaves through a copy.
    kElementRefused = 1 << 0,
    kElementObject = 1 << 1,
    kElementTopic = 1 << 2,
    kElementProperty = 1 << 3,
    kElementValueProperty = 1 << 4,
    kElementTextProperty = 1 << 5,
    kElementViewGroup = 1 << 6,
};

uint8_t ClassifyElement(const CRuntimeClass* runtimeClass)
{
    uint8_t kind = kElementPlain;
    if (HoldsOwnState(runtimeClass) || runtimeClass->IsDerivedFrom(&CktFontRange::classCktFontRange)
        || runtimeClass->IsDerivedFrom(&CktIgnoreSpellingRange::classCktIgnoreSpellingRange))
        kind |= kElementRefused;
    if (runtimeClass->IsDerivedFrom(&CktDataModelObject::classCktDataModelObject)) {
        kind |= kElementObject;
        kind |= runtimeClass->IsDerivedFrom(&CktTopic::classCktTopic) ? kElementTopic : kElementRefused;
        return kind;
    }
    if (!runtimeClass->IsDerivedFrom(&CktDataModelProperty::classCktDataModelProperty))
        return kind;
    static const struct {
        const CRuntimeClass* base;
        uint8_t kind;
    } propertyKinds[] = {
        {&CktDataModelValueProperty::classCktDataModelValueProperty, kElementValueProperty},
        {&CktTextProperty::classCktTextProperty, kElementTextProperty},
        {&CktViewGroupProperty::classCktViewGroupProperty, kElementViewGroup},
    };
    kind |= kElementProperty;
    for (const auto& property : propertyKinds) {
        if (runtimeClass->IsDerivedFrom(property.base))
            kind |= property.kind;
    }
    return kind;
}

// The kinds of the classes met so far, worked out once per class: a branch holds a few classes
// many times over. One table per thread, fetched once per walk.
class ElementKinds {
public:
    static ElementKinds& OfThisThread()
    {
        thread_local ElementKinds kinds;
        return kinds;
    }

    uint8_t Of(const CktXmlElement* element)
    {
        const CRuntimeClass* runtimeClass = element->GetRuntimeClass();
        Slot& slot = m_recent[(reinterpret_cast<uintptr_t>(runtimeClass) >> 4) % kRecentSlots];
        if (slot.runtimeClass == runtimeClass)
            return slot.kind;
        auto found = m_known.find(runtimeClass);
        if (found == m_known.end())
            found = m_known.emplace(runtimeClass, ClassifyElement(runtimeClass)).first;
        slot = Slot{runtimeClass, found->second};
        return found->second;
    }

private:
    struct Slot {
        const CRuntimeClass* runtimeClass = nullptr;
        uint8_t kind = kElementPlain;
    };
    static constexpr size_t kRecentSlots = 16;
    Slot m_recent[kRecentSlots];
    std::unordered_map<const CRuntimeClass*, uint8_t> m_known;
};

// Whether the topic is as a copy of it would be once initialised: its identity and bitsets,
// and nothing linked to it.
bool CanTopicLeaveWhole(CktDataModelObject* topic)
{
    return topic->HasObjectId() && topic->IsDirtyPresent() && topic->IsGenPresent() && topic->GetRelationships() == nullptr
           && topic->GetDriver(0) == nullptr;
}

// Whether the text holds a carriage return or a tab, which initialising cleans.
bool HoldsUncleanUnit(const CString& text)
{
    const int length = text.GetLength();
    for (int index = 0; index < length; ++index) {
        const char16_t unit = text.GetAt(index);
        if (unit == u'\r' || unit == u'\t')
            return true;
    }
    return false;
}

// The same for a property: its dirty bitset as initialising leaves it, no stand-in or style
// default, and a text that initialising would not clean (its runs and ranges are refused as
// elements of the branch).
bool CanPropertyLeaveWhole(CktDataModelProperty* property, uint8_t kind)
{
    if (property->HasDirtyBitset() != property->IsDirtyPresent())
        return false;
    if ((kind & kElementValueProperty) != 0) {
        auto* value = static_cast<CktDataModelValueProperty*>(property);
        if (value->IsReflector() || value->IsDefaultsGroupContained())
            return false;
    }
    if ((kind & kElementTextProperty) == 0)
        return true;
    auto* text = static_cast<CktTextProperty*>(property);
    if (text->GetFont() == nullptr)
        return false;
    return !text->HasOwnNonEmptyText() || !HoldsUncleanUnit(text->m_plainText.GetValue());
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
    ElementKinds& kinds = ElementKinds::OfThisThread();
    return VisitBranch(root, [&kinds](CktXmlElement* element) {
        const uint8_t kind = kinds.Of(element);
        if ((kind & kElementRefused) != 0)
            return false;
        if ((kind & kElementTopic) != 0)
            return CanTopicLeaveWhole(static_cast<CktDataModelObject*>(element));
        if ((kind & kElementProperty) != 0)
            return CanPropertyLeaveWhole(static_cast<CktDataModelProperty*>(element), kind);
        return true;
    });
}

// What a branch that left holds and a copy lacks: the views' cache objects, on its objects and
// in their view groups (a topic's may wait in its view instead), and the topics' stand-ins.
void ResetLeftBranch(CktDataModelObject* root)
{
    ElementKinds& kinds = ElementKinds::OfThisThread();
    VisitBranch(root, [&kinds](CktXmlElement* element) {
        const uint8_t kind = kinds.Of(element);
        if ((kind & kElementObject) != 0) {
            static_cast<CktDataModelObject*>(element)->SetCacheObject(nullptr);
            if ((kind & kElementTopic) != 0)
                static_cast<CktTopic*>(element)->ReleaseStandIns();
        } else if ((kind & kElementViewGroup) != 0) {
            auto* group = static_cast<CktViewGroupProperty*>(element);
            // A view that follows commands keeps a topic's cache for an undo that brings it back.
            auto* cache = dynamic_cast<CktTopicViewCache*>(group->GetViewCacheObject());
            if (cache != nullptr && cache->GetView() != nullptr && cache->GetView()->IsKeepingLeftCaches()) {
                group->ReleaseViewCacheObject();
                cache->GetView()->KeepLeftCache(std::unique_ptr<CktTopicViewCache>(cache));
            } else {
                group->SetViewCacheObject(nullptr);
            }
        }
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
    if (CktRemoveIntoRollback(object, &ResetLeftBranch))
        return;
    // Not in the undo record after all: no undo brings these topics back.
    const uint32_t views = m_pDocument != nullptr ? m_pDocument->GetViewsArraySize() : 0;
    for (uint32_t index = 0; index < views; ++index)
        if (CktView* view = m_pDocument->GetView(index))
            view->DropLeftCaches();
    object->Delete();
}
