/*
 * Gives access to a topic's ink bytes and to the text recognised from them, each a child element
 * made when first asked for. Calling either getter can therefore add an element to the group, so
 * neither serves as a test of whether the child exists.
 */
#include "CktInkGroupProperty.h"

#include "CktDocumentChildren.h"
#include "CktInkDataProperty.h"
#include "CktInkRecognitionResultProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkGroupProperty, ThoughtLoomApplicationNamespaceUri, InkGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktInkGroupProperty)
    XML_DIRECT_NODE(m_inkData, ThoughtLoomApplicationNamespaceUri, InkDataElementName)
    XML_DIRECT_NODE(m_inkRecognitionResult, ThoughtLoomApplicationNamespaceUri, InkRecognitionResultElementName)
END_XML_DIRECT_NODES()

CktInkGroupProperty::CktInkGroupProperty() = default;

CktInkGroupProperty::~CktInkGroupProperty() = default;

CktInkDataProperty* CktInkGroupProperty::GetInkDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_inkData);
}

CktInkRecognitionResultProperty* CktInkGroupProperty::GetInkRecognitionResultProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_inkRecognitionResult);
}
