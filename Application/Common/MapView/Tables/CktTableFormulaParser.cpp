/*
 * Works out the value of a table cell's formula with muParser and turns it, or the error met, into
 * the text the cell shows. Evaluate rewrites the ranges and lowers the case of the text, then Eval
 * asks CreateCellVariable for each name it does not know yet. ResolveCell answers from the shared
 * cache, from the table, or by running a child parser for a cell that holds a formula itself.
 * Errors are written to m_context.error first and then thrown as muParser exceptions, so that
 * Evaluate can tell them apart when it catches them. The table functions are static and find the
 * gathered ranges through a thread-local pointer, which has to be set while Eval runs.
 */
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

#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

namespace {

// Chained formula cells up to this depth reuse their parsers.
constexpr size_t kKeptChildParserDepth = 16;

// The mark that table editing leaves where a referenced cell was deleted, as written in every
// language.
constexpr char16_t kFormulaDeletedReferenceMark[] = u"#REF!";

// The colon counts as a name character, so "A1:B3" is scanned as one token. The set has to agree
// with the one given to DefineNameChars in the constructor.
bool IsFormulaNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

// The names of a gathered range: "r:" and its number. No name of the formula holds a colon
// once its ranges are expanded.
constexpr std::string_view kGatheredRangePrefix = "r:";
// Has to stay a power of two: a range's number fills the low 16 bits of its mark, and
// GatheredValues uses this value less one as the mask.
constexpr size_t kMaxGatheredRanges = 0x10000;

// A gathered range is marked by a quiet NaN holding a key of the process and the range's
// number, which no cell's value holds.
constexpr uint64_t kQuietNaNBits = 0x7FF8000000000000u;

uint64_t GatheredRangeKey()
{
    static const uint64_t key = [] {
        // Drawn once, on first use; every mark of the process then carries the same key.
        std::random_device device;
        const uint64_t bits = (uint64_t(device()) << 32) ^ device();
        // Keeps 35 bits and shifts them to bits 16 to 50, above the range number and below the
        // quiet bit 51. The low bit is forced on so that the key is never zero and no mark equals
        // the plain quiet NaN.
        return ((bits & 0x7FFFFFFFFu) | 1u) << 16;
    }();
    return key;
}

double GatheredRangeMark(size_t range)
{
    // The number must be below kMaxGatheredRanges, or it would run into the bits of the key.
    return std::bit_cast<double>(kQuietNaNBits | GatheredRangeKey() | uint64_t(range));
}

bool IsTableFunctionName(std::string_view name)
{
    // Has to list the same names that the constructor gives to DefineFun.
    static constexpr std::string_view names[] = {"sum", "min", "max", "average", "count"};
    for (std::string_view known : names) {
        if (known.size() != name.size())
            continue;
        // Letter case is folded here because ranges are expanded before Evaluate lowers the text:
        // 'S' | 0x20 is 's'.
        bool same = true;
        for (size_t at = 0; at < name.size() && same; ++at)
            same = char(name[at] | 0x20) == known[at];
        if (same)
            return true;
    }
    return false;
}

// Whether the text from begin to end stands between the parenthesis or the commas of an
// argument list, blanks aside.
bool StandsAsArgument(const std::string& formula, size_t begin, size_t end)
{
    // Only a range that is a whole argument may become a mark, since arithmetic on the mark would
    // be arithmetic on a NaN. In "SUM(A1:A3 , 2)" the range qualifies; in "SUM(A1:A3*2)" the '*'
    // after it rules it out.
    while (begin > 0 && formula[begin - 1] == ' ')
        --begin;
    while (end < formula.size() && formula[end] == ' ')
        ++end;
    return begin > 0 && (formula[begin - 1] == '(' || formula[begin - 1] == ',') && end < formula.size() &&
           (formula[end] == ')' || formula[end] == ',');
}

// The parser whose expression is worked out on this thread, whose gathered ranges its table
// functions read.
thread_local const CktTableFormulaParser* t_pEvaluating = nullptr;

// Child parsers run inside the Eval of their parent, so the pointer is put back when a child ends,
// by an exception too. Otherwise the parent's functions would look for their ranges in the child.
class EvaluatingScope {
public:
    explicit EvaluatingScope(const CktTableFormulaParser* parser) : m_previous(t_pEvaluating) { t_pEvaluating = parser; }
    ~EvaluatingScope() { t_pEvaluating = m_previous; }
    EvaluatingScope(const EvaluatingScope&) = delete;
    EvaluatingScope& operator=(const EvaluatingScope&) = delete;

private:
    const CktTableFormulaParser* m_previous;
};

double FormulaAdd(double a, double b) { return a + b; }
double FormulaSubtract(double a, double b) { return a - b; }
double FormulaMultiply(double a, double b) { return a * b; }
double FormulaDivide(double a, double b)
{
    // Also true for negative zero. Evaluate recognises this code and reports kErrorDivisionByZero.
    if (b == 0.0)
        throw mu::ParserError(mu::ecDIV_BY_ZERO);
    return a / b;
}
// A power with no real value, such as -8 to 0.5, gives NaN; if that reaches the result, Evaluate
// reports it as out of range.
double FormulaPower(double a, double b) { return std::pow(a, b); }
// The comparisons give 1 or 0 as numbers, so "(A1>2)*5" is 5 when A1 is 3 and 0 when it is 1.
double FormulaLess(double a, double b) { return a < b; }
double FormulaGreater(double a, double b) { return a > b; }
double FormulaLessOrEqual(double a, double b) { return a <= b; }
double FormulaGreaterOrEqual(double a, double b) { return a >= b; }
double FormulaEqual(double a, double b) { return a == b; }
double FormulaNotEqual(double a, double b) { return a != b; }
// Both operands are worked out before the call, so nothing is short-circuited: "A1!=0 && 1/A1>2"
// still fails with a division by zero when A1 is 0.
double FormulaAnd(double a, double b) { return a != 0.0 && b != 0.0; }
double FormulaOr(double a, double b) { return a != 0.0 || b != 0.0; }

// The current time in the user's short time style.
CString FormulaCurrentShortTime()
{
    return CktDisplayTimeText::ShortTime(CTime::GetCurrentTime());
}

CString FormulaBody(const CString& formula)
{
    // Drops the first character without looking at it, as it expects the '='. "= NOW() " becomes
    // "NOW()", and an empty formula stays empty.
    CString body = formula.GetLength() > 0 ? formula.Mid(1) : CString();
    body.Trim();
    return body;
}

}  // namespace

