#include "CktInkSketchProperty.h"

#include "CktInkSketch.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkSketchProperty, ThoughtLoomApplicationNamespaceUri, OneInkSketchTypeName)

BEGIN_XML_DIRECT_NODES(CktInkSketchProperty)
    XML_DIRECT_NODE(m_inkSketch, ThoughtLoomApplicationNamespaceUri, InkSketchElementName)
END_XML_DIRECT_NODES()

CktInkSketchProperty::CktInkSketchProperty() = default;

CktInkSketchProperty::~CktInkSketchProperty() = default;

CktInkSketch* CktInkSketchProperty::GetInkSketch() const
{
    return m_inkSketch.GetTypedElement();
}

void CktInkSketchProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_inkSketch, object);
}

CktDataModelObject* CktInkSketchProperty::DetachDataModelObject()
{
    return TakeDataModelObject(m_inkSketch);
}
