/*
 * Builds and holds a reusable piece of a map: one branch under a topic holder, plus the
 * relationships and the document settings. The factory clones each piece out of the map and hands
 * the clones to the part, which owns them from then on. The getters, setters and detachers of the
 * children go through the CktDocumentChildren helpers, so a child may be absent until a getter
 * first asks for it.
 */
#include "CktMapPart.h"

#include "CktDocumentChildren.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktRelationshipsProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMapPart, ThoughtLoomApplicationNamespaceUri, MapPartTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMapPart, ThoughtLoomApplicationNamespaceUri, MapPartElementName)

BEGIN_XML_DIRECT_NODES(CktMapPart)
    XML_DIRECT_NODE(m_topic, ThoughtLoomApplicationNamespaceUri, OneTopicElementName)
    XML_DIRECT_NODE(m_relationships, ThoughtLoomApplicationNamespaceUri, RelationshipsElementName)
    XML_DIRECT_NODE(m_documentGroup, ThoughtLoomApplicationNamespaceUri, DocumentGroupElementName)
END_XML_DIRECT_NODES()

CktMapPart::CktMapPart() = default;

CktMapPart::~CktMapPart() = default;

CktMapPart* CktMapPart::New(CktXmlContext* context, CktMap* map)
{
    CktMapPart* part = New(context);
    CktTopicProperty* holder = map->GetTopicProperty();
    if (holder != nullptr) {
        CktTopic* central = holder->GetTopic();
        CktTopic* branch = central->GetFirstSubTopic();
        // A central topic without subtopics is copied itself; with subtopics A and B, only A and
        // what lies below it is taken.
        if (branch == nullptr)
            branch = central;
        // The clone is attached because the branch itself stays in the map's tree.
        // GetTopicProperty makes the part's holder on this first request.
        part->GetTopicProperty()->AttachDataModelObject(static_cast<CktDataModelObject*>(branch->Clone()));
    }
    // The setters take ownership, so each gets a clone; the map's own child would end up with two
    // owners.
    part->SetDocumentGroupProperty(static_cast<CktDocumentGroupProperty*>(map->GetDocumentGroupProperty()->Clone()));
    part->SetRelationshipsProperty(static_cast<CktRelationshipsProperty*>(map->GetRelationshipsProperty()->Clone()));
    return part;
}

CktTopicProperty* CktMapPart::GetTopicProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_topic);
}

CktRelationshipsProperty* CktMapPart::GetRelationshipsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_relationships);
}

CktDocumentGroupProperty* CktMapPart::GetDocumentGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_documentGroup);
}

void CktMapPart::SetRelationshipsProperty(CktRelationshipsProperty* relationships)
{
    CktDocumentChildren::Replace(m_relationships, relationships);
}

void CktMapPart::SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup)
{
    CktDocumentChildren::Replace(m_documentGroup, documentGroup);
}

CktRelationshipsProperty* CktMapPart::DetachRelationshipsProperty()
{
    return CktDocumentChildren::Detach(this, m_relationships);
}

CktDocumentGroupProperty* CktMapPart::DetachDocumentGroupProperty()
{
    return CktDocumentChildren::Detach(this, m_documentGroup);
}

CktDataModelObject* CktMapPart::DetachTopic()
{
    // Going through the getter makes an absent holder first, so the result needs no null check.
    return GetTopicProperty()->DetachDataModelObject();
}

bool CktMapPart::IsSelectable()
{
    return false;
}

// The create flag is ignored: a caller gets null even when it asks for a group to be made.
CktDataModelProperty* CktMapPart::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktMapPart::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktMapPart::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
