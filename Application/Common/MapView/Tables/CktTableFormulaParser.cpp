#include "CktTableFormulaParser.h"

#include "CktCell.h"
#include "CktCellFormula.h"
#include "CktCellValue.h"
#include "CktColumn.h"
#include "CktDisplayTimeText.h"
#include "CktDateUtilities.h"
#include "CktMapViewTableManager.h"
#include "CktRow.h"
#include "CktStringConversionUtilities.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableCellNames.h"
#include "CTime.h"

#include <CoreFoundation/CFString.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Chained formula cells up to this depth reuse their parsers.
constexpr size_t kKeptChildParserDepth = 16;

// The mark that table editing leaves where a referenced cell was deleted, as written in every
// language.
constexpr char16_t kFormulaDeletedReferenceMark[] = u"#REF!";

bool IsFormulaNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

double FormulaAdd(double a, double b) { return a + b; }
double FormulaSubtract(double a, double b) { return a - b; }
double FormulaMultiply(double a, double b) { return a * b; }
double FormulaDivide(double a, double b)
{
    if (b == 0.0)
        throw mu::ParserError(mu::ecDIV_BY_ZERO);
    return a / b;
}
double FormulaPower(double a, double b) { return std::pow(a, b); }
double FormulaLess(double a, double b) { return a < b; }
double FormulaGreater(double a, double b) { return a > b; }
double FormulaLessOrEqual(double a, double b) { return a <= b; }
double FormulaGreaterOrEqual(double a, double b) { return a >= b; }
double FormulaEqual(double a, double b) { return a == b; }
double FormulaNotEqual(double a, double b) { return a != b; }
double FormulaAnd(double a, double b) { return a != 0.0 && b != 0.0; }
double FormulaOr(double a, double b) { return a != 0.0 || b != 0.0; }

// The current time in the user's short time style.
CString FormulaCurrentShortTime()
{
    return CktDisplayTimeText::ShortTime(CTime::GetCurrentTime());
}

CString FormulaBody(const CString& formula)
{
    CString body = formula.GetLength() > 0 ? formula.Mid(1) : CString();
    body.Trim();
    return body;
}

}  // namespace

CktTableFormulaParser::CktTableFormulaParser(const CString& formula, const CktCellIndex& cell,
                                             const CktTableBusinessDataProperty* table, CktTableFormulaParser* parent)
    : m_pParent(parent), m_formula(formula), m_cell(cell)
{
    m_context.table = table;
    if (parent != nullptr) {
        m_context.cache = parent->m_context.cache;
        m_depth = parent->m_depth + 1;
    } else {
        m_ownCache = std::make_unique<CktCellValueCache>(17);
        m_context.cache = m_ownCache.get();
    }
    SetVarFactory(&CktTableFormulaParser::CreateCellVariable, this);
    DefineNameChars("0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ:");
    DefineTableOperators();
    DefineFun("sum", &CktTableFormulaParser::Sum, true);
    DefineFun("min", &CktTableFormulaParser::Min, true);
    DefineFun("max", &CktTableFormulaParser::Max, true);
    DefineFun("average", &CktTableFormulaParser::Average, true);
    DefineFun("count", &CktTableFormulaParser::Count, true);
}

CktTableFormulaParser::~CktTableFormulaParser() = default;

// The parser's own operators replace the built-in ones so that a division by zero is an
// error rather than an infinite result.
void CktTableFormulaParser::DefineTableOperators()
{
    EnableBuiltInOprt(false);
    DefineOprt("+", FormulaAdd, mu::prADD_SUB, mu::oaLEFT, true);
    DefineOprt("-", FormulaSubtract, mu::prADD_SUB, mu::oaLEFT, true);
    DefineOprt("*", FormulaMultiply, mu::prMUL_DIV, mu::oaLEFT, true);
    DefineOprt("/", FormulaDivide, mu::prMUL_DIV, mu::oaLEFT, true);
    DefineOprt("^", FormulaPower, mu::prPOW, mu::oaRIGHT, true);
    DefineOprt("<", FormulaLess, mu::prCMP, mu::oaLEFT, true);
    DefineOprt(">", FormulaGreater, mu::prCMP, mu::oaLEFT, true);
    DefineOprt("<=", FormulaLessOrEqual, mu::prCMP, mu::oaLEFT, true);
    DefineOprt(">=", FormulaGreaterOrEqual, mu::prCMP, mu::oaLEFT, true);
    DefineOprt("==", FormulaEqual, mu::prCMP, mu::oaLEFT, true);
    DefineOprt("!=", FormulaNotEqual, mu::prCMP, mu::oaLEFT, true);
    DefineOprt("&&", FormulaAnd, mu::prLAND, mu::oaLEFT, true);
    DefineOprt("||", FormulaOr, mu::prLOR, mu::oaLEFT, true);
}

