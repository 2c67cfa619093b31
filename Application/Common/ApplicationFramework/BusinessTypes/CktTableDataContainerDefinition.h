// What a table business type declares for its tables: default counts, header defaults, an
// alternate row colour, the row-headers width, and formatting for the whole table, per row and
// per column. The table code reads it where a topic's type gives one.
#pragma once

#include "CString.h"
#include "CktBusinessDataContainerDefinition.h"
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

class CktTableDataContainerDefinition : public CktBusinessDataContainerDefinition {
    DECLARE_RUNTIME_CLASS(CktTableDataContainerDefinition)
public:
    static constexpr uint32_t kEffectiveDefaultRowCount = 50;
    static constexpr uint32_t kEffectiveDefaultColumnCount = 26;
    // The largest automatic size of a table container.
    static constexpr float kLargestAutomaticWidth = 113.4f;
    static constexpr float kLargestAutomaticHeight = 62.2f;
    static constexpr uint32_t kOpaqueBlack = 0xFF000000u;
    // Stands for an unset alternate row colour.
    static constexpr uint32_t kTransparentWhite = 0x00FFFFFFu;

    CktTableDataContainerDefinition();
    ~CktTableDataContainerDefinition() override;

    bool IsPinnable() const override { return false; }
    bool IsCollapsible() const override { return true; }
    bool IsScrollable() const override { return true; }

    // The stored count, or the effective default for 0 when asked to substitute.
    uint32_t GetDefaultRowCount(bool substitute) const;
    uint32_t GetDefaultColumnCount(bool substitute) const;

    CktTableLineDefinition* GetRowDefinition(uint32_t index) const { return Find(m_rows, index); }
    CktTableLineDefinition* GetColumnDefinition(uint32_t index) const { return Find(m_columns, index); }
    CktTableLineDefinition* FindRowDefinition(const CString& uri) const { return Find(m_rows, uri); }
    CktTableLineDefinition* FindColumnDefinition(const CString& uri) const { return Find(m_columns, uri); }
    CktTableLineDefinition* AddRowDefinition(uint32_t index) { return Add(m_rows, index); }
    CktTableLineDefinition* AddColumnDefinition(uint32_t index) { return Add(m_columns, index); }
    CktCellFormatDefinition* GetCellFormatDefinition() { return &m_format; }

    uint32_t m_defaultColumnCount = 0;
    uint32_t m_defaultRowCount = 0;
    float m_rowHeadersWidth = 0.0f;
    bool m_rowHeaderEnabled = true;
    bool m_columnHeaderEnabled = true;
    bool m_furtherFlag = false;
    std::optional<uint32_t> m_alternateRowColor;
    uint32_t m_optionBits = 0x6f;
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