// Only sets the parser up; nothing is evaluated before Calculate or Evaluate. A child keeps plain
// pointers to its parent and to the top-level parser's cache, so both have to outlive its
// evaluation.
CktTableFormulaParser::CktTableFormulaParser(const CString& formula, const CktCellIndex& cell,
                                             const CktTableBusinessDataProperty* table, CktTableFormulaParser* parent)
    : m_pParent(parent), m_formula(formula), m_cell(cell)
{
    m_context.table = table;
    if (parent != nullptr) {
        m_context.cache = parent->m_context.cache;
        m_depth = parent->m_depth + 1;
    } else {
        // The number is only the initial bucket count; the map grows beyond it.
        m_ownCache = std::make_unique<CktCellValueCache>(17);
        m_context.cache = m_ownCache.get();
    }
    // Called by muParser for a name it has no variable for, with this parser as the user data.
    SetVarFactory(&CktTableFormulaParser::CreateCellVariable, this);
    // The colon lets muParser read the name of a gathered range, such as "r:0", as one name.
    DefineNameChars("0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ:");
    DefineTableOperators();
    // The names are in lower case because muParser tells cases apart and Evaluate lowers the whole
    // expression.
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
    // Has to come first, as muParser refuses to define an operator whose name is built in while
    // the built-in ones are on. It turns them all off, so each one that formulas may use is
    // defined again below; a single '=' is not among them.
    EnableBuiltInOprt(false);
    DefineOprt("+", FormulaAdd, mu::prADD_SUB, mu::oaLEFT, true);
    DefineOprt("-", FormulaSubtract, mu::prADD_SUB, mu::oaLEFT, true);
    DefineOprt("*", FormulaMultiply, mu::prMUL_DIV, mu::oaLEFT, true);
    DefineOprt("/", FormulaDivide, mu::prMUL_DIV, mu::oaLEFT, true);
    // Groups from the right: 2^3^2 is 2^9, or 512.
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
    // Goes before the cache and the ranges are emptied, because muParser's variables point at
    // doubles held in them.
    ClearVar();
    m_pParent = parent;
    if (parent != nullptr) {
        // A child reads and fills the cache of the whole evaluation, so one of its own would only
        // hold stale values.
        m_ownCache.reset();
        m_context.cache = parent->m_context.cache;
        m_depth = parent->m_depth + 1;
    } else {
        if (m_ownCache == nullptr)
            m_ownCache = std::make_unique<CktCellValueCache>(17);
        // Values of an earlier evaluation may no longer match the table, so a top-level parser
        // starts with an empty cache.
        m_ownCache->clear();
        m_context.cache = m_ownCache.get();
        m_depth = 0;
    }
    m_context.table = table;
    m_context.error = kErrorNone;
    m_ranges.clear();
    m_formula = formula;
    m_cell = cell;
    m_result = 0.0;
}

