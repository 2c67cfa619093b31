// "Icon": one icon of a topic, in its icon list; its place in the list is kept in memory only.
#pragma once

#include "CktXmlTypedComplexElement.h"
#include "TlDataModelClassStatics.h"

#include <cstdint>

class CObject;
class CktDataModelHost;

class CktIcon : public CktXmlTypedComplexElement {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktIcon, CktXmlTypedComplexElement)
public:
    CktIcon();
    ~CktIcon() override;

    CktDataModelHost* GetHost() const;

    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }
    // The picture that draws the icon; the host's, never the caller's.
    virtual CObject* GetImageObject() = 0;

protected:
    void OnBeforeDelete() override;

private:
    uint32_t m_arrayIndex = 0;
};
