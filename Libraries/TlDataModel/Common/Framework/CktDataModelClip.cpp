/*
 * Holds document objects taken out of their place, each wrapped in a clip object that also records
 * the parent, the containing property and, where there is one, the index in it. The add methods
 * wrap an object through MakeClipObject, and RemoveHeadObject unwraps it again. The getters go by
 * list position, and the head getters are the same calls made with the head position. Sort brings
 * indexed objects into the order of parent and index, so that siblings stand together with the
 * lower index first.
 */
#include "CktDataModelClip.h"

#include "CktDataModelClipObject.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktId.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelClip, ThoughtLoomCoreNamespaceUri, ClipTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktDataModelClip, ThoughtLoomCoreNamespaceUri, ClipElementName)

BEGIN_XML_DIRECT_NODES(CktDataModelClip)
    XML_DIRECT_NODE(m_clipObjects, ThoughtLoomCoreNamespaceUri, ClipObjectElementName)
END_XML_DIRECT_NODES()

namespace {

// The order of two indexed clip objects: the ids of their parents as unsigned bytes, then the
// indexes. A missing parent reference counts as the null id.
int CktClipCompare(const CktDataModelClipObject* first, const CktDataModelClipObject* second)
{
    // A shared null id with static lifetime, so the references below can bind to it when a parent
    // is missing.
    static const CktId noParent;
    const CktDataModelObjectReference* firstParent = first->GetParentObjectReference();
    const CktDataModelObjectReference* secondParent = second->GetParentObjectReference();
    const CktId& firstId = firstParent != nullptr ? firstParent->GetObjectIdRef() : noParent;
    const CktId& secondId = secondParent != nullptr ? secondParent->GetObjectIdRef() : noParent;
    if (const int byParent = firstId.Compare(secondId); byParent != 0)
        return byParent;
    const uint32_t firstIndex = first->GetIndexInProperty();
    const uint32_t secondIndex = second->GetIndexInProperty();
    // Compared rather than subtracted, because the indexes are unsigned: 1 - 2 would wrap to
    // 4294967295 instead of giving a negative result.
    return firstIndex < secondIndex ? -1 : firstIndex > secondIndex ? 1 : 0;
}

}  // namespace

CktDataModelClip::CktDataModelClip() = default;

CktDataModelClip::~CktDataModelClip() = default;

CktDataModelClipObject* CktDataModelClip::MakeClipObject(CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                                                         CktDataModelPropertyReference* propertyReference, uint32_t index)
{
    // The host's context is preferred for the new clip object; the clip's own serves when there is
    // no host or the host has none.
    CktDataModelHost* host = GetHost();
    CktXmlContext* context = host != nullptr && host->GetContext() != nullptr ? host->GetContext() : GetContext();
    return CktDataModelClipObject::New(context, object, parentReference, propertyReference, index);
}

void CktDataModelClip::AddObjectHead(CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                                     CktDataModelPropertyReference* propertyReference, uint32_t index)
{
    m_clipObjects.AddHeadTypedElement(MakeClipObject(object, parentReference, propertyReference, index));
}

void CktDataModelClip::AddObjectTail(CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                                     CktDataModelPropertyReference* propertyReference, uint32_t index)
{
    m_clipObjects.AddTailTypedElement(MakeClipObject(object, parentReference, propertyReference, index));
}

void CktDataModelClip::InsertObjectBefore(POSITION position, CktDataModelObject* object, CktDataModelObjectReference* parentReference,
                                          CktDataModelPropertyReference* propertyReference, uint32_t index)
{
    m_clipObjects.InsertTypedElementBefore(position, MakeClipObject(object, parentReference, propertyReference, index));
}

CktDataModelObject* CktDataModelClip::RemoveHeadObject()
{
    CktDataModelClipObject* clipObject = m_clipObjects.RemoveHeadTypedElement();
    // An empty clip gives null here, unlike the head getters, which need an element.
    if (clipObject == nullptr)
        return nullptr;
    // The object is taken out of its wrapper before the wrapper is deleted, so the caller receives
    // a live object that no longer belongs to the clip.
    CktDataModelObject* object = clipObject->RemoveDataModelObject();
    clipObject->Delete();
    return object;
}

POSITION CktDataModelClip::GetHeadObjectPosition() const
{
    return m_clipObjects.GetHeadPosition();
}

