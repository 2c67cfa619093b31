// The base of the format ranges of a table: a rectangle of cells ("CellRange") with one kind of
// formatting. A range merges with a neighbour that shares a whole edge with it and holds the same
// formatting. Its changes are changes of the value property that holds it.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectElement.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktCellRange;

class CktCellFormatRangeBase : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktCellFormatRangeBase, CktXmlTypedComplexElement)
    DECLARE_XML_ELEMENT_NAME(CktCellFormatRangeBase)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellFormatRangeBase();
    ~CktCellFormatRangeBase() override;

    // The rectangle, made on first request.
    CktCellRange* GetCellRange();
    // The rectangle when there is one, else null.
    CktCellRange* FindCellRange() const;
    // The rectangles lie side by side and share one whole edge; the range classes also
    // compare their formatting.
    virtual bool CanMergeWithRange(CktCellFormatRangeBase* other);
    // Grows the rectangle over the other's adjacent one; the caller tests first.
    virtual void MergeWithRange(CktCellFormatRangeBase* other);
    // The range holds no formatting.
    virtual bool IsEmpty() const;

    CktXmlDirectElement<CktCellRange> m_cellRange;

protected:
    // Which way the other range neighbours this one: 0 not at all, 1 above or below, 2 left or
    // right; the other edge pair is not compared.
    int GetNeighbourKind(CktCellFormatRangeBase* other);
};
