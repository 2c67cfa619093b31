/*
 * Keeps the edited topic by object id instead of by pointer and looks it up in the document on
 * each request, so no topic pointer is held between calls.
 */
#include "CktMapViewImageEditor.h"

#include "CktDocument.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewImageEditor, CObject)

CktMapViewImageEditor::CktMapViewImageEditor(CktDocument* document) : m_pDocument(document)
{
}

CktMapViewImageEditor::~CktMapViewImageEditor() = default;

void CktMapViewImageEditor::SetTopic(CktTopic* topic)
{
    m_active = topic != nullptr;
    m_topicId = topic != nullptr ? topic->GetObjectId() : CktId();
}

CktTopic* CktMapViewImageEditor::GetTopic() const
{
    if (!m_active || m_pDocument == nullptr)
        return nullptr;
    return dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(m_topicId));
}