double CktTableFormulaParser::Calculate()
{
    // The error code is not cleared here or in Evaluate. A parser whose evaluation failed has to
    // go through Reset before it is used again.
    return Evaluate(m_formula, m_cell);
}

// Returns 0 on failure as well, so the caller has to ask GetErrorCode whether the number means
// anything.
double CktTableFormulaParser::Evaluate(CString formula, const CktCellIndex& cell)
{
    m_result = 0.0;
    m_cell = cell;
    // The names of the last expression may point into its gathered ranges.
    ClearVar();
    // A range's number is its index in this list, so numbering starts again at 0 for each
    // expression.
    m_ranges.clear();
    ++ThreadWorkCounts().formulas;
    // Checked before parsing so that the cell shows the error for a deleted reference rather than
    // one for bad syntax.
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
        std::string expanded = ExpandCellRanges(text, m_context.table, true);
        // After this "SUM(A1)" is "sum(a1)", which matches the defined functions and makes A1 and
        // a1 the same variable. Bytes outside A to Z are left alone.
        for (char& c : expanded)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        // ExpandCellRanges reports failure through the error code and does not throw, so the code
        // is tested before its text is used.
        if (m_context.error == kErrorNone) {
            ThreadWorkCounts().parsedCharacters += expanded.size();
            SetExpr(expanded);
            // Library functions set errno but do not clear it; an old ERANGE would spoil a good
            // result.
            errno = 0;
            const EvaluatingScope evaluating(this);
            // The cells are read in here, while muParser parses the expression, so child parsers
            // run and errors of the cells are thrown during this call.
            const double value = Eval();
            // Catches infinity and NaN: 10^200*10^200 overflows and is reported rather than shown.
            if (errno == ERANGE || !std::isfinite(value))
                m_context.error = kErrorOutOfRange;
            else
                m_result = value;
        }
    } catch (const mu::ParserError& error) {
        // ResolveCell and CreateCellVariable set a precise code before they throw, and that code
        // is kept. A muParser error that comes with no code set counts as a syntax error.
        if (error.GetCode() == mu::ecDIV_BY_ZERO)
            m_context.error = kErrorDivisionByZero;
        else if (m_context.error == kErrorNone)
            m_context.error = kErrorSyntax;
        m_result = 0.0;
    } catch (...) {
        // Covers whatever else is thrown, such as a failed allocation, so that one formula cannot
        // break off the caller's work.
        if (m_context.error == kErrorNone)
            m_context.error = kErrorSyntax;
        m_result = 0.0;
    }
    return m_result;
}

