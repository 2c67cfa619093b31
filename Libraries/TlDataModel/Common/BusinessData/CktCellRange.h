// "CellRange": a rectangle of table cells, top row, left column, bottom row and right column,
// 0-based and inclusive. It is null while any of the four is absent; a null range contains,
// equals and overlaps nothing. Its changes are changes of the value property that holds it.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlUnsignedIntAttribute;

class CktCellRange : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktCellRange, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellRange();
    ~CktCellRange() override;

    // All four edges present, as one change.
    void SetRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right);
    // All four edges absent, as one change.
    void SetRangeNull();
    // The stored edges, present or not.
    void GetRange(uint32_t& top, uint32_t& left, uint32_t& bottom, uint32_t& right) const;
    uint32_t GetTopRow() const { return m_cellRangeTopRow.GetValue(); }
    uint32_t GetLeftColumn() const { return m_cellRangeLeftColumn.GetValue(); }
    uint32_t GetBottomRow() const { return m_cellRangeBottomRow.GetValue(); }
    uint32_t GetRightColumn() const { return m_cellRangeRightColumn.GetValue(); }

    bool IsRangeNull() const;
    bool HasRange() const { return !IsRangeNull(); }

    bool ContainsCell(uint32_t row, uint32_t column) const;
    bool EqualsRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const;
    bool OverlapsRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const;
    // This range lies inside the rectangle (equal edges count as inside).
    bool IsContainedInRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const;
    // The rectangle lies inside this range.
    bool ContainsRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const;

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_cellRangeTopRow;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_cellRangeLeftColumn;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_cellRangeBottomRow;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_cellRangeRightColumn;
};
