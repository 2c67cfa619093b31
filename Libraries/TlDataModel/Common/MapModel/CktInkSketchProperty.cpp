/*
 * Holds at most one ink sketch and controls its lifetime. Adding, attaching and removing go
 * through one replace step, which deletes the sketch held before; detaching gives the object away
 * undeleted. The three ancestor notices are passed on to the held sketch.
 */
#include "CktInkSketchProperty.h"

#include "CktDataModelObjectInternal.h"
#include "CktInkSketch.h"
#include "CktMapModelContext.h"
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

CktInkSketch* CktInkSketchProperty::AddInkSketch(const CktId* id)
{
    CktInkSketch* sketch = CktInkSketch::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // The id is set before the sketch enters the holder, so whatever the replacement sets off
    // already sees the given id. With a null id the sketch keeps the one it was made with, if it
    // has one.
    if (id != nullptr)
        static_cast<CktDataModelObjectInternal*>(sketch)->InitializeObjectId(*id);
    ReplaceDataModelObject(m_inkSketch, sketch);
    return sketch;
}

void CktInkSketchProperty::RemoveInkSketch()
{
    ReplaceDataModelObject(m_inkSketch, nullptr);
}

void CktInkSketchProperty::AncestorObjectModified(CktDataModelValueProperty* property)
{
    RelayAncestorObjectModified(property);
}

void CktInkSketchProperty::AncestorObjectEntered()
{
    RelayAncestorObjectEntered();
}

void CktInkSketchProperty::AncestorObjectLeft()
{
    RelayAncestorObjectLeft();
}
