// What a table business type declares for its tables: default counts and size, header
// defaults, an alternate row colour, and formatting for the whole table, per row and per
// column. No business type declares one yet; the table code reads it where one is given.
#pragma once

#include "CString.h"
#include "CktCellFormatDefinition.h"
#include "CktFloatSize.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

struct CktTableLineDefinition {
    CString m_uri;
    CString m_name;
    // Row height or column width, 0 when not declared.
    float m_extent = 0.0f;
    CktCellFormatDefinition m_format;
};

class CktTableDataContainerDefinition {
public:
    CktTableLineDefinition* GetRowDefinition(uint32_t index) const { return Find(m_rows, index); }
    CktTableLineDefinition* GetColumnDefinition(uint32_t index) const { return Find(m_columns, index); }
    CktTableLineDefinition* FindRowDefinition(const CString& uri) const { return Find(m_rows, uri); }
    CktTableLineDefinition* FindColumnDefinition(const CString& uri) const { return Find(m_columns, uri); }
    CktTableLineDefinition* AddRowDefinition(uint32_t index) { return Add(m_rows, index); }
    CktTableLineDefinition* AddColumnDefinition(uint32_t index) { return Add(m_columns, index); }

    uint32_t m_defaultColumnCount = 0;
    uint32_t m_defaultRowCount = 0;
    CktFloatSize m_defaultSize{0.0f, 0.0f};
    float m_rowHeadersWidth = 0.0f;
    bool m_rowHeaderEnabled = true;
    bool m_columnHeaderEnabled = true;
    std::optional<uint32_t> m_alternateRowColor;
    CktCellFormatDefinition m_format;

private:
    using Lines = std::map<uint32_t, std::unique_ptr<CktTableLineDefinition>>;
    static CktTableLineDefinition* Find(const Lines& lines, uint32_t index)
    {
        auto found = lines.find(index);
        return found != lines.end() ? found->second.get() : nullptr;
    }
    static CktTableLineDefinition* Find(const Lines& lines, const CString& uri)
    {
        for (const auto& line : lines)
            if (!uri.IsEmpty() && line.second->m_uri == uri)
                return line.second.get();
        return nullptr;
    }
    static CktTableLineDefinition* Add(Lines& lines, uint32_t index)
    {
        auto& line = lines[index];
        if (!line)
            line = std::make_unique<CktTableLineDefinition>();
        return line.get();
    }

    Lines m_rows;
    Lines m_columns;
};
