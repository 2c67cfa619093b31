// "ConnectionStyle": the shape drawn at one end of a relationship; defaults to the style's
// "DefaultConnectionStyle" of the same end. Its array index (the end) is kept at run time only
// and returns to 0 when the node is deleted.
#pragma once

#include "CktConnectionShapeAttribute.h"
#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

class CktConnectionStyleProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktConnectionStyleProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktConnectionStyleProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktConnectionStyleProperty();
    ~CktConnectionStyleProperty() override;

    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }
    bool IsMergedInRange() override;

    CktDataModelDirectValueWithDefault<EktConnectionShape, kDefaultSourceStyle, CktConnectionShapeAttribute> m_connectionShape;

protected:
    void OnBeforeDelete() override;
    // NoArrow.
    void OnValidateMandatoryDefaultsProperty() override;

private:
    uint32_t m_arrayIndex = 0;
};
