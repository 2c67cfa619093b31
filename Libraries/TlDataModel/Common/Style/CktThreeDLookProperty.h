// "ThreeDLook": the 3-D effect drawn for topics: its offset and opacity. Nothing is filled here;
// readers decide what an absent value means.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktOffsetAttribute.h"
#include "CktXmlFloatAttribute.h"

class CktThreeDLookProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktThreeDLookProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktThreeDLookProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktThreeDLookProperty();
    ~CktThreeDLookProperty() override;

    // Neither coordinate is present.
    bool IsOffsetNull() const { return m_cx.IsNull() && m_cy.IsNull(); }
    // The stored coordinates, 0.0 when absent.
    void GetOffset(float& cx, float& cy) const
    {
        cx = m_cx.IsNull() ? 0.0f : m_cx.GetValue();
        cy = m_cy.IsNull() ? 0.0f : m_cy.GetValue();
    }

    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cx;
    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cy;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_alpha;
};
