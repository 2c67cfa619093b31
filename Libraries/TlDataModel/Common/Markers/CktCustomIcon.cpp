/*
 * Links an icon in a topic's list to its picture, which it does not hold itself. The icon keeps
 * only a signature; drawing goes from the icon to its parent list, from there to the icons group,
 * and looks the signature up there.
 */
#include "CktCustomIcon.h"

#include "CktDataModelHost.h"
#include "CktIconSignatureAttribute.h"
#include "CktIconsGroupProperty.h"
#include "CktIconsProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomIcon, ThoughtLoomApplicationNamespaceUri, CustomIconTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomIcon)
    XML_DIRECT_NODE(m_iconSignature, ThoughtLoomApplicationNamespaceUri, IconSignatureAttributeName)
END_XML_DIRECT_NODES()

CktCustomIcon::CktCustomIcon() = default;

CktCustomIcon::~CktCustomIcon() = default;

CktCustomIcon* CktCustomIcon::New(CktXmlContext* context, const CktIconSignature& signature)
{
    CktCustomIcon* icon = New(context);
    icon->m_iconSignature.SetValue(signature);
    return icon;
}

CktIconsGroupProperty* CktCustomIcon::GetIconsGroupProperty() const
{
    CktXmlElement* parent = GetParentElement();
    // The kind check must come before the static_cast, since the parent may be missing or another
    // element.
    if (parent == nullptr || !parent->IsKindOf(&CktIconsProperty::classCktIconsProperty))
        return nullptr;
    return static_cast<CktIconsProperty*>(parent)->GetIconsGroupProperty();
}

CObject* CktCustomIcon::GetImageObject()
{
    // An icon outside a list and a signature the group has no picture for both end at the host's
    // substitute; without a host the result is null.
    if (CktIconsGroupProperty* group = GetIconsGroupProperty()) {
        if (CObject* image = group->GetCustomIconImageObject(m_iconSignature.GetValue()))
            return image;
    }
    CktDataModelHost* host = GetHost();
    return host != nullptr ? host->GetUnknownCustomIconImageObject() : nullptr;
}