// Copies the text in one pass and replaces each range token. If A2 holds text and A1 and A3
// numbers, "SUM(A1:A3)*2" becomes "SUM(A1,A3)*2", or "SUM(r:0)*2" with gather. On an error it sets
// m_context.error and returns the formula unchanged.
std::string CktTableFormulaParser::ExpandCellRanges(const std::string& formula, const CktTableBusinessDataProperty* table, bool gather)
{
    std::string result;
    result.reserve(formula.size());
    // One count for all ranges of the formula, so many small ranges meet the same limits as a
    // large one.
    RangeCaps caps;
    // For each parenthesis open, whether it holds the arguments of a table function.
    std::vector<bool> functionArguments;
    std::string_view lastName;
    size_t lastNameEnd = std::string::npos;
    for (size_t at = 0; at < formula.size();) {
        if (!IsFormulaNameChar(formula[at])) {
            // The name has to touch the parenthesis. The stack lets nested parentheses hide the
            // function: in "SUM((A1:A3))" the inner one has no name before it, so the range is
            // written out as a list.
            if (formula[at] == '(')
                functionArguments.push_back(lastNameEnd == at && IsTableFunctionName(lastName));
            else if (formula[at] == ')' && !functionArguments.empty())
                functionArguments.pop_back();
            result += formula[at++];
            continue;
        }
        const size_t begin = at;
        while (at < formula.size() && IsFormulaNameChar(formula[at]))
            ++at;
        const std::string_view token(formula.data() + begin, at - begin);
        const size_t colon = token.find(':');
        // Numbers pass through here too: "1.5" is copied as "1", "." and "5", which leaves it as
        // it was.
        if (colon == std::string_view::npos) {
            result += token;
            lastName = token;
            lastNameEnd = at;
            continue;
        }
        // A range stands as a whole token: two cell names around one colon.
        CktCellIndex topLeft, bottomRight;
        if (!CktTableCellNames::Parse(token.substr(0, colon), topLeft) ||
            !CktTableCellNames::Parse(token.substr(colon + 1), bottomRight)) {
            m_context.error = kErrorInvalidName;
            return formula;
        }
        // A formula inside its own range is refused before any cell is read: in A5, "SUM(A1:A9)"
        // covers rows 0 to 8 and the cell's row is 4. Cycles through other cells are found later,
        // in ResolveCell.
        if (topLeft.column <= m_cell.column && m_cell.column <= bottomRight.column && topLeft.row <= m_cell.row &&
            m_cell.row <= bottomRight.row) {
            m_context.error = kErrorCircularReference;
            return formula;
        }
        std::vector<CktCellIndex> cells;
        if (!CollectRangeCells(topLeft, bottomRight, table, caps, cells)) {
            m_context.error = kErrorRangeTooLarge;
            return formula;
        }
        if (gather && !cells.empty() && !functionArguments.empty() && functionArguments.back() &&
            m_ranges.size() < kMaxGatheredRanges && StandsAsArgument(formula, begin, at)) {
            // The name carries the index that the push below is about to fill. The values are read
            // later, when muParser asks for the name.
            result += kGatheredRangePrefix;
            result += std::to_string(m_ranges.size());
            m_ranges.push_back(GatheredRange{std::move(cells), {}, 0.0});
            continue;
        }
        for (size_t index = 0; index < cells.size(); ++index) {
            if (index > 0)
                result += ',';
            result += CktTableCellNames::ColumnLetters(cells[index].column);
            // Rows count from 0 but names from 1; the sum is made in 64 bits so that the highest
            // row does not wrap to 0.
            result += std::to_string(uint64_t(cells[index].row) + 1);
        }
    }
    return result;
}

