/*
 * Reaches the three children of a topic's view state by name, with no pointer kept between calls.
 * The Get methods go through GetOrMakeChild and the Find methods through FindChild.
 */
#include "CktTopicViewGroupProperty.h"

#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicViewGroupProperty, ThoughtLoomApplicationNamespaceUri, TopicViewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktTopicViewGroupProperty, ThoughtLoomApplicationNamespaceUri, TopicViewGroupElementName)

namespace {

// The Get and the Find of one child must use the same name, or Find would miss what Get has made.
TL_DOCUMENT_CHILD_NAME(CollapsedName, CollapsedElementName)
TL_DOCUMENT_CHILD_NAME(VisibilityName, VisibilityElementName)
TL_DOCUMENT_CHILD_NAME(DataContainerVisibilityName, DataContainerVisibilityElementName)

}  // namespace

CktTopicViewGroupProperty::CktTopicViewGroupProperty() = default;

CktTopicViewGroupProperty::~CktTopicViewGroupProperty() = default;

// This can add a child to the group, so code that only wants to read the state should call
// FindCollapsedProperty.
CktCollapsedProperty* CktTopicViewGroupProperty::GetCollapsedProperty()
{
    return CktDocumentChildren::GetOrMakeChild<CktCollapsedProperty>(this, CollapsedName());
}

CktVisibilityProperty* CktTopicViewGroupProperty::GetVisibilityProperty()
{
    return CktDocumentChildren::GetOrMakeChild<CktVisibilityProperty>(this, VisibilityName());
}

CktCollapsedProperty* CktTopicViewGroupProperty::GetDataContainerVisibilityProperty()
{
    // The type is the same as that of the collapsed child, so the name alone tells the two apart.
    return CktDocumentChildren::GetOrMakeChild<CktCollapsedProperty>(this, DataContainerVisibilityName());
}

CktCollapsedProperty* CktTopicViewGroupProperty::FindCollapsedProperty() const
{
    return CktDocumentChildren::FindChild<CktCollapsedProperty>(this, CollapsedName());
}

CktVisibilityProperty* CktTopicViewGroupProperty::FindVisibilityProperty() const
{
    return CktDocumentChildren::FindChild<CktVisibilityProperty>(this, VisibilityName());
}

CktCollapsedProperty* CktTopicViewGroupProperty::FindDataContainerVisibilityProperty() const
{
    return CktDocumentChildren::FindChild<CktCollapsedProperty>(this, DataContainerVisibilityName());
}
