/*
 * Holds the two children of a custom business data group, the display option and the picture, and
 * maps each to its XML element. The getters make a missing child, while emptying touches only
 * children that are already there.
 */
#include "CktCustomBusinessDataGroupProperty.h"

#include "CktCustomBusinessDataImageProperty.h"
#include "CktCustomBusinessDataProperty.h"
#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomBusinessDataGroupProperty, ThoughtLoomApplicationNamespaceUri,
                            CustomBusinessDataGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomBusinessDataGroupProperty)
    XML_DIRECT_NODE(m_customBusinessData, ThoughtLoomApplicationNamespaceUri, CustomBusinessDataElementName)
    XML_DIRECT_NODE(m_customBusinessDataImage, ThoughtLoomApplicationNamespaceUri, CustomBusinessDataImageElementName)
END_XML_DIRECT_NODES()

CktCustomBusinessDataGroupProperty::CktCustomBusinessDataGroupProperty() = default;

CktCustomBusinessDataGroupProperty::~CktCustomBusinessDataGroupProperty() = default;

// Not a pure read: the first call may add the element to this group. Code that only wants to know
// whether the child exists must not ask through here.
CktCustomBusinessDataProperty* CktCustomBusinessDataGroupProperty::GetCustomBusinessDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_customBusinessData);
}

CktCustomBusinessDataImageProperty* CktCustomBusinessDataGroupProperty::GetCustomBusinessDataImageProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_customBusinessDataImage);
}

bool CktCustomBusinessDataGroupProperty::IsMandatory()
{
    return true;
}

// Uses GetTypedElement, not the getters, because those would create the children just to empty
// them. The children stay attached; only their content goes.
void CktCustomBusinessDataGroupProperty::Empty()
{
    if (CktCustomBusinessDataProperty* data = m_customBusinessData.GetTypedElement())
        data->Empty();
    if (CktCustomBusinessDataImageProperty* image = m_customBusinessDataImage.GetTypedElement())
        image->Empty();
}
