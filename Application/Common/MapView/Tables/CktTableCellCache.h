// What the cells of a map view's tables show, kept from one drawing to the next: each cell's
// formatted text, the format facts its drawing reads and what the platform made to draw it. A
// table's cells are dropped when the table changed (its change stamp), when its definition or
// the locale is another, or when the platform's measuring is; a date formula's text is made
// again at each drawing.
#pragma once

#include "CString.h"
#include "EktTextAlignment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class CktTableBusinessDataProperty;
class CktTableDataContainerDefinition;

class CktTableCellCache {
public:
    // What the platform keeps of a cell to draw it again.
    class CktDrawnCell {
    public:
        virtual ~CktDrawnCell() = default;
    };

    struct Cell {
        CString text;
        EktTextAlignment alignment = EktTextAlignment(0);
        bool wrap = false;
        bool comment = false;
        std::unique_ptr<CktDrawnCell> drawn;
    };

    // The kept cells of one table.
    class Table {
    public:
        // The cell, made on first request (and again at each drawing for a date formula).
        Cell& Get(uint32_t row, uint32_t column);
        // What the platform keeps to draw a column's (row's) header.
        std::unique_ptr<CktDrawnCell>& Header(bool column, uint32_t index);

    private:
        friend class CktTableCellCache;
        struct Slot {
            Cell cell;
            uint64_t drawing = 0;
            bool dated = false;
        };
        const CktTableBusinessDataProperty* m_pTable = nullptr;
        const CktTableDataContainerDefinition* m_pDefinition = nullptr;
        uint64_t m_stamp = 0;
        const void* m_measuring = nullptr;
        std::string m_locale;
        uint64_t m_drawing = 0;
        uint64_t m_lastUse = 0;
        std::unordered_map<uint64_t, Slot> m_cells;
        std::unordered_map<uint64_t, std::unique_ptr<CktDrawnCell>> m_headers;
    };

    CktTableCellCache();
    ~CktTableCellCache();
    CktTableCellCache(const CktTableCellCache&) = delete;
    CktTableCellCache& operator=(const CktTableCellCache&) = delete;

    // The table's kept cells for a new drawing; measuring names what the platform measures
    // with. Tables not drawn for a while are let go.
    Table& BeginDrawing(CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition, const void* measuring);
    size_t GetTableCount() const { return m_tables.size(); }

private:
    void Sweep();

    std::unordered_map<const CktTableBusinessDataProperty*, Table> m_tables;
    uint64_t m_uses = 0;
    uint64_t m_nextSweep = 0;
    uint64_t m_lastSweep = 0;
};