void CktTableFormulaParser::Reset(const CString& formula, const CktCellIndex& cell, const CktTableBusinessDataProperty* table,
                                  CktTableFormulaParser* parent)
{
    ClearVar();
    m_pParent = parent;
    if (parent != nullptr) {
        m_ownCache.reset();
        m_context.cache = parent->m_context.cache;
        m_depth = parent->m_depth + 1;
    } else {
        if (m_ownCache == nullptr)
            m_ownCache = std::make_unique<CktCellValueCache>(17);
        m_ownCache->clear();
        m_context.cache = m_ownCache.get();
        m_depth = 0;
    }
    m_context.table = table;
    m_context.error = kErrorNone;
    m_formula = formula;
    m_cell = cell;
    m_result = 0.0;
}

double CktTableFormulaParser::Calculate()
{
    return Evaluate(m_formula, m_cell);
}

double CktTableFormulaParser::Evaluate(CString formula, const CktCellIndex& cell)
{
    m_result = 0.0;
    m_cell = cell;
    if (HasDeletedReference(formula)) {
        m_context.error = kErrorDeletedReference;
        return m_result;
    }
    std::string text = formula.GetUTF8();
    if (!text.empty() && text[0] == '=')
        text.erase(0, 1);
    if (text.size() >= kMaxFormulaLength) {
        m_context.error = kErrorSyntax;
        return m_result;
    }
    try {
        std::string expanded = ExpandCellRanges(text, m_context.table);
        for (char& c : expanded)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        if (m_context.error == kErrorNone) {
            SetExpr(expanded);
            errno = 0;
            const double value = Eval();
            if (errno == ERANGE || !std::isfinite(value))
                m_context.error = kErrorOutOfRange;
            else
                m_result = value;
        }
    } catch (const mu::ParserError& error) {
        if (error.GetCode() == mu::ecDIV_BY_ZERO)
            m_context.error = kErrorDivisionByZero;
        else if (m_context.error == kErrorNone)
            m_context.error = kErrorSyntax;
        m_result = 0.0;
    } catch (...) {
        if (m_context.error == kErrorNone)
            m_context.error = kErrorSyntax;
        m_result = 0.0;
    }
    return m_result;
}

std::string CktTableFormulaParser::ExpandCellRanges(const std::string& formula, const CktTableBusinessDataProperty* table)
{
    std::string result;
    result.reserve(formula.size());
    size_t named = 0;
    uint64_t walked = 0;
    for (size_t at = 0; at < formula.size();) {
        if (!IsFormulaNameChar(formula[at])) {
            result += formula[at++];
            continue;
        }
        size_t end = at;
        while (end < formula.size() && IsFormulaNameChar(formula[end]))
            ++end;
        const std::string_view token(formula.data() + at, end - at);
        at = end;
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) {
            result += token;
            continue;
        }
        // A range stands as a whole token: two cell names around one colon.
        CktCellIndex topLeft, bottomRight;
        if (!CktTableCellNames::Parse(token.substr(0, colon), topLeft) ||
            !CktTableCellNames::Parse(token.substr(colon + 1), bottomRight)) {
            m_context.error = kErrorInvalidName;
            return formula;
        }
        if (topLeft.column <= m_cell.column && m_cell.column <= bottomRight.column && topLeft.row <= m_cell.row &&
            m_cell.row <= bottomRight.row) {
            m_context.error = kErrorCircularReference;
            return formula;
        }
        std::string list;
        bool tooLarge = false;
        const auto add = [&](const CktCell* cell, uint32_t row, uint32_t column) {
            if (cell == nullptr || tooLarge)
                return;
            const CktCellValue* value = cell->FindCellValue();
            const bool isNumber = value != nullptr && !value->m_type.IsNull() && value->m_type.GetValue() == kTableDataValueTypeNumber;
            if (!cell->HasCellFormula() && !isNumber)
                return;
            if (++named > kMaxRangeCells) {
                tooLarge = true;
                return;
            }
            if (!list.empty())
                list += ',';
            list += CktTableCellNames::ColumnLetters(column);
            list += std::to_string(uint64_t(row) + 1);
        };
        if (table != nullptr && topLeft.row <= bottomRight.row && topLeft.column <= bottomRight.column) {
            // Counted in 64 bits, edges included: a one-column range of a billion rows is huge.
            const uint64_t area = (uint64_t(bottomRight.row - topLeft.row) + 1) * (uint64_t(bottomRight.column - topLeft.column) + 1);
            // Every row and cell passed over counts, so that many ranges of empty cells end too.
            const auto pass = [&] {
                if (++walked > kMaxRangeWalk)
                    tooLarge = true;
                return !tooLarge;
            };
            if (area > kDenseRangeLimit) {
                for (POSITION rows = table->GetRowHeadPosition(); rows != nullptr && pass();) {
                    const CktRow* row = table->GetNextRow(rows);
                    const uint32_t r = row->GetIndex();
                    if (r < topLeft.row || r > bottomRight.row)
                        continue;
                    for (POSITION cells = row->GetCellHeadPosition(); cells != nullptr && pass();) {
                        const CktCell* cell = row->GetNextCell(cells);
                        const CktColumn* column = table->GetColumn(cell->GetColumnUri());
                        if (column != nullptr && column->GetIndex() >= topLeft.column && column->GetIndex() <= bottomRight.column)
                            add(cell, r, column->GetIndex());
                    }
                }
            } else {
                for (uint32_t r = topLeft.row; r <= bottomRight.row && pass(); ++r) {
                    if (table->GetRow(r) != nullptr)
                        for (uint32_t c = topLeft.column; c <= bottomRight.column && pass(); ++c)
                            add(CktMapViewTableManager::GetCell(table, r, c), r, c);
                    if (r == bottomRight.row)
                        break;
                }
            }
        }
        if (tooLarge) {
            m_context.error = kErrorRangeTooLarge;
            return formula;
        }
        result += list;
    }
    return result;
}

