/*
 * Keeps a selection in two forms that have to agree: the reference list, which is what gets
 * written, and an in-memory range built from that list on first use. Queries go to the range
 * through GetRange. The methods that add or remove objects update both forms first and then tell
 * the host, if there is one, together with the view index. SetFrom is built from these same
 * operations, and ObjectRemoved ends in the ordinary removal.
 */
#include "CktSelectionProperty.h"

#include "CktAssert.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktViewGroupProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <memory>
#include <vector>

IMPLEMENT_XML_COMPLEX_CLASS(CktSelectionProperty, ThoughtLoomApplicationNamespaceUri, SelectionTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktSelectionProperty, ThoughtLoomApplicationNamespaceUri, SelectionElementName)

BEGIN_XML_DIRECT_NODES(CktSelectionProperty)
    XML_DIRECT_NODE(m_objectReferences, ThoughtLoomApplicationNamespaceUri, ObjectReferenceElementName)
END_XML_DIRECT_NODES()

CktSelectionProperty::CktSelectionProperty() = default;

CktSelectionProperty::~CktSelectionProperty()
{
    delete m_pRange;
}

// The index is stored only once a view group parent is found. Until then the value stays unknown
// and each call looks at the parent again, so asking too early does not fix a wrong answer.
uint32_t CktSelectionProperty::GetViewIndex()
{
    if (m_viewIndex == UnknownViewIndex) {
        CktXmlElement* parent = GetParentElement();
        if (parent != nullptr && parent->IsKindOf(&CktViewGroupProperty::classCktViewGroupProperty))
            m_viewIndex = static_cast<CktViewGroupProperty*>(parent)->GetArrayIndex();
    }
    return m_viewIndex;
}

// The selection owns the range. References whose object cannot be resolved are left out of it but
// stay in the list, so the range can hold fewer objects than there are references.
CktDataModelRange* CktSelectionProperty::GetRange()
{
    if (m_pRange == nullptr) {
        m_pRange = new CktDataModelRange(GetHost());
        for (POSITION pos = m_objectReferences.GetHeadPosition(); pos != nullptr;) {
            if (CktDataModelObject* object = m_objectReferences.GetNextTypedElement(pos)->ResolveObject())
                m_pRange->AddDataModelObject(object);
        }
    }
    return m_pRange;
}

// Like the other queries below, this may build the range on its first call, so even a read can
// allocate and resolve references.
CktDataModelObject* CktSelectionProperty::GetPrimaryDataModelObject()
{
    return GetRange()->GetPrimaryDataModelObject();
}

CktDataModelObject* CktSelectionProperty::GetPrimaryDataModelObjectOfType(const CktXmlSchemaTypeMap* type)
{
    return GetRange()->GetPrimaryDataModelObjectOfType(type);
}

CktDataModelObjectCollection* CktSelectionProperty::CreateDataModelObjectCollection()
{
    return GetRange()->CreateDataModelObjectCollection();
}

uint32_t CktSelectionProperty::GetDataModelObjectCount()
{
    return GetRange()->GetDataModelObjectCount();
}

CktDataModelObject* CktSelectionProperty::GetDataModelObjectAt(uint32_t index)
{
    return GetRange()->GetDataModelObjectAt(index);
}

bool CktSelectionProperty::HasDataModelObject(CktDataModelObject* object)
{
    return GetRange()->HasDataModelObject(object);
}

// Only the reference list changes here; the caller has to update the range and tell the host.
void CktSelectionProperty::AppendReference(CktDataModelObject* object)
{
    m_objectReferences.AddTailTypedElement(CktDataModelObjectReference::New(object));
}

void CktSelectionProperty::AddDataModelObject(CktDataModelObject* object)
{
    TL_ASSERT(object != nullptr);
    // The range comes before the reference. In the other order, a range made at this moment would
    // already pick up the object from its new reference and then be given it a second time.
    GetRange()->AddDataModelObject(object);
    AppendReference(object);
    if (CktDataModelHost* host = GetHost())
        host->SelectedObject(this, object, GetViewIndex());
}

// The range is again updated before the references, for the same reason as with a single object.
// The host gets one call for the whole collection, which must not be null.
void CktSelectionProperty::AddDataModelObjects(CktDataModelObjectCollection* objects)
{
    GetRange()->AddDataModelObjects(objects);
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;)
        AppendReference(objects->GetNext(pos));
    if (CktDataModelHost* host = GetHost())
        host->SelectedObjects(this, objects, GetViewIndex());
}

void CktSelectionProperty::RemoveDataModelObject(CktDataModelObject* object)
{
    for (POSITION pos = m_objectReferences.GetHeadPosition(); pos != nullptr;) {
        CktDataModelObjectReference* reference = m_objectReferences.GetNextTypedElement(pos);
        // References are matched by id, so the object must still have its id when it is removed.
        // The loop stops at the first match; a further reference to the same object stays.
        if (reference->HasObjectIdRef() && reference->GetObjectIdRef() == object->GetObjectId()) {
            reference->Delete();
            break;
        }
    }
    GetRange()->RemoveDataModelObject(object);
    if (CktDataModelHost* host = GetHost())
        host->UnselectedObject(this, object, GetViewIndex());
}

