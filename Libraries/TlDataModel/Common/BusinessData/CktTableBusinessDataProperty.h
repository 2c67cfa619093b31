// "TableBusinessData": the table of a topic: rows of cells under columns, the cells that carry
// a formula, five lists of format ranges (each newest first), two chart ranges and the table's
// own settings. Rows, columns and formula cells are also found through maps that are not
// written. A change bracket (BeforeModified ... AfterModified, which nest) makes any number of
// changes one change of the table: one host notification pair and one undo step.
#pragma once

#include "CAtlList.h"
#include "CAtlMap.h"
#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktValuePropertyChangeBracket.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementList.h"
#include "EktCellBorderType.h"
#include "EktNegativeCurrencyRepresentation.h"
#include "EktNegativeNumberRepresentation.h"
#include "EktPositiveCurrencyRepresentation.h"
#include "EktTableDataValueFormat.h"
#include "EktTextAlignment.h"

#include <cstdint>

class CktCell;
class CktCellBorderRange;
class CktCellDataFormatRange;
class CktCellFillColorRange;
class CktCellFontRange;
class CktCellFormatRangeBase;
class CktCellRange;
class CktCellTextAlignmentRange;
class CktColorAttribute;
class CktColumn;
class CktRow;
class CktXmlBooleanAttribute;
class CktXmlFloatAttribute;
class CktXmlUnsignedIntAttribute;

class CktTableBusinessDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTableBusinessDataProperty, CktDataModelValueProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktTableBusinessDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    using CktHandledRanges = CAtlList<CktCellFormatRangeBase*>;

    CktTableBusinessDataProperty();
    ~CktTableBusinessDataProperty() override;

    // Rows and columns in table order, and by URI or index (null when there is none).
    POSITION GetRowHeadPosition() const { return m_rows.GetHeadPosition(); }
    CktRow* GetNextRow(POSITION& position) const;
    CktRow* GetHeadRow() const;
    CktRow* GetRowAt(POSITION position) const;
    uint32_t GetRowCount() const { return m_rows.GetCount(); }
    POSITION GetColumnHeadPosition() const { return m_columns.GetHeadPosition(); }
    CktColumn* GetNextColumn(POSITION& position) const;
    CktColumn* GetHeadColumn() const;
    CktColumn* GetColumnAt(POSITION position) const;
    uint32_t GetColumnCount() const { return m_columns.GetCount(); }
    CktRow* GetRow(const CString& uri) const;
    CktColumn* GetColumn(const CString& uri) const;
    CktRow* GetRow(uint32_t index) const;
    CktColumn* GetColumn(uint32_t index) const;

    // A new row or column at the end; the maps then point to it even when its URI or index is
    // taken.
    CktRow* AddRow(const CString& uri, uint32_t index);
    CktColumn* AddColumn(const CString& uri, uint32_t index);
    // Removing leaves the other indexes as they are; an element of another table is left alone.
    void RemoveRow(CktRow* row);
    void RemoveColumn(CktColumn* column);
    void RemoveAllRows();
    void RemoveAllColumns();
    void SetRowIndex(uint32_t oldIndex, uint32_t newIndex);
    void SetRowIndex(CktRow* row, uint32_t newIndex);
    void SetColumnIndex(uint32_t oldIndex, uint32_t newIndex);
    void SetColumnIndex(CktColumn* column, uint32_t newIndex);
    // Rebuild the maps from the lists; index entries of indexes no longer used stay.
    void UpdateRowMaps();
    void UpdateColumnMaps();

    // Cells and formulas.
    void RemoveCell(CktRow* row, CktCell* cell);
    // An empty text clears the formula (its element stays).
    void SetCellFormula(CktCell* cell, const CString& formula);
    POSITION GetFormulaCellHeadPosition() const { return m_formulaCells.GetHeadPosition(); }
    CktCell* GetNextFormulaCell(POSITION& position) const { return m_formulaCells.GetNext(position); }
    size_t GetFormulaCellCount() const { return m_formulaCells.GetCount(); }
    void UpdateFormulaCells();

    // Chart ranges, made null on first request.
    CktCellRange* GetChartCellRange();
    CktCellRange* GetChartXAxisLabelsRange();
    bool IsChartCellRangeEmpty() const;
    bool IsChartXAxisLabelsRangeEmpty() const;

    // The change bracket; brackets nest, and only the outermost pair reaches the host.
    void BeforeModified() { m_changeBracket.Open(); }
    void AfterModified() { m_changeBracket.Close(); }
    // No bracket is open.
    bool IsNotifyingChanges() const { return m_changeBracket.PassesOn(); }
    void BeforeValuePropertyModified() override;
    void AfterValuePropertyModified() override;
    // Changes with every change of the table, bracketed or not, and when it is made, read or
    // deleted; no two tables of the process share one.
    uint64_t GetChangeStamp() const { return m_changeStamp; }

    void Empty();
    bool IsEmpty() override;
    // Empty cells, and rows left with neither cell, header nor height, are not copied; a state
    // recorded for undo and redo is taken whole.
    void SetFrom(CktDataModelValueProperty* other) override;

    // Format of a cell: the newest range over the cell that carries the setting answers. False,
    // with the result untouched, when none does.
    bool GetCellFillColor(uint32_t row, uint32_t column, uint32_t& color) const;
    bool GetCellTextAlignment(uint32_t row, uint32_t column, EktTextAlignment& alignment) const;
    bool GetCellFontName(uint32_t row, uint32_t column, CString& name) const;
    bool GetCellFontBold(uint32_t row, uint32_t column, bool& bold) const;
    bool GetCellFontItalic(uint32_t row, uint32_t column, bool& italic) const;
    bool GetCellFontUnderline(uint32_t row, uint32_t column, bool& underline) const;
    bool GetCellFontStrikethrough(uint32_t row, uint32_t column, bool& strikethrough) const;
    bool GetCellFontSize(uint32_t row, uint32_t column, float& size) const;
    bool GetCellFontColor(uint32_t row, uint32_t column, uint32_t& color) const;
    bool GetCellFormat(uint32_t row, uint32_t column, EktTableDataValueFormat& format) const;
    bool GetCellWrapText(uint32_t row, uint32_t column, bool& wrap) const;
    bool GetCellThousandsSeparator(uint32_t row, uint32_t column, bool& separator) const;
    bool GetCellDecimalPlaces(uint32_t row, uint32_t column, uint32_t& places) const;
    bool GetCellNegativeNumberRepresentation(uint32_t row, uint32_t column, EktNegativeNumberRepresentation& representation) const;
    bool GetCellPositiveCurrencyFormat(uint32_t row, uint32_t column, EktPositiveCurrencyRepresentation& format) const;
    bool GetCellNegativeCurrencyFormat(uint32_t row, uint32_t column, EktNegativeCurrencyRepresentation& format) const;
    bool GetCellCurrencySymbol(uint32_t row, uint32_t column, CString& symbol) const;
    // The line below (right of) the cell, decided from the ranges over the cell and its neighbour.
    bool GetCellBottomBorder(uint32_t row, uint32_t column, EktCellBorderType& type) const;
    bool GetCellRightBorder(uint32_t row, uint32_t column, EktCellBorderType& type) const;

    // Setting a format on a rectangle: the range with exactly the rectangle takes the value;
    // ranges inside it lose the setting (and go when that empties them); else a new range at the
    // head. A value-format detail is set only on a range with exactly the rectangle that has a
    // number, currency or percentage format; otherwise nothing changes.
    void SetCellFillColor(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, uint32_t color);
    void SetCellTextAlignment(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktTextAlignment alignment);
    void SetCellFontName(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, const CString& name);
    void SetCellFontBold(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool bold);
    void SetCellFontItalic(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool italic);
    void SetCellFontUnderline(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool underline);
    void SetCellFontStrikethrough(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool strikethrough);
    void SetCellFontSize(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, float size);
    void SetCellFontColor(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, uint32_t color);
    void SetCellFormat(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktTableDataValueFormat format);
    void SetCellWrapText(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool wrap);
    void SetCellThousandsSeparator(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool separator);
    void SetCellDecimalPlaces(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, uint32_t places);
    void SetCellNegativeNumberRepresentation(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right,
                                             EktNegativeNumberRepresentation representation);
    void SetCellPositiveCurrencyFormat(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right,
                                       EktPositiveCurrencyRepresentation format);
    void SetCellNegativeCurrencyFormat(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right,
                                       EktNegativeCurrencyRepresentation format);
    void SetCellCurrencySymbol(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, CString symbol);
    // A side of the rectangle: set on the range with exactly the rectangle that is neither grid
    // nor none, else on a new range at the head.
    void SetCellTopBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type);
    void SetCellBottomBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type);
    void SetCellLeftBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type);
    void SetCellRightBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type);
    // Lines around every cell of the rectangle, or none; border ranges inside it met before the
    // one with exactly the rectangle go.
    void SetCellBorderGrid(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right);
    void SetCellBorderNone(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right);

    // The table takes the range over and puts it at the tail.
    void AddCellFontRange(CktCellFontRange* range);
    void AddCellDataFormatRange(CktCellDataFormatRange* range);
    void AddCellTextAlignmentRange(CktCellTextAlignmentRange* range);
    void AddCellFillColorRange(CktCellFillColorRange* range);
    void AddCellBorderRange(CktCellBorderRange* range);
    void RemoveAllCellFontRanges();
    void RemoveAllCellDataFormatRanges();
    void RemoveAllCellTextAlignmentRanges();
    void RemoveAllCellFillColorRanges();
    void RemoveAllCellBorderRanges();

    // The head is the newest range.
    POSITION GetCellFillColorRangesHeadPosition() const { return m_cellFillColorRanges.GetHeadPosition(); }
    POSITION GetCellFillColorRangesTailPosition() const { return m_cellFillColorRanges.GetTailPosition(); }
    CktCellFillColorRange* GetNextCellFillColorRange(POSITION& position) const;
    CktCellFillColorRange* GetPreviousCellFillColorRange(POSITION& position) const;
    POSITION GetCellBorderRangesHeadPosition() const { return m_cellBorderRanges.GetHeadPosition(); }
    POSITION GetCellBorderRangesTailPosition() const { return m_cellBorderRanges.GetTailPosition(); }
    CktCellBorderRange* GetNextCellBorderRange(POSITION& position) const;
    CktCellBorderRange* GetPreviousCellBorderRange(POSITION& position) const;

    // One rectangle moved for count rows or columns inserted or deleted at an index; the
    // deleting forms answer true when the rectangle vanished (it is then null).
    void AdjustCellRangeForInsertRow(CktCellRange* range, uint32_t index, uint32_t count);
    bool AdjustCellRangeForDeleteRow(CktCellRange* range, uint32_t index, uint32_t count);
    void AdjustCellRangeForInsertColumn(CktCellRange* range, uint32_t index, uint32_t count);
    bool AdjustCellRangeForDeleteColumn(CktCellRange* range, uint32_t index, uint32_t count);
    // Every format range (a vanished one goes) and the chart ranges (a vanished one stays null).
    void AdjustRangesForInsertRow(uint32_t index, uint32_t count);
    void AdjustRangesForDeleteRow(uint32_t index, uint32_t count);
    void AdjustRangesForInsertColumn(uint32_t index, uint32_t count);
    void AdjustRangesForDeleteColumn(uint32_t index, uint32_t count);
    // Splits the ranges over a row moving to a new index: the parts above and below stay, a
    // one-row piece goes to the new index and into the handled list, whose ranges are never
    // split. A range from row 0 reaching the bound stays whole. Border ranges are not split.
    void AdjustFormatRangesForRowMove(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound);
    void AdjustFillColorRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound);
    void AdjustFontRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound);
    void AdjustTextAlignmentRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound);
    void AdjustDataFormatRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound);

    CktXmlDirectElementList<CktRow> m_rows;
    CktXmlDirectElementList<CktColumn> m_columns;
    CktXmlDirectElementList<CktCellFontRange> m_cellFontRanges;
    CktXmlDirectElementList<CktCellDataFormatRange> m_cellDataFormatRanges;
    CktXmlDirectElementList<CktCellTextAlignmentRange> m_cellTextAlignmentRanges;
    CktXmlDirectElementList<CktCellFillColorRange> m_cellFillColorRanges;
    CktXmlDirectElementList<CktCellBorderRange> m_cellBorderRanges;
    CktXmlDirectElement<CktCellRange> m_chartDataRange;
    CktXmlDirectElement<CktCellRange> m_chartXAxisLabelsRange;

    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfColumns;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfRows;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_sortRow;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_sortColumn;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_enableRowHeader;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_enableColumnHeader;
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_alternateRowColor;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isTableChartView;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_rowHeadersWidth;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_chartXAxisLabelsRangeAutoGenerate;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    void OnAfterInitialize() override;
    void OnBeforeDelete() override;