bool CktTableFormulaParser::IsCellBeingEvaluated(const CktCellIndex& index) const
{
    for (const CktTableFormulaParser* parser = this; parser != nullptr; parser = parser->m_pParent)
        if (parser->m_cell == index)
            return true;
    return false;
}

bool CktTableFormulaParser::LookupCachedCellValue(const CktCellIndex& index, double*& value) const
{
    if (m_context.cache == nullptr)
        return false;
    auto found = m_context.cache->find(index);
    if (found == m_context.cache->end())
        return false;
    value = found->second.get();
    return true;
}

double* CktTableFormulaParser::CreateCellVariable(const char* name, void* userData)
{
    auto* parser = static_cast<CktTableFormulaParser*>(userData);
    CktTableFormulaContext& context = parser->m_context;
    CktCellIndex index;
    double value = 0.0;
    if (!CktTableCellNames::Parse(std::string_view(name), index)) {
        context.error = kErrorInvalidName;
    } else if (index == parser->m_cell) {
        context.error = kErrorCircularReference;
    } else {
        double* cached = nullptr;
        if (parser->LookupCachedCellValue(index, cached))
            return cached;
        const CktCell* cell = CktMapViewTableManager::GetCell(context.table, index.row, index.column);
        if (cell != nullptr && cell->HasCellFormula()) {
            if (parser->IsCellBeingEvaluated(index)) {
                context.error = kErrorCircularReference;
            } else if (parser->m_depth + 1 > kMaxDepth) {
                context.error = kErrorTooDeep;
            } else {
                // On the heap: a long chain of formula cells nests one parser per cell. Those of
                // the first levels serve again, as making one defines all its functions.
                thread_local std::vector<std::unique_ptr<CktTableFormulaParser>> keptChildren;
                const CString formula(cell->FindCellFormula()->GetFormula());
                const size_t depth = size_t(parser->m_depth) + 1;
                std::unique_ptr<CktTableFormulaParser> made;
                CktTableFormulaParser* child = nullptr;
                if (depth <= kKeptChildParserDepth) {
                    if (keptChildren.size() < depth)
                        keptChildren.resize(depth);
                    std::unique_ptr<CktTableFormulaParser>& kept = keptChildren[depth - 1];
                    if (kept == nullptr)
                        kept = std::make_unique<CktTableFormulaParser>(formula, index, context.table, parser);
                    else
                        kept->Reset(formula, index, context.table, parser);
                    child = kept.get();
                } else {
                    made = std::make_unique<CktTableFormulaParser>(formula, index, context.table, parser);
                    child = made.get();
                }
                child->Calculate();
                value = child->GetResult();
                context.error = child->GetErrorCode();
            }
        } else {
            bool isNumber = false;
            value = CktMapViewTableManager::GetCellNumber(context.table, index.row, index.column, isNumber);
        }
    }
    if (context.error != kErrorNone)
        throw mu::ParserError(mu::ecGENERIC);
    auto& slot = (*context.cache)[index];
    slot = std::make_unique<double>(value);
    return slot.get();
}

