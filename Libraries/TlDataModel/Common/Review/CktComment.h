// "Comment": one comment on a topic: its text, time and author. A plain element of its comments
// property, which reports and records every change of the list.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlDateTimeAttribute;
class CktXmlStringAttribute;

class CktComment : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktComment, CktXmlTypedComplexElement)
    DECLARE_XML_ELEMENT_NAME(CktComment)
    DECLARE_XML_DIRECT_NODES()
public:
    CktComment();
    ~CktComment() override;

    // A comment with all four attributes present, also when a text is empty.
    static CktComment* New(CktXmlContext* context, const CString& text, const CTime& dateTime, const CString& authorName,
                           const CString& authorEmail);

    // The slot in the comments array; kept in memory only.
    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_text;
    CktXmlDirectAttribute<CTime, CktXmlDateTimeAttribute> m_dateTime;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_authorName;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_authorEmail;

protected:
    void OnBeforeDelete() override;

private:
    uint32_t m_arrayIndex = 0;
};
