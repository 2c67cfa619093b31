// "Column": one column of a table: its 0-based position, its URI (what cells name), header
// text and width.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlAnyUriAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktColumn : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktColumn, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktColumn();
    ~CktColumn() override;

    // A new column with its URI and index; nothing is reported.
    static CktColumn* New(CktXmlContext* context, const CString& uri, uint32_t index);

    uint32_t GetIndex() const { return m_index.GetValue(); }
    const CString& GetColumnUri() const { return m_columnUri.GetValue(); }
    void SetIndexInternal(uint32_t index);
    void SetColumnHeader(const CString& header);
    void SetColumnWidth(float width);
    // None of the four attributes is present.
    bool IsEmpty() const;

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
    CktXmlDirectAttribute<CString, CktXmlAnyUriAttribute> m_columnUri;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_columnHeader;
    CktXmlDirectAttribute<float, CktXmlFloatAttribute> m_columnWidth;
};