double CktTableFormulaParser::Sum(const double* values, int count)
{
    double sum = 0.0;
    for (int index = 0; index < count; ++index)
        sum += values[index];
    return sum;
}

double CktTableFormulaParser::Min(const double* values, int count)
{
    if (count <= 0)
        return 0.0;
    double smallest = std::numeric_limits<double>::max();
    for (int index = 0; index < count; ++index)
        smallest = std::min(smallest, values[index]);
    return smallest;
}

double CktTableFormulaParser::Max(const double* values, int count)
{
    if (count <= 0)
        return 0.0;
    double largest = values[0];
    for (int index = 1; index < count; ++index)
        largest = std::max(largest, values[index]);
    return largest;
}

double CktTableFormulaParser::Average(const double* values, int count)
{
    if (count <= 0)
        throw mu::ParserError();
    return Sum(values, count) / count;
}

double CktTableFormulaParser::Count(const double*, int count)
{
    return count;
}

bool CktTableFormulaParser::HasDeletedReference(const CString& formula)
{
    static const CString localized = CString::StringFromResource(CFSTR("IDS_FORMULA_REFERENCE_INVALID"));
    // Searched in the units themselves: every formula shown is checked.
    const std::u16string_view text(formula.GetUTF16Ptr(), size_t(formula.GetLength()));
    const std::u16string_view mark(localized.GetUTF16Ptr(), size_t(localized.GetLength()));
    if (!mark.empty() && text.find(mark) != std::u16string_view::npos)
        return true;
    return text.find(kFormulaDeletedReferenceMark) != std::u16string_view::npos;
}

bool CktTableFormulaParser::IsDateFormula(const CString& formula)
{
    const CString body = FormulaBody(formula);
    return body.CompareNoCase(CString(u"NOW()")) == 0 || body.CompareNoCase(CString(u"TODAY()")) == 0;
}

CString CktTableFormulaParser::GetFormulaDisplayText(const CString& formula, const CktCellIndex& cell,
                                                     const CktTableBusinessDataProperty* table, int& errorCode)
{
    errorCode = kErrorNone;
    const CString body = FormulaBody(formula);
    if (body.CompareNoCase(CString(u"NOW()")) == 0)
        return CktDateUtilities::CurrentShortDateString() + CString(u" ") + FormulaCurrentShortTime();
    if (body.CompareNoCase(CString(u"TODAY()")) == 0)
        return CktDateUtilities::CurrentShortDateString();
    // One parser serves every formula shown on the thread; making one defines all its functions.
    thread_local std::unique_ptr<CktTableFormulaParser> reused;
    if (reused == nullptr)
        reused = std::make_unique<CktTableFormulaParser>(formula, cell, table, nullptr);
    else
        reused->Reset(formula, cell, table);
    reused->Calculate();
    errorCode = reused->GetErrorCode();
    const double result = reused->GetResult();
    // Nothing of the table stays behind.
    reused->Reset(CString(), cell, nullptr);
    if (errorCode != kErrorNone)
        return GetErrorText(errorCode);
    return CktStringConversionUtilities::DoubleToString(result);
}

CString CktTableFormulaParser::GetErrorText(int errorCode)
{
    switch (errorCode) {
    case kErrorNone:
        return CString();
    case kErrorInvalidName:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_RANGE_INVALID"));
    case kErrorDivisionByZero:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_DIVISION_BY_ZERO"));
    case kErrorCircularReference:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_CIRCULAR_REFERENCE"));
    case kErrorOutOfRange:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_OUT_OF_RANGE"));
    case kErrorDeletedReference:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_REFERENCE_INVALID"));
    case kErrorTooDeep:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_TOO_DEEP"));
    case kErrorRangeTooLarge:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_RANGE_TOO_LARGE"));
    default:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_SYNTAX_INVALID"));
    }
}

CString CktTableFormulaParser::BuildFunctionFormula(int function, const CString& range)
{
    static const char16_t* const names[] = {u"SUM", u"AVERAGE", u"COUNT", u"MAX", u"MIN", u"NOW", u"TODAY"};
    const CString name = function >= 1 && function <= 7 ? CString(names[function - 1]) : CString();
    return CString(u"=") + name + CString(u"(") + range + CString(u")");
}
