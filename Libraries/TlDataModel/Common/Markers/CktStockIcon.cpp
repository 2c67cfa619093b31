/*
 * Maps a stock icon's type to an XML attribute, builds icons of a given type and finds their
 * picture. The icon stores only the type; the picture is asked of the host on each call.
 */
#include "CktStockIcon.h"

#include "CktDataModelHost.h"
#include "CktIconTypeAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStockIcon, ThoughtLoomApplicationNamespaceUri, StockIconTypeName)

BEGIN_XML_DIRECT_NODES(CktStockIcon)
    XML_DIRECT_NODE(m_iconType, ThoughtLoomApplicationNamespaceUri, IconTypeAttributeName)
END_XML_DIRECT_NODES()

CktStockIcon::CktStockIcon() = default;

CktStockIcon::~CktStockIcon() = default;

CktStockIcon* CktStockIcon::New(CktXmlContext* context, EktIconType type)
{
    CktStockIcon* icon = New(context);
    // Set before the icon is returned, so callers of this overload receive it with its type in
    // place.
    icon->m_iconType.SetValue(type);
    return icon;
}

CObject* CktStockIcon::GetImageObject()
{
    CktDataModelHost* host = GetHost();
    // Without a host the result is null, so callers must allow for an icon with no picture.
    return host != nullptr ? host->GetStockIconImageObjectForIconType(m_iconType.GetValue()) : nullptr;
}