bool CktTableFormulaParser::CollectRangeCells(const CktCellIndex& topLeft, const CktCellIndex& bottomRight,
                                              const CktTableBusinessDataProperty* table, RangeCaps& caps,
                                              std::vector<CktCellIndex>& cells)
{
    // Without a table, or with the corners the wrong way round, the range has no cells, which is
    // not an error.
    if (table == nullptr || topLeft.row > bottomRight.row || topLeft.column > bottomRight.column)
        return true;
    bool tooLarge = false;
    const auto add = [&](const CktCell* cell, uint32_t row, uint32_t column) {
        if (cell == nullptr || tooLarge)
            return;
        const CktCellValue* value = cell->FindCellValue();
        // Only numbers and formulas are named. Text and blank cells are left out, so they add
        // neither to a count nor to an average.
        const bool isNumber = value != nullptr && !value->m_type.IsNull() && value->m_type.GetValue() == kTableDataValueTypeNumber;
        if (!cell->HasCellFormula() && !isNumber)
            return;
        // The 2000th cell is still taken; the next one sets the flag, which also ends the walks
        // through pass.
        if (++caps.named > kMaxRangeCells) {
            tooLarge = true;
            return;
        }
        cells.emplace_back(row, column);
    };
    // Counted in 64 bits, edges included: a one-column range of a billion rows is huge.
    const uint64_t area = (uint64_t(bottomRight.row - topLeft.row) + 1) * (uint64_t(bottomRight.column - topLeft.column) + 1);
    // Every row and cell passed over counts, so that many ranges of empty cells end too.
    const auto pass = [&] {
        if (++caps.walked > kMaxRangeWalk)
            tooLarge = true;
        return !tooLarge;
    };
    // A large range is walked through the rows and cells the table holds, so the work follows the
    // table's contents and not the area. The cells come in the table's own order here, and row by
    // row in the other branch.
    if (area > kDenseRangeLimit) {
        for (POSITION rows = table->GetRowHeadPosition(); rows != nullptr && pass();) {
            const CktRow* row = table->GetNextRow(rows);
            const uint32_t r = row->GetIndex();
            if (r < topLeft.row || r > bottomRight.row)
                continue;
            for (POSITION positions = row->GetCellHeadPosition(); positions != nullptr && pass();) {
                const CktCell* cell = row->GetNextCell(positions);
                const CktColumn* column = table->GetColumn(cell->GetColumnUri());
                if (column != nullptr && column->GetIndex() >= topLeft.column && column->GetIndex() <= bottomRight.column)
                    add(cell, r, column->GetIndex());
            }
        }
    } else {
        // The range's columns, found when the first of its rows is met.
        std::vector<const CktColumn*> columns;
        for (uint32_t r = topLeft.row; r <= bottomRight.row && pass(); ++r) {
            if (const CktRow* row = table->GetRow(r)) {
                // A range has at least one column, so an empty list means the columns were not
                // looked up yet. Missing columns are kept as null so that positions stay in step
                // with column numbers.
                if (columns.empty())
                    for (uint32_t c = topLeft.column; c <= bottomRight.column; ++c)
                        columns.push_back(table->GetColumn(c));
                for (uint32_t c = topLeft.column; c <= bottomRight.column && pass(); ++c) {
                    const CktColumn* column = columns[c - topLeft.column];
                    add(column != nullptr ? row->GetCell(column->GetColumnUri()) : nullptr, r, c);
                }
            }
            // Leaves before the increment: if the last row is the highest 32-bit number, r would
            // wrap to 0 and the loop would not end.
            if (r == bottomRight.row)
                break;
        }
    }
    return !tooLarge;
}

bool CktTableFormulaParser::IsCellBeingEvaluated(const CktCellIndex& index) const
{
    // Starts at this parser and climbs to the top-level one, which finds a cycle of any length,
    // such as A1 to B1 to C1 and back to A1.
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
    // The cache keeps ownership. Each double has its own allocation, so the pointer stays good
    // when the map grows. On a miss the caller's pointer is left untouched.
    value = found->second.get();
    return true;
}

// The pointer returned is kept by muParser as the variable's storage, so it has to stay valid
// until the variables are cleared.
double* CktTableFormulaParser::CreateCellVariable(const char* name, void* userData)
{
    auto* parser = static_cast<CktTableFormulaParser*>(userData);
    const std::string_view text(name);
    if (text.starts_with(kGatheredRangePrefix)) {
        size_t range = 0;
        // Reads the number digit by digit: "r:12" gives 1, then 12.
        for (char digit : text.substr(kGatheredRangePrefix.size()))
            range = range * 10 + size_t(digit - '0');
        if (range < parser->m_ranges.size())
            return parser->ResolveGatheredRange(range);
    }
    CktCellIndex index;
    if (!CktTableCellNames::Parse(text, index)) {
        parser->m_context.error = kErrorInvalidName;
        throw mu::ParserError(mu::ecGENERIC);
    }
    return parser->ResolveCell(index);
}

