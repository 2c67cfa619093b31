/*
 * Binds the marker's icon type child to its XML element and gets the marker's picture. The type is
 * read from the child and handed to the host, which supplies the image.
 */
#include "CktStockIconMarker.h"

#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktStockIconProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStockIconMarker, ThoughtLoomApplicationNamespaceUri, StockIconMarkerTypeName)

BEGIN_XML_DIRECT_NODES(CktStockIconMarker)
    XML_DIRECT_NODE(m_stockIcon, ThoughtLoomApplicationNamespaceUri, OneStockIconElementName)
END_XML_DIRECT_NODES()

CktStockIconMarker::CktStockIconMarker() = default;

CktStockIconMarker::~CktStockIconMarker() = default;

CktStockIconProperty* CktStockIconMarker::GetStockIconProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_stockIcon);
}

CObject* CktStockIconMarker::GetImageObject()
{
    CktDataModelHost* host = GetHost();
    // The host is tested first: without one the result is null and GetStockIconProperty is not
    // called, so no child is requested through GetOrMake.
    return host != nullptr ? host->GetStockIconImageObjectForIconType(GetStockIconProperty()->m_iconType.GetValue()) : nullptr;
}
