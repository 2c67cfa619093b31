// "TextLabel": one text label of a topic, in its label list; its place in the list is kept in
// memory only.
#pragma once

#include "CString.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktDataModelHost;
class CktXmlContext;
class CktXmlStringAttribute;

class CktTextLabel : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabel, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextLabel();
    ~CktTextLabel() override;

    // A new label of the name, set without notification.
    static CktTextLabel* New(CktXmlContext* context, const CString& name);

    CktDataModelHost* GetHost() const;

    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_textLabelName;

protected:
    void OnBeforeDelete() override;

private:
    uint32_t m_arrayIndex = 0;
};
