/*
 * Builds text labels and maps their name to an XML attribute; a label finds its host through its
 * context and forgets its list place on deletion.
 */
#include "CktTextLabel.h"

#include "CktDataModelHost.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabel, ThoughtLoomApplicationNamespaceUri, TextLabelTypeName)

BEGIN_XML_DIRECT_NODES(CktTextLabel)
    XML_DIRECT_NODE(m_textLabelName, ThoughtLoomApplicationNamespaceUri, TextLabelNameAttributeName)
END_XML_DIRECT_NODES()

CktTextLabel::CktTextLabel() = default;

CktTextLabel::~CktTextLabel() = default;

CktTextLabel* CktTextLabel::New(CktXmlContext* context, const CString& name)
{
    CktTextLabel* label = New(context);
    label->m_textLabelName.SetValue(name);
    return label;
}

CktDataModelHost* CktTextLabel::GetHost() const
{
    return CktDataModelHost::FromContext(GetContext());
}

void CktTextLabel::OnBeforeDelete()
{
    CktXmlTypedComplexElement::OnBeforeDelete();
    // Resets the place after the base class has done its part; 0 is also the first valid place, so
    // it does not mark a deleted label.
    m_arrayIndex = 0;
}
