#include "CktIconsGroupProperty.h"

#include "CktIconsProperty.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconsGroupProperty, ThoughtLoomApplicationNamespaceUri, IconsGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktIconsGroupProperty)
    XML_DIRECT_NODE(m_icons, ThoughtLoomApplicationNamespaceUri, IconsElementName)
END_XML_DIRECT_NODES()

CktIconsGroupProperty::CktIconsGroupProperty() = default;

CktIconsGroupProperty::~CktIconsGroupProperty() = default;

CktIconsProperty* CktIconsGroupProperty::GetIconsProperty()
{
    if (CktIconsProperty* icons = m_icons.GetTypedElement())
        return icons;
    CktIconsProperty* icons = CktIconsProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    m_icons.SetTypedElement(icons);
    return icons;
}
