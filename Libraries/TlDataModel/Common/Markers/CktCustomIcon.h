// "CustomIcon": an icon of a topic that names its picture by signature; the picture lies in
// the topic's icons group.
#pragma once

#include "CktIcon.h"
#include "CktIconSignature.h"
#include "CktXmlDirectAttribute.h"

class CktIconSignatureAttribute;
class CktIconsGroupProperty;
class CktXmlContext;

class CktCustomIcon : public CktIcon {
    DECLARE_XML_COMPLEX_CLASS(CktCustomIcon, CktIcon)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomIcon();
    ~CktCustomIcon() override;

    // A new icon of the signature, set without notification.
    static CktCustomIcon* New(CktXmlContext* context, const CktIconSignature& signature);

    // The group of the list that holds the icon; null outside one.
    CktIconsGroupProperty* GetIconsGroupProperty() const;
    // The group's picture of the signature, else the host's unknown custom icon.
    CObject* GetImageObject() override;

    CktXmlDirectAttribute<CktIconSignature, CktIconSignatureAttribute> m_iconSignature;
};
