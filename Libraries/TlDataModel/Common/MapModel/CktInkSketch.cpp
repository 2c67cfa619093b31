/*
 * Joins a sketch's ink, its scale factors and its view groups into one object of the map. Ink and
 * scale factors are children made when first asked for, and a request for the image goes through
 * the ink data property to the host. View groups sit in one array indexed by view, which the typed
 * and the generic view group methods share.
 */
#include "CktInkSketch.h"

#include "CktDocumentChildren.h"
#include "CktInkDataProperty.h"
#include "CktInkScaleFactorsProperty.h"
#include "CktInkSketchViewGroupProperty.h"
#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkSketch, ThoughtLoomApplicationNamespaceUri, InkSketchTypeName)

BEGIN_XML_DIRECT_NODES(CktInkSketch)
    XML_DIRECT_NODE(m_inkData, ThoughtLoomApplicationNamespaceUri, InkDataElementName)
    XML_DIRECT_NODE(m_inkScaleFactors, ThoughtLoomApplicationNamespaceUri, InkScaleFactorsElementName)
    XML_DIRECT_NODE(m_inkSketchViewGroups, ThoughtLoomApplicationNamespaceUri, InkSketchViewGroupElementName)
END_XML_DIRECT_NODES()

CktInkSketch::CktInkSketch() = default;

CktInkSketch::~CktInkSketch() = default;

CktInkDataProperty* CktInkSketch::GetInkDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_inkData);
}

CktInkScaleFactorsProperty* CktInkSketch::GetInkScaleFactorsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_inkScaleFactors);
}

CObject* CktInkSketch::GetInkObject()
{
    // Makes the ink data child if the sketch has none, so a mere request for the image can add an
    // element.
    return GetInkDataProperty()->GetInkObject();
}

CktTopic* CktInkSketch::GetContainingTopic()
{
    CktDataModelObject* parent = GetParentDataModelObject();
    // Only the direct parent is looked at, and the type check must come first because the static
    // cast checks nothing.
    return parent != nullptr && parent->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(parent) : nullptr;
}

bool CktInkSketch::IsSelectable()
{
    return false;
}

CktInkSketchViewGroupProperty* CktInkSketch::GetInkSketchViewGroupProperty(uint32_t viewIndex, bool create)
{
    return CktDocumentChildren::GetOrMakeViewGroup(this, m_inkSketchViewGroups, viewIndex, create);
}

CktDataModelProperty* CktInkSketch::GetViewGroupProperty(uint32_t viewIndex, bool create)
{
    return GetInkSketchViewGroupProperty(viewIndex, create);
}

bool CktInkSketch::HasViewGroupProperty(uint32_t viewIndex)
{
    // Looks the slot up without making a group, so it can be asked freely for a view that has
    // none.
    return m_inkSketchViewGroups.GetTypedElementAt(viewIndex) != nullptr;
}

uint32_t CktInkSketch::GetDataModelViewGroupPropertiesArraySize()
{
    return m_inkSketchViewGroups.GetCount();
}
