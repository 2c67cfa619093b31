/*
 * Stores the state of one map view: zoom, selection and scroll position as child elements, row and
 * column index as plain attributes. The three getters make a missing child, so reading through
 * them can change the element. To learn whether a selection is there without making one, ask
 * HasSelectionProperty before GetSelectionProperty.
 */
#include "CktMapViewGroupProperty.h"

#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMapViewGroupProperty, ThoughtLoomApplicationNamespaceUri, MapViewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktMapViewGroupProperty, ThoughtLoomApplicationNamespaceUri, MapViewGroupElementName)

BEGIN_XML_DIRECT_NODES(CktMapViewGroupProperty)
    XML_DIRECT_NODE(m_rowIndex, ThoughtLoomApplicationNamespaceUri, RowIndexAttributeName)
    XML_DIRECT_NODE(m_columnIndex, ThoughtLoomApplicationNamespaceUri, ColumnIndexAttributeName)
    XML_DIRECT_NODE(m_zoomFactor, ThoughtLoomApplicationNamespaceUri, ZoomFactorElementName)
    XML_DIRECT_NODE(m_selection, ThoughtLoomApplicationNamespaceUri, SelectionElementName)
    XML_DIRECT_NODE(m_scrollPosition, ThoughtLoomApplicationNamespaceUri, ScrollPositionElementName)
END_XML_DIRECT_NODES()

CktMapViewGroupProperty::CktMapViewGroupProperty() = default;

CktMapViewGroupProperty::~CktMapViewGroupProperty() = default;

CktZoomFactorProperty* CktMapViewGroupProperty::GetZoomFactorProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_zoomFactor);
}

CktSelectionProperty* CktMapViewGroupProperty::GetSelectionProperty()
{
    // Once this has made the child, HasSelectionProperty reports true even though nothing may have
    // been put into the selection.
    return CktDocumentChildren::GetOrMake(this, m_selection);
}

CktScrollPositionProperty* CktMapViewGroupProperty::GetScrollPositionProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_scrollPosition);
}
