/*
 * Maps the recognised text to one attribute, so that it is read and written with the element; the
 * class adds no logic, and callers use the public field directly.
 */
#include "CktInkRecognitionResultProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkRecognitionResultProperty, ThoughtLoomApplicationNamespaceUri, InkRecognitionResultTypeName)

BEGIN_XML_DIRECT_NODES(CktInkRecognitionResultProperty)
    XML_DIRECT_NODE(m_plainText, ThoughtLoomApplicationNamespaceUri, PlainTextAttributeName)
END_XML_DIRECT_NODES()

CktInkRecognitionResultProperty::CktInkRecognitionResultProperty() = default;

CktInkRecognitionResultProperty::~CktInkRecognitionResultProperty() = default;
