#include "CktTopicLayoutProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicLayoutProperty, ThoughtLoomApplicationNamespaceUri, TopicLayoutTypeName)

CktTopicLayoutProperty::CktTopicLayoutProperty() = default;

CktTopicLayoutProperty::~CktTopicLayoutProperty() = default;