double* CktTableFormulaParser::ResolveCell(const CktCellIndex& index)
{
    double value = 0.0;
    // The cell's own name is refused before the cache or the table is asked.
    if (index == m_cell) {
        m_context.error = kErrorCircularReference;
    } else {
        double* cached = nullptr;
        // A hit needs no check for cycles or depth, because only cells that were worked out
        // without error are stored.
        if (LookupCachedCellValue(index, cached))
            return cached;
        const CktCell* cell = CktMapViewTableManager::GetCell(m_context.table, index.row, index.column);
        if (cell != nullptr && cell->HasCellFormula()) {
            if (IsCellBeingEvaluated(index)) {
                m_context.error = kErrorCircularReference;
            } else if (m_depth + 1 > kMaxDepth) {
                m_context.error = kErrorTooDeep;
            } else {
                // On the heap: a long chain of formula cells nests one parser per cell. Those of
                // the first levels serve again, as making one defines all its functions.
                thread_local std::vector<std::unique_ptr<CktTableFormulaParser>> keptChildren;
                const CString formula(cell->FindCellFormula()->GetFormula());
                const size_t depth = size_t(m_depth) + 1;
                std::unique_ptr<CktTableFormulaParser> made;
                CktTableFormulaParser* child = nullptr;
                if (depth <= kKeptChildParserDepth) {
                    if (keptChildren.size() < depth)
                        keptChildren.resize(depth);
                    // One parser per level is enough: a child has finished, and its result has
                    // been read, before the next cell at that level is resolved. Depth 1 uses slot
                    // 0.
                    std::unique_ptr<CktTableFormulaParser>& kept = keptChildren[depth - 1];
                    if (kept == nullptr)
                        kept = std::make_unique<CktTableFormulaParser>(formula, index, m_context.table, this);
                    else
                        kept->Reset(formula, index, m_context.table, this);
                    // Taken before Calculate, because deeper levels may resize the vector. That
                    // moves the owning pointers but not the parsers, whereas the reference to the
                    // slot would be lost.
                    child = kept.get();
                } else {
                    made = std::make_unique<CktTableFormulaParser>(formula, index, m_context.table, this);
                    child = made.get();
                }
                child->Calculate();
                value = child->GetResult();
                // The child's error becomes this parser's own and is thrown below, so it climbs
                // the chain and the top-level formula reports the first cause.
                m_context.error = child->GetErrorCode();
            }
        } else {
            bool isNumber = false;
            value = CktMapViewTableManager::GetCellNumber(m_context.table, index.row, index.column, isNumber);
        }
    }
    // Thrown before anything is stored, which keeps failed cells out of the cache.
    if (m_context.error != kErrorNone)
        throw mu::ParserError(mu::ecGENERIC);
    // Looked up afresh, as children may have added cells to the shared map since the search above.
    auto& slot = (*m_context.cache)[index];
    slot = std::make_unique<double>(value);
    return slot.get();
}

// The cells are read in the order the range names them, as muParser reads a list of names.
double* CktTableFormulaParser::ResolveGatheredRange(size_t range)
{
    // The list does not grow while the expression is evaluated, since all ranges are gathered
    // before it is parsed and children have lists of their own. The reference and the address of
    // the mark therefore hold.
    GatheredRange& gathered = m_ranges[range];
    gathered.values.clear();
    gathered.values.reserve(gathered.cells.size());
    // A cell already read through another range or name comes from the cache. One failing cell
    // throws and ends the whole evaluation.
    for (const CktCellIndex& cell : gathered.cells)
        gathered.values.push_back(*ResolveCell(cell));
    gathered.mark = GatheredRangeMark(range);
    return &gathered.mark;
}

const std::vector<double>* CktTableFormulaParser::GatheredValues(double argument)
{
    const uint64_t bits = std::bit_cast<uint64_t>(argument);
    constexpr uint64_t kRangeBits = kMaxGatheredRanges - 1;
    // Everything but the low 16 bits has to match, so ordinary numbers and other NaNs are taken as
    // plain arguments.
    if ((bits & ~kRangeBits) != (kQuietNaNBits | GatheredRangeKey()) || t_pEvaluating == nullptr)
        return nullptr;
    const size_t range = size_t(bits & kRangeBits);
    if (range >= t_pEvaluating->m_ranges.size())
        return nullptr;
    return &t_pEvaluating->m_ranges[range].values;
}

// Hides from the functions whether an argument is a number or a range. For "SUM(A1:A3, 2)"
// muParser passes two arguments, and with 1, 5 and 7 in the cells visit gets 1, 5, 7 and 2.
template <typename Visit>
void CktTableFormulaParser::ForEachArgument(const double* values, int count, Visit visit)
{
    for (int index = 0; index < count; ++index) {
        if (const std::vector<double>* gathered = GatheredValues(values[index])) {
            for (double value : *gathered)
                visit(value);
        } else {
            visit(values[index]);
        }
    }
}

double CktTableFormulaParser::Sum(const double* values, int count)
{
    double sum = 0.0;
    ForEachArgument(values, count, [&](double value) { sum += value; });
    return sum;
}

double CktTableFormulaParser::Min(const double* values, int count)
{
    if (count <= 0)
        return 0.0;
    // Starts at the largest double so that the first value replaces it. An argument brings at
    // least one value, because empty ranges are not gathered.
    double smallest = std::numeric_limits<double>::max();
    ForEachArgument(values, count, [&](double value) { smallest = std::min(smallest, value); });
    return smallest;
}

