// "TableBusinessViewData": how far a topic's table is scrolled in its display, the first row
// and column shown. A document without them reads as row 0 and column 0.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

class CktXmlUnsignedIntAttribute;

class CktTableBusinessViewDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTableBusinessViewDataProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTableBusinessViewDataProperty();
    ~CktTableBusinessViewDataProperty() override;

    // Each value absent or 0.
    bool IsEmpty() override;
    // Removes both values as one change.
    void Empty();

    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_firstVisibleRow;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_firstVisibleColumn;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
