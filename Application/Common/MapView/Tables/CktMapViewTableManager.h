// The map view's knowledge of a topic's table as something to lay out and show: cell names and
// lookups, counts and sizes with their defaults, header and cell texts, the size of the table
// under its topic and how far a long cell text spills into its empty neighbours. Lengths are
// millimetres of the map.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktCellIndex.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "EktTextAlignment.h"

#include <cstdint>
#include <functional>
#include <memory>

class CktCell;
class CktTableBusinessDataProperty;
class CktTableCellCache;
class CktTableDataContainerDefinition;
class CktTopic;

class CktMapViewTableManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewTableManager)
public:
    static constexpr float kDefaultColumnWidth = 17.0f;
    static constexpr float kDefaultRowHeight = 4.7f;
    static constexpr float kDefaultRowHeadersWidth = 10.0f;
    static constexpr float kColumnHeaderHeight = 4.75f;
    static constexpr float kGridLine = 0.2645833f;
    static constexpr float kMaxComputedWidth = 113.4f;
    static constexpr float kMaxComputedHeight = 62.2f;
    static constexpr uint32_t kDefaultColumnCount = 26;
    static constexpr uint32_t kDefaultRowCount = 50;

    explicit CktMapViewTableManager(CObject* owner = nullptr);
    ~CktMapViewTableManager() override;

    // Cell names.
    static CString GetColumnLetters(uint32_t column);
    static CString FormatCellName(const CktCellIndex& index);
    static CktCellIndex ParseCellName(CString name, bool& valid);

    // Cells; tables are sparse, so any of them may be missing.
    static CktCell* GetCell(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column);
    static double GetCellNumber(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column, bool& isNumber);
    // A cell whose column is not in the table answers the column index 0xFFFFFFFF.
    static CktCellIndex GetCellIndex(const CktTableBusinessDataProperty* table, const CktCell* cell);

    // The topic's table and the table definition of its business type (null when none).
    static CktTableBusinessDataProperty* GetTopicTable(CktTopic* topic);
    static CktTableDataContainerDefinition* GetTopicTableDefinition(CktTopic* topic);

    // Counts and sizes; with the flag, what is missing takes the default.
    static uint32_t GetColumnCount(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                   bool useDefault);
    static uint32_t GetRowCount(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                bool useDefault);
    static float GetColumnWidth(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                uint32_t column, bool useDefault);
    static float GetRowHeight(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                              uint32_t row, bool useDefault);
    static float GetRowHeadersWidth(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                    bool useDefault);
    static bool IsRowHeaderEnabled(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition);
    static bool IsColumnHeaderEnabled(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition);
    static float GetColumnHeaderHeight() { return kColumnHeaderHeight; }

    // Header texts.
    static CString GetColumnHeaderText(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                       uint32_t column);
    static CString GetRowHeaderText(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                    uint32_t row);

    // Cell texts.
    static CString GetFormulaCellText(const CktTableBusinessDataProperty* table, const CktCell* cell, int& errorCode);
    static CString GetCellDisplayText(const CktTableBusinessDataProperty* table, const CktCell* cell);
    static CString GetFormattedCellText(CktTableBusinessDataProperty* table, const CktCell* cell);
    static CString GetCellText(CktTableBusinessDataProperty* table, uint32_t row, uint32_t column);
    static uint32_t GetLastUsedColumn(const CktTableBusinessDataProperty* table);
    static uint32_t GetLastUsedRow(const CktTableBusinessDataProperty* table);

    // The whole table under its topic.
    static CktFloatSize GetTableSize(CktTopic* topic);
    static void AddScrolledExtent(CktTopic* topic, CktFloatSize& size);
    static uint32_t CountFittingColumns(CktTopic* topic, float width);
    static uint32_t CountFittingRows(const CktFloatSize& size);

    // The text of a cell spilling into empty neighbours: clip rectangle, layout rectangle and the
    // last column covered. The width of the text in points comes from the measurer given.
    using TextWidthMeasurer = std::function<float(CktTableBusinessDataProperty* table, uint32_t row, uint32_t column)>;
    static void GetTextOverflow(CktTopic* topic, uint32_t row, uint32_t column, const CktFloatRect& cell, const TextWidthMeasurer& measure,
                                CktFloatRect& clip, CktFloatRect& layout, uint32_t& lastColumn);
    // The same for a text of the width (points) and alignment given, with the cells of its
    // row answering whether they are empty; clip, layout and lastColumn start as the cell.
    using EmptyCellTest = std::function<bool(uint32_t column)>;
    static void SpreadTextOverflow(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                   uint32_t column, const CktFloatRect& cell, float textWidth, EktTextAlignment alignment,
                                   const EmptyCellTest& isEmpty, CktFloatRect& clip, CktFloatRect& layout, uint32_t& lastColumn);

    // What this view's tables show, kept between drawings.
    CktTableCellCache& GetCellCache();

private:
    CObject* m_pOwner;
    std::unique_ptr<CktTableCellCache> m_cellCache;
};
