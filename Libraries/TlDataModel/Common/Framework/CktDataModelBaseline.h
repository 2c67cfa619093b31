// One baseline of a map: a moment against which changes are counted, with its own id ("BId")
// and its position in the map's list ("Index", 0 for the newest).
#pragma once

#include "CktDataModelBaselineInternal.h"
#include "CktId.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktUniqueIdAttribute;
class CktXmlSchemaComplexTypeMap;
class CktXmlUnsignedIntAttribute;

class CktDataModelBaseline : public CktXmlTypedComplexElement, public CktDataModelBaselineInternal {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelBaseline, CktXmlTypedComplexElement)
    DECLARE_XML_ELEMENT_NAME(CktDataModelBaseline)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDataModelBaseline();
    ~CktDataModelBaseline() override;

    const CktId& GetBaselineId() const { return m_baselineId.GetValue(); }
    bool HasBaselineId() const { return !m_baselineId.IsNull(); }

    // "Index".
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;

    // CktDataModelBaselineInternal
    void InitializeBaselineId(const CktId& id) override;

protected:
    // A new baseline takes a new unique id.
    void OnAfterCreate() override;

    CktXmlDirectAttribute<CktId, CktUniqueIdAttribute> m_baselineId;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
};