double CktTableFormulaParser::Max(const double* values, int count)
{
    if (count <= 0)
        return 0.0;
    bool first = true;
    double largest = 0.0;
    ForEachArgument(values, count, [&](double value) {
        // The first value is taken as it is; starting the comparison from 0 would give 0 for -5
        // and -2 instead of -2.
        largest = first ? value : std::max(largest, value);
        first = false;
    });
    return largest;
}

double CktTableFormulaParser::Average(const double* values, int count)
{
    double sum = 0.0;
    int cells = 0;
    ForEachArgument(values, count, [&](double value) {
        sum += value;
        ++cells;
    });
    // Divides by the values visited, not by the arguments: "AVERAGE(A1:A3, 6)" over 1, 2 and 3 is
    // 12 / 4, or 3. With no values it throws, which Evaluate turns into a syntax error.
    if (cells <= 0)
        throw mu::ParserError();
    return sum / cells;
}

double CktTableFormulaParser::Count(const double* values, int count)
{
    int cells = 0;
    // Counts values, so "COUNT(A1:A3, 7)" with three numbers is 4. The cells were evaluated
    // beforehand, so a failing one makes the count fail too.
    ForEachArgument(values, count, [&](double) { ++cells; });
    return cells;
}

bool CktTableFormulaParser::HasDeletedReference(const CString& formula)
{
    // Loaded once for the process, since this check runs for each formula evaluated.
    static const CString localized = CString::StringFromResource(CFSTR("IDS_FORMULA_REFERENCE_INVALID"));
    // Searched in the units themselves: every formula shown is checked.
    const std::u16string_view text(formula.GetUTF16Ptr(), size_t(formula.GetLength()));
    const std::u16string_view mark(localized.GetUTF16Ptr(), size_t(localized.GetLength()));
    // An empty mark would be found in any text and condemn every formula, so it is skipped.
    if (!mark.empty() && text.find(mark) != std::u16string_view::npos)
        return true;
    return text.find(kFormulaDeletedReferenceMark) != std::u16string_view::npos;
}

bool CktTableFormulaParser::IsDateFormula(const CString& formula)
{
    // The function has to be the whole formula, in either case: "=now()" is a date, "=NOW()+1" is
    // not.
    const CString body = FormulaBody(formula);
    return body.CompareNoCase(CString(u"NOW()")) == 0 || body.CompareNoCase(CString(u"TODAY()")) == 0;
}

CString CktTableFormulaParser::GetFormulaDisplayText(const CString& formula, const CktCellIndex& cell,
                                                     const CktTableBusinessDataProperty* table, int& errorCode)
{
    errorCode = kErrorNone;
    const CString body = FormulaBody(formula);
    // The date functions are answered here because the parser does not define them; inside a
    // longer formula they are not known.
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
    // The code and the result are copied out before the Reset below clears both.
    errorCode = reused->GetErrorCode();
    const double result = reused->GetResult();
    // Nothing of the table stays behind.
    reused->Reset(CString(), cell, nullptr);
    if (errorCode != kErrorNone)
        return GetErrorText(errorCode);
    return CktStringConversionUtilities::DoubleToString(result);
}

CktTableFormulaParser::WorkCounts& CktTableFormulaParser::ThreadWorkCounts()
{
    // The counts only grow and include child formulas, so a caller measures by the difference
    // between two readings.
    thread_local WorkCounts counts;
    return counts;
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
    // Takes in kErrorSyntax and any code without a case of its own.
    default:
        return CString::StringFromResource(CFSTR("IDS_FORMULA_SYNTAX_INVALID"));
    }
}

CString CktTableFormulaParser::BuildFunctionFormula(int function, const CString& range)
{
    static const char16_t* const names[] = {u"SUM", u"AVERAGE", u"COUNT", u"MAX", u"MIN", u"NOW", u"TODAY"};
    // The numbers start at 1, so 2 with "B1:B4" gives "=AVERAGE(B1:B4)". A number outside 1 to 7
    // leaves the name out, and an empty range with 6 gives "=NOW()", which IsDateFormula
    // recognises.
    const CString name = function >= 1 && function <= 7 ? CString(names[function - 1]) : CString();
    return CString(u"=") + name + CString(u"(") + range + CString(u")");
}
