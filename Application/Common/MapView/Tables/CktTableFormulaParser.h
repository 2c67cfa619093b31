// Evaluates the formula of a table cell ("=SUM(A1:A4)*2"): cell names are variables whose
// values come from the table, ranges become lists of their cells, and a cell that holds a
// formula itself is evaluated by a child parser. One evaluation shares one value cache, so a
// cell is computed once however often it is named; chained formula cells nest only to a limit
// and a range names at most a limited number of cells. A range given whole to a table function
// ("SUM(A1:A9, 2)") reaches muParser as one name whose cells the function reads, as muParser
// reads each name in a time that grows with the length of the expression.
#pragma once

#include "CString.h"
#include "CktCellIndex.h"
#include "CktTableFormulaContext.h"

// muParser defines _T for itself; the program's own stays.
#pragma push_macro("_T")
#undef _T
#include <muParser.h>
#undef _T
#pragma pop_macro("_T")

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CktTableBusinessDataProperty;

class CktTableFormulaParser : public mu::Parser {
public:
    enum ErrorCode : int {
        kErrorNone = 0,
        kErrorInvalidName = 1,
        kErrorSyntax = 2,
        kErrorDivisionByZero = 3,
        kErrorCircularReference = 4,
        kErrorOutOfRange = 5,
        kErrorDeletedReference = 6,
        kErrorTooDeep = 7,
        kErrorRangeTooLarge = 8
    };
    // Formula cells chained below a top-level formula, and cells named by all ranges of one
    // formula (muParser reads expressions of at most 20000 characters).
    static constexpr int kMaxDepth = 100;
    static constexpr size_t kMaxRangeCells = 2000;
    // The sparse walk of a range starts above this many cells.
    static constexpr uint64_t kDenseRangeLimit = 100000;
    // Rows and cells that all ranges of one formula may pass over, empty or not.
    static constexpr uint64_t kMaxRangeWalk = 200000;
    // A longer formula is refused before its ranges are expanded, as muParser refuses a longer
    // expression.
    static constexpr size_t kMaxFormulaLength = size_t(mu::MaxLenExpression);

    CktTableFormulaParser(const CString& formula, const CktCellIndex& cell, const CktTableBusinessDataProperty* table,
                          CktTableFormulaParser* parent);
    ~CktTableFormulaParser() override;
    CktTableFormulaParser(const CktTableFormulaParser&) = delete;
    CktTableFormulaParser& operator=(const CktTableFormulaParser&) = delete;

    double Calculate();
    double Evaluate(CString formula, const CktCellIndex& cell);
    // The parser made ready for another formula, as a new one would be: its variables, values
    // and error go.
    void Reset(const CString& formula, const CktCellIndex& cell, const CktTableBusinessDataProperty* table,
               CktTableFormulaParser* parent = nullptr);
    double GetResult() const { return m_result; }
    int GetErrorCode() const { return m_context.error; }

    // The formula with every range replaced by the list of its number and formula cells. With
    // gather, a range standing whole as an argument of a table function becomes one name of
    // the parser's own instead, whose cells the function reads.
    std::string ExpandCellRanges(const std::string& formula, const CktTableBusinessDataProperty* table, bool gather = false);
    bool IsCellBeingEvaluated(const CktCellIndex& index) const;
    bool LookupCachedCellValue(const CktCellIndex& index, double*& value) const;

    static double Sum(const double* values, int count);
    static double Min(const double* values, int count);
    static double Max(const double* values, int count);
    static double Average(const double* values, int count);
    static double Count(const double* values, int count);

    // What a formula cell shows: the result, the date for NOW() and TODAY(), or the text of
    // the error, whose code is given back.
    static CString GetFormulaDisplayText(const CString& formula, const CktCellIndex& cell,
                                         const CktTableBusinessDataProperty* table, int& errorCode);
    static CString GetErrorText(int errorCode);
    // Formulas evaluated and characters handed to muParser on this thread so far: the work of
    // an evaluation, for its tests.
    struct WorkCounts {
        uint64_t formulas = 0;
        uint64_t parsedCharacters = 0;
    };
    static WorkCounts& ThreadWorkCounts();
    // "=SUM(range)" and the like: 1 SUM, 2 AVERAGE, 3 COUNT, 4 MAX, 5 MIN, 6 NOW, 7 TODAY.
    static CString BuildFunctionFormula(int function, const CString& range);
    // Whether a formula holds the mark left where a referenced cell was deleted, in the
    // language of the interface or as stored by any other.
    static bool HasDeletedReference(const CString& formula);
    // NOW() or TODAY(): the cell shows a date rather than a number.
    static bool IsDateFormula(const CString& formula);

private:
    // A range gathered under one name: its cells, their values once read, and the value muParser
    // is given for the name, which marks where the table functions read the values.
    struct GatheredRange {
        std::vector<CktCellIndex> cells;
        std::vector<double> values;
        double mark = 0.0;
    };
    struct RangeCaps {
        size_t named = 0;
        uint64_t walked = 0;
    };

    static double* CreateCellVariable(const char* name, void* userData);
    void DefineTableOperators();
    // The number and formula cells of a range, in the order its list names them; false when the
    // formula's ranges go past a cap.
    static bool CollectRangeCells(const CktCellIndex& topLeft, const CktCellIndex& bottomRight,
                                  const CktTableBusinessDataProperty* table, RangeCaps& caps, std::vector<CktCellIndex>& cells);
    // Where the value of a cell named by the formula stays for the evaluation; throws when the
    // cell cannot be read.
    double* ResolveCell(const CktCellIndex& index);
    double* ResolveGatheredRange(size_t range);
    // The values of the gathered range a table function's argument marks, if it marks one.
    static const std::vector<double>* GatheredValues(double argument);
    template <typename Visit>
    static void ForEachArgument(const double* values, int count, Visit visit);

    CktTableFormulaParser* m_pParent;
    CktTableFormulaContext m_context;
    std::unique_ptr<CktCellValueCache> m_ownCache;
    std::vector<GatheredRange> m_ranges;
    CString m_formula;
    CktCellIndex m_cell;
    double m_result = 0.0;
    int m_depth = 0;
};