private:
    CktXmlContext* GetNewNodeContext();
    // Sets the six settings a read or emptied table starts from, through their setters.
    void SetReadDefaults(bool onlyAbsent);
    void ClearMaps();
    // The border between a cell and its neighbour below (vertical) or to the right.
    bool GetCellBorder(uint32_t row, uint32_t column, bool vertical, EktCellBorderType& type) const;
    void SetCellBorderSide(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type,
                           void (CktCellBorderRange::*set)(EktCellBorderType));
    void SetCellBorderGridOrNone(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool grid);
    // Applies one rectangle adjustment to every range and chart range.
    void AdjustRanges(bool (CktTableBusinessDataProperty::*adjust)(CktCellRange*, uint32_t, uint32_t), uint32_t index, uint32_t count);
    bool AdjustForInsertRow(CktCellRange* range, uint32_t index, uint32_t count);
    bool AdjustForInsertColumn(CktCellRange* range, uint32_t index, uint32_t count);

    CAtlMap<CString, CktRow*> m_rowsByUri;
    CAtlMap<CString, CktColumn*> m_columnsByUri;
    CAtlMap<uint32_t, CString> m_rowUriByIndex;
    CAtlMap<uint32_t, CString> m_columnUriByIndex;
    CAtlList<CktCell*> m_formulaCells;
    CktValuePropertyChangeBracket m_changeBracket{this};
    uint64_t m_changeStamp;
};
