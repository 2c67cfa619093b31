// Evaluates the formula of a table cell ("=SUM(A1:A4)*2"): cell names are variables whose
// values come from the table, ranges become lists of their cells, and a cell that holds a
// formula itself is evaluated by a child parser. One evaluation shares one value cache, so a
// cell is computed once however often it is named; chained formula cells nest only to a limit
// and a range names at most a limited number of cells.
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

#include <memory>
#include <string>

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

    // The formula with every range replaced by the list of its number and formula cells.
    std::string ExpandCellRanges(const std::string& formula, const CktTableBusinessDataProperty* table);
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
    // "=SUM(range)" and the like: 1 SUM, 2 AVERAGE, 3 COUNT, 4 MAX, 5 MIN, 6 NOW, 7 TODAY.
    static CString BuildFunctionFormula(int function, const CString& range);
    // Whether a formula holds the mark left where a referenced cell was deleted, in the
    // language of the interface or as stored by any other.
    static bool HasDeletedReference(const CString& formula);
    // NOW() or TODAY(): the cell shows a date rather than a number.
    static bool IsDateFormula(const CString& formula);

private:
    static double* CreateCellVariable(const char* name, void* userData);
    void DefineTableOperators();

    CktTableFormulaParser* m_pParent;
    CktTableFormulaContext m_context;
    std::unique_ptr<CktCellValueCache> m_ownCache;
    CString m_formula;
    CktCellIndex m_cell;
    double m_result = 0.0;
    int m_depth = 0;
};