void CktSelectionProperty::RemoveAllDataModelObjects()
{
    while (CktDataModelObjectReference* reference = m_objectReferences.GetTypedElementsHead())
        reference->Delete();
    // The objects are collected before the range is emptied, because the host is told which ones
    // went. The collection belongs to this method and is released after that call.
    std::unique_ptr<CktDataModelObjectCollection> removed(GetRange()->CreateDataModelObjectCollection());
    m_pRange->RemoveAllDataModelObjects();
    TL_ASSERT(m_objectReferences.GetTypedElementsHead() == nullptr);
    if (CktDataModelHost* host = GetHost())
        host->UnselectedObjects(this, removed.get(), GetViewIndex());
}

// With A, B and C selected, setting B drops A and C, reports those two as unselected and keeps the
// existing reference to B without a selected call. Setting D drops all three, then adds D and
// reports it as selected.
void CktSelectionProperty::SetDataModelObject(CktDataModelObject* object)
{
    CktDataModelRange* range = GetRange();
    CktDataModelHost* host = GetHost();
    std::unique_ptr<CktDataModelObjectCollection> unselected(new CktDataModelObjectCollection());
    std::vector<CktDataModelObjectReference*> dropped;
    bool alreadySelected = false;
    for (POSITION pos = m_objectReferences.GetHeadPosition(); pos != nullptr;) {
        CktDataModelObjectReference* reference = m_objectReferences.GetNextTypedElement(pos);
        if (reference->HasObjectIdRef() && reference->GetObjectIdRef() == object->GetObjectId()) {
            alreadySelected = true;
            continue;
        }
        CktDataModelObject* other = host != nullptr && reference->HasObjectIdRef()
                                        ? host->FindDataModelObjectById(reference->GetObjectIdRef())
                                        : nullptr;
        if (other != nullptr) {
            range->RemoveDataModelObject(other);
            unselected->AddTail(other);
        }
        // References are deleted after the walk, so the list does not change under the position.
        // One whose object the host does not find is dropped as well, but is not reported as
        // unselected.
        dropped.push_back(reference);
    }
    for (CktDataModelObjectReference* reference : dropped)
        reference->Delete();
    if (host != nullptr)
        host->UnselectedObjects(this, unselected.get(), GetViewIndex());
    if (alreadySelected)
        return;
    range->AddDataModelObject(object);
    AppendReference(object);
    if (host != nullptr)
        host->SelectedObject(this, object, GetViewIndex());
}

bool CktSelectionProperty::IsSetFromNeeded(CktSelectionProperty* other)
{
    std::unique_ptr<CktDataModelObjectCollection> theirs(other->CreateDataModelObjectCollection());
    if (theirs->IsEmpty())
        return false;
    std::unique_ptr<CktDataModelObjectCollection> ours(CreateDataModelObjectCollection());
    if (ours->IsEmpty())
        return true;
    for (POSITION theirPos = theirs->GetHeadPosition(); theirPos != nullptr;) {
        const CktId& theirId = theirs->GetNext(theirPos)->GetObjectId();
        for (POSITION ourPos = ours->GetHeadPosition(); ourPos != nullptr;) {
            if (!(ours->GetNext(ourPos)->GetObjectId() == theirId))
                return true;
        }
    }
    return false;
}

void CktSelectionProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The runtime classes must be identical, which makes the cast below valid. Giving a selection
    // to itself is refused, since the removal below would empty the source before it is read.
    if (other == nullptr || other == this || other->GetRuntimeClass() != GetRuntimeClass())
        return;
    auto* source = static_cast<CktSelectionProperty*>(other);
    // An empty source ends here, so it does not clear the current selection.
    if (!IsSetFromNeeded(source))
        return;
    RemoveAllDataModelObjects();
    CktDataModelHost* host = GetHost();
    std::unique_ptr<CktDataModelObjectCollection> objects(new CktDataModelObjectCollection());
    for (POSITION pos = source->m_objectReferences.GetHeadPosition(); pos != nullptr;) {
        CktDataModelObjectReference* reference = source->m_objectReferences.GetNextTypedElement(pos);
        // Ids are looked up through this selection's own host, not the source's; those it does not
        // find are skipped. AddHead turns source references A, B, C into C, B, A, and they are
        // appended in that order.
        CktDataModelObject* object = host != nullptr && reference->HasObjectIdRef()
                                         ? host->FindDataModelObjectById(reference->GetObjectIdRef())
                                         : nullptr;
        if (object != nullptr)
            objects->AddHead(object);
    }
    AddDataModelObjects(objects.get());
    m_viewIndex = source->m_viewIndex;
}

void CktSelectionProperty::ObjectRemoved(CktDataModelObject* object)
{
    // The test is needed because RemoveDataModelObject tells the host of an unselection even when
    // no reference matched.
    if (HasDataModelObject(object))
        RemoveDataModelObject(object);
}

void CktSelectionProperty::ValuePropertyModified(CktDataModelValueProperty* property)
{
    if (property == nullptr)
        return;
    // A property without a containing object is ignored, and the range is marked changed only when
    // that object is selected.
    CktDataModelObject* object = property->GetContainingObject();
    if (object != nullptr && HasDataModelObject(object))
        GetRange()->SetRangeChanged();
}

void CktSelectionProperty::OnBeforeDelete()
{
    CktDataModelValueProperty::OnBeforeDelete();
    // Clearing the pointer keeps the destructor from deleting the range twice. Range and view
    // index are both worked out afresh if they are asked for again.
    delete m_pRange;
    m_pRange = nullptr;
    m_viewIndex = UnknownViewIndex;
}
