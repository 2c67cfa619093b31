// The state of one view of a map: its zoom factor, selection and scroll position, and the
// "RowIndex" and "ColumnIndex" kept as read.
#pragma once

#include "CktScrollPositionProperty.h"
#include "CktSelectionProperty.h"
#include "CktViewGroupProperty.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktZoomFactorProperty.h"

class CktXmlUnsignedIntAttribute;

class CktMapViewGroupProperty : public CktViewGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktMapViewGroupProperty, CktViewGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktMapViewGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMapViewGroupProperty();
    ~CktMapViewGroupProperty() override;

    // Each made when absent.
    CktZoomFactorProperty* GetZoomFactorProperty();
    CktSelectionProperty* GetSelectionProperty();
    CktScrollPositionProperty* GetScrollPositionProperty();
    bool HasSelectionProperty() const { return !m_selection.IsNull(); }

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_rowIndex;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_columnIndex;
    CktXmlDirectElement<CktZoomFactorProperty> m_zoomFactor;
    CktXmlDirectElement<CktSelectionProperty> m_selection;
    CktXmlDirectElement<CktScrollPositionProperty> m_scrollPosition;
};