CktDataModelObject* CktDataModelClip::GetNextObject(POSITION& position) const
{
    // The position must not be null. It is moved on to the next clip object, and becomes null
    // after the last one.
    return m_clipObjects.GetNextTypedElement(position)->GetDataModelObject();
}

CktDataModelClipObject* CktDataModelClip::GetClipObjectAt(POSITION position) const
{
    return m_clipObjects.GetTypedElementAt(position);
}

CktDataModelObject* CktDataModelClip::GetObjectAt(POSITION position) const
{
    // The position must name an element of this clip, as the clip object found there is used
    // without a null test; the same holds for the other getters by position.
    return GetClipObjectAt(position)->GetDataModelObject();
}

CktDataModelObjectReference* CktDataModelClip::GetParentObjectReferenceAt(POSITION position) const
{
    return GetClipObjectAt(position)->GetParentObjectReference();
}

CktDataModelPropertyReference* CktDataModelClip::GetContainingPropertyReferenceAt(POSITION position) const
{
    return GetClipObjectAt(position)->GetContainingPropertyReference();
}

bool CktDataModelClip::HasIndexInContainingPropertyAt(POSITION position) const
{
    // To be asked before the index is used, since a clip object may carry none; Sort does the
    // same.
    return GetClipObjectAt(position)->HasIndexInProperty();
}

uint32_t CktDataModelClip::GetIndexInContainingPropertyAt(POSITION position) const
{
    return GetClipObjectAt(position)->GetIndexInProperty();
}

CktDataModelObject* CktDataModelClip::GetHeadObject() const
{
    // The clip must not be empty, because the head position is then null and names no clip object.
    // This applies to all the head getters below.
    return GetObjectAt(GetHeadObjectPosition());
}

CktDataModelObjectReference* CktDataModelClip::GetHeadParentObjectReference() const
{
    return GetParentObjectReferenceAt(GetHeadObjectPosition());
}

CktDataModelPropertyReference* CktDataModelClip::GetHeadContainingPropertyReference() const
{
    return GetContainingPropertyReferenceAt(GetHeadObjectPosition());
}

bool CktDataModelClip::HasHeadIndexInContainingProperty() const
{
    return HasIndexInContainingPropertyAt(GetHeadObjectPosition());
}

uint32_t CktDataModelClip::GetHeadIndexInContainingProperty() const
{
    return GetIndexInContainingPropertyAt(GetHeadObjectPosition());
}

bool CktDataModelClip::IsEmpty() const
{
    return m_clipObjects.IsEmpty();
}

uint32_t CktDataModelClip::GetCount() const
{
    return m_clipObjects.GetCount();
}

// Only objects with an index are moved, and only among the slots that such objects occupy. For one
// parent, the indexes 3, none, 1 become 1, none, 3. Objects that compare equal may change their
// order, as a swap can carry one past another.
void CktDataModelClip::Sort()
{
    // A selection sort in place. After a swap the two positions are exchanged as well, so that
    // each keeps naming its slot of the list.
    for (POSITION i = m_clipObjects.GetHeadPosition(); i != nullptr;) {
        for (POSITION j = i; j != nullptr;) {
            // Both are read again at each step, since a swap puts another object into slot i.
            CktDataModelClipObject* atI = m_clipObjects.GetTypedElementAt(i);
            CktDataModelClipObject* atJ = m_clipObjects.GetTypedElementAt(j);
            if (j != i && atI->HasIndexInProperty() && atJ->HasIndexInProperty() && CktClipCompare(atI, atJ) > 0) {
                m_clipObjects.SwapElements(i, j);
                // Positions travel with their elements. For indexes 3 and 1, i names the 3 in the
                // second slot after the swap; the exchange puts i back on the first slot and j on
                // the second. Without it, j would step on from the first slot and i would no
                // longer mark the slot being filled.
                POSITION swapped = i;
                i = j;
                j = swapped;
            }
            m_clipObjects.GetNextTypedElement(j);
        }
        m_clipObjects.GetNextTypedElement(i);
    }
}

void CktDataModelClip::Verify(EktDataModelVerification kind)
{
    for (POSITION pos = m_clipObjects.GetHeadPosition(); pos != nullptr;)
        m_clipObjects.GetNextTypedElement(pos)->Verify(kind);
}

CktDataModelHost* CktDataModelClip::GetHost() const
{
    // Looked up through the context at each call and not kept; MakeClipObject allows for a null
    // result.
    return CktDataModelHost::FromContext(GetContext());
}
