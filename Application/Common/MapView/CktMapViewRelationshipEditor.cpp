/*
 * Keeps the state of one running relationship edit or creation. The relationship and both ends are
 * held as ids and looked up again at each request, so an object deleted in the meantime reads as
 * null and no stale pointer is kept. Both ways of starting go through End first, so editing and
 * creating are not set together.
 */
#include "CktMapViewRelationshipEditor.h"

#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktRelationship.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewRelationshipEditor, CObject)

CktMapViewRelationshipEditor::CktMapViewRelationshipEditor(CktDocument* document) : m_pDocument(document) {}

CktMapViewRelationshipEditor::~CktMapViewRelationshipEditor() = default;

void CktMapViewRelationshipEditor::BeginCreating()
{
    End();
    m_creating = true;
}

void CktMapViewRelationshipEditor::BeginEditing(CktRelationship* relationship, uint32_t draggedPart)
{
    // Ending comes before the null test, so a null relationship still cancels whatever ran and
    // leaves the editor idle.
    End();
    if (relationship == nullptr)
        return;
    m_editing = true;
    m_draggedPart = draggedPart;
    m_hasRelationship = true;
    m_relationshipId = relationship->GetObjectId();
}

// The curve points, control offsets and mouse point keep their last values.
void CktMapViewRelationshipEditor::End()
{
    m_editing = m_creating = false;
    m_draggedPart = 0;
    m_hasRelationship = m_hasFirst = m_hasSecond = false;
    m_relationshipId = m_firstId = m_secondId = CktId();
}

CktDataModelObject* CktMapViewRelationshipEditor::Find(bool known, const CktId& id) const
{
    // The flag decides whether an id was set, so a default id is not searched for.
    return known && m_pDocument != nullptr ? m_pDocument->FindDataModelObjectById(id) : nullptr;
}

CktRelationship* CktMapViewRelationshipEditor::GetRelationship() const
{
    return dynamic_cast<CktRelationship*>(Find(m_hasRelationship, m_relationshipId));
}

void CktMapViewRelationshipEditor::SetFirstObject(CktDataModelObject* object)
{
    m_hasFirst = object != nullptr;
    m_firstId = object != nullptr ? object->GetObjectId() : CktId();
}

void CktMapViewRelationshipEditor::SetSecondObject(CktDataModelObject* object)
{
    m_hasSecond = object != nullptr;
    m_secondId = object != nullptr ? object->GetObjectId() : CktId();
}

CktDataModelObject* CktMapViewRelationshipEditor::GetFirstObject() const
{
    return Find(m_hasFirst, m_firstId);
}

CktDataModelObject* CktMapViewRelationshipEditor::GetSecondObject() const
{
    return Find(m_hasSecond, m_secondId);
}
