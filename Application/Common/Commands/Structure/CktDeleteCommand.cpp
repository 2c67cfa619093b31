#include "CktDeleteCommand.h"

#include "CktBoundary.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDeleteCommand, CktObjectCollectionCommand)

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
    if (object != nullptr)
        object->Delete();
}
