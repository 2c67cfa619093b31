// "GeneralChartOptions": the general settings of a table's chart. Palette, stacking, axes
// style and the two colours take their defaults when the property is made or read without
// them; a property that holds nothing else is empty and is not written.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktAxesStyleType.h"
#include "EktChartStackedType.h"
#include "EktPaletteType.h"

#include <cstdint>

class CktAxesStyleTypeAttribute;
class CktChartStackedTypeAttribute;
class CktColorAttribute;
class CktPaletteTypeAttribute;
class CktXmlBooleanAttribute;
class CktXmlStringAttribute;

class CktGeneralChartOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktGeneralChartOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t DefaultBackgroundColor = 0x00EEEEEE;
    static constexpr uint32_t DefaultChartBoxColor = 0x00FFFFFF;

    CktGeneralChartOptionsProperty();
    ~CktGeneralChartOptionsProperty() override;

    bool IsEmpty() override;
    // One change: every value goes, defaults included.
    void Empty();
    void SetFrom(CktDataModelValueProperty* other) override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_threeDimensional;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_cluster;
    CktDataModelDirectValueSimple<EktPaletteType, CktPaletteTypeAttribute> m_paletteType;
    CktDataModelDirectValueSimple<EktChartStackedType, CktChartStackedTypeAttribute> m_chartStackedType;
    CktDataModelDirectValueSimple<EktAxesStyleType, CktAxesStyleTypeAttribute> m_axesStyleType;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_title;
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_backgroundColor;
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_chartBoxColor;

protected:
    // A copy takes the values of its source as they are: no default fills an absent one.
    void OnBeforeCloneFrom(CktXmlSimpleNode* source) override;
    void OnAfterInitialize() override;

private:
    bool m_cloning = false;
};
