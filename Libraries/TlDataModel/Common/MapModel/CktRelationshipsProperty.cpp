#include "CktRelationshipsProperty.h"

#include "CktDataModelObject.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRelationshipsProperty, ThoughtLoomApplicationNamespaceUri, RelationshipsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktRelationshipsProperty, ThoughtLoomApplicationNamespaceUri, RelationshipsElementName)

CktRelationshipsProperty::CktRelationshipsProperty() = default;

CktRelationshipsProperty::~CktRelationshipsProperty() = default;

void CktRelationshipsProperty::ConnectOrRemoveUnconnectedRelationships() {}

void CktRelationshipsProperty::ReplaceRelationshipsConnectionObjectReferences(const CktIdMap&) {}

bool CktRelationshipsProperty::TryToInsertBefore(uint32_t, CktDataModelObject*)
{
    return false;
}

bool CktRelationshipsProperty::TryToInsertAfter(uint32_t, CktDataModelObject*)
{
    return false;
}

bool CktRelationshipsProperty::TryToAddHead(CktDataModelObject*)
{
    return false;
}

bool CktRelationshipsProperty::TryToAddTail(CktDataModelObject*)
{
    return false;
}

template <class Operation>
void CktRelationshipsProperty::ForEachRelationship(Operation operation)
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (node->IsKindOf(&CktDataModelObject::classCktDataModelObject))
            operation(static_cast<CktDataModelObject*>(node));
    }
}

void CktRelationshipsProperty::AncestorObjectModified(CktDataModelValueProperty* property)
{
    ForEachRelationship([property](CktDataModelObject* relationship) { relationship->AncestorObjectModified(property); });
}

void CktRelationshipsProperty::AncestorObjectEntered()
{
    ForEachRelationship([](CktDataModelObject* relationship) { relationship->AncestorObjectEntered(); });
}

void CktRelationshipsProperty::AncestorObjectLeft()
{
    ForEachRelationship([](CktDataModelObject* relationship) { relationship->AncestorObjectLeft(); });
}
