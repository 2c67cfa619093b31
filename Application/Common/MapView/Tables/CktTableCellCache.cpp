/*
 * Keeps what a table's cells show so that a later drawing need not format them again. BeginDrawing
 * comes first in each drawing: it drops stale contents, renews the pointers and advances the
 * drawing number, and Get then fills cells on demand through the table manager and a resolver. A
 * running count of drawings, shared with Sweep, decides which tables are let go.
 */
#include "CktTableCellCache.h"

#include "CktCell.h"
#include "CktCellFormula.h"
#include "CktMapViewTableManager.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableFormatResolver.h"
#include "CktTableFormulaParser.h"

#include <CoreFoundation/CFLocale.h>

namespace {

std::string TableCacheLocaleName()
{
    std::string name;
    if (CFLocaleRef locale = CFLocaleCopyCurrent()) {
        // The identifier belongs to the locale, so it is copied out before the release.
        name = CString(CFLocaleGetIdentifier(locale)).GetUTF8();
        CFRelease(locale);
    }
    return name;
}

}  // namespace

CktTableCellCache::CktTableCellCache() = default;

CktTableCellCache::~CktTableCellCache() = default;

CktTableCellCache::Cell& CktTableCellCache::Table::Get(uint32_t row, uint32_t column)
{
    // The row fills the high 32 bits and the column the low ones, so no two cells share a key.
    auto [found, made] = m_cells.try_emplace(uint64_t(row) << 32 | column);
    Slot& slot = found->second;
    // Even a date formula is made just once per drawing; a later drawing number makes it stale.
    if (!made && !(slot.dated && slot.drawing != m_drawing))
        return slot.cell;
    auto* table = const_cast<CktTableBusinessDataProperty*>(m_pTable);
    const CktCell* cell = CktMapViewTableManager::GetCell(table, row, column);
    const CktTableFormatResolver resolver(table, m_pDefinition);
    slot.cell.text = CktMapViewTableManager::GetFormattedCellText(table, cell);
    slot.cell.alignment = resolver.GetTextAlignment(row, column);
    slot.cell.wrap = resolver.GetWrapText(row, column);
    slot.cell.comment = cell != nullptr && !cell->m_comment.IsNull() && !cell->m_comment.GetValue().IsEmpty();
    // What was drawn from the former text must not outlive it.
    slot.cell.drawn.reset();
    slot.dated = cell != nullptr && cell->HasCellFormula() && CktTableFormulaParser::IsDateFormula(cell->FindCellFormula()->GetFormula());
    slot.drawing = m_drawing;
    return slot.cell;
}

std::unique_ptr<CktTableCellCache::CktDrawnCell>& CktTableCellCache::Table::Header(bool column, uint32_t index)
{
    return m_headers[uint64_t(column ? 1 : 0) << 32 | index];
}

CktTableCellCache::Table& CktTableCellCache::BeginDrawing(CktTableBusinessDataProperty* table,
                                                          const CktTableDataContainerDefinition* definition, const void* measuring)
{
    // Sweeping before the lookup matters: a new entry still has last use 0 and would be erased
    // under the reference returned below.
    if (++m_uses >= m_nextSweep)
        Sweep();
    Table& kept = m_tables[table];
    std::string locale = TableCacheLocaleName();
    const uint64_t stamp = table != nullptr ? table->GetChangeStamp() : 0;
    if (kept.m_stamp != stamp || kept.m_pDefinition != definition || kept.m_measuring != measuring || kept.m_locale != locale) {
        kept.m_cells.clear();
        kept.m_headers.clear();
        kept.m_stamp = stamp;
        kept.m_pDefinition = definition;
        kept.m_measuring = measuring;
        kept.m_locale = std::move(locale);
    }
    kept.m_pTable = table;
    ++kept.m_drawing;
    kept.m_lastUse = m_uses;
    return kept;
}

// Tables not drawn since the last sweep go; sweeps come further apart as more tables are kept.
void CktTableCellCache::Sweep()
{
    for (auto at = m_tables.begin(); at != m_tables.end();) {
        if (at->second.m_lastUse <= m_lastSweep)
            at = m_tables.erase(at);
        else
            ++at;
    }
    m_lastSweep = m_uses;
    // With 10 tables left, the next sweep comes 4 * 10 + 256 = 296 drawings later.
    m_nextSweep = m_uses + 4 * m_tables.size() + 256;
}
