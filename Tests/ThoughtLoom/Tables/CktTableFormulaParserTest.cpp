#include "TableDisplayTestSupport.h"

#include "CktDateUtilities.h"
#include "CktTableFormulaParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace TableFormulaParserTest {

using Parser = CktTableFormulaParser;

// A1 = 2, A2 = 3, A3 a text, A4 = A1 * 10; B1 = -5, B2 = -2.
class CktTableFormulaParserTest : public TableDisplayTest {
protected:
    void SetUp() override
    {
        TableDisplayTest::SetUp();
        Number("A1", 2);
        Number("A2", 3);
        Text("A3", "12");
        Formula("A4", "=A1*10");
        Number("B1", -5);
        Number("B2", -2);
    }
};

struct ResultCase {
    const char* formula;
    const char* shown;
};

TEST_F(CktTableFormulaParserTest, FormulasOverCellsAndRangesGiveTheirResults)
{
    Number("BA1", 10);
    Number("BA2", 20);
    const std::vector<ResultCase> cases = {
        {"=SUM(A1:A4)", "25"},
        {"=COUNT(A1:A4)", "3"},
        {"=AVERAGE(A1:A2)", "2.5"},
        {"=MAX(B1:B2)", "-2"},
        {"=MIN(B1:B2)", "-5"},
        {"=sum(a1:a2)", "5"},
        {"=SUM(A1:A2)*2", "10"},
        {"=A4/A1+A2^2", "19"},
        {"=(A1<A2)+(A1==2)", "2"},
        {"=SUM(A1:A2, 1, 2)", "8"},
        {"=A9+1", "1"},  // an empty cell is 0
        {"=-1234567.89+0*A1", "-1234567.89"},
        {"=A1-A1", "0"},
        {"=MAX(1,2)", "2"},
        // The range in the second term is named as a whole, not as the first range again.
        {"=SUM(A1:A2)+SUM(BA1:BA2)", "35"},
    };
    for (const ResultCase& c : cases) {
        int error = -1;
        const std::string shown = Parser::GetFormulaDisplayText(CString(c.formula), CktCellIndex(9, 9), m_pTable, error).GetUTF8();
        EXPECT_EQ(0, error) << c.formula;
        EXPECT_EQ(c.shown, shown) << c.formula;
    }
}

TEST_F(CktTableFormulaParserTest, RangesBecomeListsOfTheirNumberAndFormulaCells)
{
    Parser parser(CString(u"=0"), CktCellIndex(20, 20), m_pTable, nullptr);
    EXPECT_EQ("sum(A1,A2,A4)", parser.ExpandCellRanges("sum(A1:A4)", m_pTable));
    EXPECT_EQ("sum(A1,B1,A2,B2)", parser.ExpandCellRanges("sum(A1:B2)", m_pTable));
    // Inverted corners name no cells.
    EXPECT_EQ("sum()", parser.ExpandCellRanges("sum(B3:A1)", m_pTable));
    EXPECT_EQ("A1+BA1", parser.ExpandCellRanges("A1+BA1", m_pTable));
    EXPECT_EQ(0, parser.GetErrorCode());
    // A row number of any length is read whole.
    EXPECT_EQ("sum(A1,A2,A4)", parser.ExpandCellRanges("sum(A1:A1000000)", m_pTable));
    EXPECT_EQ(0, parser.GetErrorCode());
}

// Ranges given whole to a table function, and ranges elsewhere, read as the lists they name.
TEST_F(CktTableFormulaParserTest, RangesAsArgumentsAndElsewhereGiveTheResultsOfTheirLists)
{
    const std::vector<ResultCase> cases = {
        {"=SUM(A1:B2)", "-2"},
        {"=SUM( A1:A4 , B1:B2 )", "18"},
        {"=MAX(B1:B2, A1:A2)", "3"},
        {"=MIN(A1:A4,B1:B2)*COUNT(A1:B2,A4:A4)", "-25"},
        {"=AVERAGE(A1:A4,B1:B2)", "3.6"},
        {"=SUM(MAX(A1:A2),A1:A2)", "8"},
        {"=sum(A1:A1)", "2"},
        {"=AVG(A1:A2)", "2.5"},
        {"=SUM(-A1:A2)", "1"},
        {"=SUM(A1:A2+1)", "6"},
        {"=SUM(A1:A2)+A1:A2", "3"},  // the last of a list
    };
    for (const ResultCase& c : cases) {
        int error = -1;
        const std::string shown = Parser::GetFormulaDisplayText(CString(c.formula), CktCellIndex(9, 9), m_pTable, error).GetUTF8();
        EXPECT_EQ(c.shown, shown) << c.formula << " " << error;
    }
    EXPECT_EQ(Parser::kErrorSyntax, ErrorOfFormula("=SUM((A1:A2))"));
    EXPECT_EQ(Parser::kErrorSyntax, ErrorOfFormula("=COUNT(A5:A9, A1:A2)"));
    EXPECT_EQ(Parser::kErrorInvalidName, ErrorOfFormula("=SUM (A1:A2)"));
    EXPECT_EQ(Parser::kErrorInvalidName, ErrorOfFormula("=SUM(A1:A2)+r:0"));
}

TEST_F(CktTableFormulaParserTest, RangesGivenWholeToATableFunctionAreGatheredUnderOneName)
{
    Parser parser(CString(u"=0"), CktCellIndex(20, 20), m_pTable, nullptr);
    EXPECT_EQ("SUM(r:0)+max(1, r:1 )*AVG(A1,A2)-Count(-A1,A2)+sum((A1,A2))",
              parser.ExpandCellRanges("SUM(A1:A4)+max(1, A1:B1 )*AVG(A1:A2)-Count(-A1:A2)+sum((A1:A2))", m_pTable, true));
    // An empty range names nothing, as in a list.
    EXPECT_EQ("sum(,1)", parser.ExpandCellRanges("sum(A7:A9,1)", m_pTable, true));
    EXPECT_EQ(0, parser.GetErrorCode());
}

struct ErrorCase {
    const char* formula;
    const char* cell;
    int error;
};

TEST_F(CktTableFormulaParserTest, EachFaultEndsWithItsOwnErrorCodeAndText)
{
    const std::vector<ErrorCase> cases = {
        {"=A1/0", "J99", Parser::kErrorDivisionByZero},
        {"=A1/B9", "J99", Parser::kErrorDivisionByZero},
        {"=A0+1", "J99", Parser::kErrorInvalidName},
        {"=A1:B", "J99", Parser::kErrorInvalidName},
        {"=foo(1)", "J99", Parser::kErrorInvalidName},
        {"=NOW()+1", "J99", Parser::kErrorInvalidName},
        {"=A1:B2:C3", "J99", Parser::kErrorInvalidName},
        {"=B1+1", "B1", Parser::kErrorCircularReference},
        {"=SUM(A1:C1)", "B1", Parser::kErrorCircularReference},
        {"=1+", "J99", Parser::kErrorSyntax},
        {"=", "J99", Parser::kErrorSyntax},
        {"=SUM(B3:A1)", "J99", Parser::kErrorSyntax},  // sum() has no argument
        {"=MAX(1,2", "J99", Parser::kErrorSyntax},
        {"=10^400", "J99", Parser::kErrorOutOfRange},
        {"=A1*#REF!", "J99", Parser::kErrorDeletedReference},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(c.error, ErrorOfFormula(c.formula, c.cell)) << c.formula;
        EXPECT_EQ(Parser::GetErrorText(c.error).GetUTF8(), ShownFormula(c.formula, c.cell)) << c.formula;
    }
    // Each code has a text of its own.
    std::vector<std::string> texts;
    for (int code = 1; code <= 8; ++code) {
        texts.push_back(Parser::GetErrorText(code).GetUTF8());
        EXPECT_FALSE(texts.back().empty()) << code;
        for (size_t other = 0; other + 1 < texts.size(); ++other)
            EXPECT_NE(texts[other], texts.back()) << code;
    }
    EXPECT_EQ("Division by zero", Parser::GetErrorText(Parser::kErrorDivisionByZero).GetUTF8());
    EXPECT_EQ("Circular reference", Parser::GetErrorText(Parser::kErrorCircularReference).GetUTF8());
}

TEST_F(CktTableFormulaParserTest, AnErrorInAReferencedFormulaCellBecomesTheErrorOfItsDependants)
{
    Formula("C1", "=C2");
    Formula("C2", "=C1");
    EXPECT_EQ(Parser::kErrorCircularReference, ErrorOf("C1"));
    EXPECT_EQ(Parser::kErrorCircularReference, ErrorOf("C2"));
    EXPECT_EQ(Parser::GetErrorText(Parser::kErrorCircularReference).GetUTF8(), Shown("C1"));
    Formula("D1", "=A1/0");
    Formula("D2", "=D1+1");
    Formula("D3", "=SUM(D1:D2)");
    EXPECT_EQ(Parser::kErrorDivisionByZero, ErrorOf("D2"));
    EXPECT_EQ(Parser::kErrorDivisionByZero, ErrorOf("D3"));
}

// Parsers serve one formula after another: nothing of the last one shows in the next.
TEST_F(CktTableFormulaParserTest, EachFormulaShownReadsTheCellsAsTheyAreNow)
{
    Number("A1", 3);
    Formula("B1", "=A1+1");
    Formula("C1", "=B1*2");
    Formula("D1", "=C1/A1");
    EXPECT_EQ("8", Shown("C1"));
    Number("A1", 5);
    EXPECT_EQ("12", Shown("C1"));
    EXPECT_EQ("2.4", Shown("D1"));
    Number("A1", 0);
    EXPECT_EQ(Parser::kErrorDivisionByZero, ErrorOf("D1"));
    EXPECT_EQ("2", Shown("C1"));
    EXPECT_EQ("1", Shown("B1"));
}

TEST_F(CktTableFormulaParserTest, DatesShowForNowAndTodayWhateverTheCase)
{
    const std::string today = CktDateUtilities::CurrentShortDateString().GetUTF8();
    ASSERT_FALSE(today.empty());
    EXPECT_EQ(today, ShownFormula("=TODAY()"));
    EXPECT_EQ(today, ShownFormula("= today() "));
    // Date and time, the time being more than a blank.
    const std::string now = ShownFormula("=now()");
    EXPECT_EQ(0u, now.find(today + " "));
    EXPECT_GT(now.size(), today.size() + 3);
    EXPECT_EQ(0, ErrorOfFormula("=NOW()"));
}

TEST_F(CktTableFormulaParserTest, FunctionFormulasAreBuiltByNumber)
{
    EXPECT_EQ("=SUM(A1:B3)", Parser::BuildFunctionFormula(1, CString(u"A1:B3")).GetUTF8());
    EXPECT_EQ("=COUNT(B2:B9)", Parser::BuildFunctionFormula(3, CString(u"B2:B9")).GetUTF8());
    EXPECT_EQ("=TODAY(A1)", Parser::BuildFunctionFormula(7, CString(u"A1")).GetUTF8());
    EXPECT_EQ("=(B2:B9)", Parser::BuildFunctionFormula(0, CString(u"B2:B9")).GetUTF8());
    EXPECT_EQ("=(B2:B9)", Parser::BuildFunctionFormula(8, CString(u"B2:B9")).GetUTF8());
}

TEST(CktTableFormulaFunctionsTest, TableFunctionsOverTheirArguments)
{
    const double values[] = {4, -1, 7};
    EXPECT_DOUBLE_EQ(10, Parser::Sum(values, 3));
    EXPECT_DOUBLE_EQ(-1, Parser::Min(values, 3));
    EXPECT_DOUBLE_EQ(7, Parser::Max(values, 3));
    EXPECT_DOUBLE_EQ(10.0 / 3, Parser::Average(values, 3));
    EXPECT_DOUBLE_EQ(3, Parser::Count(values, 3));
    EXPECT_DOUBLE_EQ(0, Parser::Sum(values, 0));
    EXPECT_DOUBLE_EQ(0, Parser::Min(values, 0));
    EXPECT_DOUBLE_EQ(0, Parser::Max(values, 0));
    EXPECT_THROW(Parser::Average(values, 0), mu::ParserError);
}

// Tables built to exhaust the evaluator end with an error.
using CktHostileFormulaTest = TableDisplayTest;

TEST_F(CktHostileFormulaTest, ALongChainOfFormulaCellsStopsAtTheDepthLimit)
{
    Number("A1", 1);
    for (uint32_t row = 2; row <= 10000; ++row) {
        const std::string formula = "=A" + std::to_string(row - 1) + "+1";
        Formula(("A" + std::to_string(row)).c_str(), formula.c_str());
    }
    EXPECT_EQ(Parser::kErrorTooDeep, ErrorOf("A10000"));
    EXPECT_EQ(Parser::GetErrorText(Parser::kErrorTooDeep).GetUTF8(), Shown("A10000"));
    // Within the limit the chain is evaluated.
    const std::string near = "A" + std::to_string(Parser::kMaxDepth);
    EXPECT_EQ(std::to_string(Parser::kMaxDepth), Shown(near.c_str()));
}

TEST_F(CktHostileFormulaTest, NestedRangesAreEvaluatedOncePerCell)
{
    // Each row sums every row above it twice: without one cache for the whole evaluation the
    // work doubles with each row.
    Number("A1", 1);
    for (uint32_t row = 2; row <= 60; ++row) {
        const std::string above = "A1:A" + std::to_string(row - 1);
        const std::string formula = "=SUM(" + above + ")+SUM(" + above + ")";
        Formula(("A" + std::to_string(row)).c_str(), formula.c_str());
    }
    EXPECT_EQ(0, ErrorOf("A60"));
    EXPECT_EQ(0, ErrorOf("A20"));
    EXPECT_EQ("774840978", Shown("A20"));  // 2 * 3^18
}

TEST_F(CktHostileFormulaTest, HugeAndInvertedRangesStayCheap)
{
    Number("A1", 1);
    Number("C5", 2);
    Number("ZZ99999", 4);
    // Far corners: the walk goes through the stored cells only.
    EXPECT_EQ("7", ShownFormula("=SUM(A1:ZZ99999)", "ZZ100000"));
    EXPECT_EQ("6", ShownFormula("=SUM(A2:ZZ2147483647)", "A1"));
    EXPECT_EQ("1", ShownFormula("=SUM(A1:A2147483647)", "B1"));
    EXPECT_EQ(Parser::kErrorSyntax, ErrorOfFormula("=SUM(ZZ2147483647:A1)"));
    EXPECT_EQ(Parser::kErrorInvalidName, ErrorOfFormula("=SUM(A1:A2147483648)"));
}

TEST_F(CktHostileFormulaTest, ARangeOfTooManyCellsIsAnError)
{
    for (uint32_t row = 1; row <= Parser::kMaxRangeCells + 1; ++row)
        Number(("A" + std::to_string(row)).c_str(), 1);
    const std::string all = "=SUM(A1:A" + std::to_string(Parser::kMaxRangeCells + 1) + ")";
    EXPECT_EQ(Parser::kErrorRangeTooLarge, ErrorOfFormula(all.c_str(), "B1"));
    const std::string allowed = "=SUM(A1:A" + std::to_string(Parser::kMaxRangeCells) + ")";
    EXPECT_EQ(std::to_string(Parser::kMaxRangeCells), ShownFormula(allowed.c_str(), "B1"));
}

// Ranges of a hundred columns and a thousand rows, each walked cell by cell in a table of one
// row: a thousand rows and a hundred cells passed over for each.
std::string SumsOfWideRanges(size_t count)
{
    std::string formula = "=0";
    for (size_t index = 0; index < count; ++index)
        formula += "+SUM(A1:CV1000)";
    return formula;
}

TEST_F(CktHostileFormulaTest, RangesEndAtTheCellsTheyPassOverEmptyOrNot)
{
    Number("A1", 1);
    constexpr size_t kPassedPerRange = 1000 + 100;
    const size_t allowed = Parser::kMaxRangeWalk / kPassedPerRange;
    EXPECT_EQ(std::to_string(allowed), ShownFormula(SumsOfWideRanges(allowed).c_str(), "ZZ100000"));
    EXPECT_EQ(Parser::kErrorRangeTooLarge, ErrorOfFormula(SumsOfWideRanges(allowed + 1).c_str(), "ZZ100000"));
    // Far corners walk the table's own rows and cells, and count them too: 150 rows and 151
    // cells for each range.
    for (uint32_t row = 1; row <= 150; ++row)
        Text(("B" + std::to_string(row)).c_str(), "x");
    std::string far = "=0";
    for (size_t index = 0; index <= Parser::kMaxRangeWalk / 300; ++index)
        far += "+COUNT(A1:ZZ99999,1)";
    EXPECT_EQ(Parser::kErrorRangeTooLarge, ErrorOfFormula(far.c_str(), "ZZ100000"));
    EXPECT_EQ("4", ShownFormula("=COUNT(A1:ZZ99999,1)+COUNT(A1:ZZ99999,1)", "ZZ100000"));
}

TEST_F(CktHostileFormulaTest, AFormulaTooLongIsRefusedBeforeItsRangesAreExpanded)
{
    Number("A1", 1);
    // The longest formula muParser reads.
    std::string longest = "=1";
    while (longest.size() + 2 <= Parser::kMaxFormulaLength)
        longest += "+1";
    EXPECT_EQ(std::to_string((longest.size() - 1) / 2 + 1), ShownFormula(longest.c_str()));
    EXPECT_EQ(Parser::kErrorSyntax, ErrorOfFormula((longest + "+1").c_str()));
    // A megabyte of ranges: refused for its length, not walked to the cap.
    const std::string ranges = SumsOfWideRanges(1000000 / 15);
    EXPECT_EQ(Parser::kErrorSyntax, ErrorOfFormula(ranges.c_str(), "ZZ100000"));
    EXPECT_EQ(Parser::GetErrorText(Parser::kErrorSyntax).GetUTF8(), ShownFormula(ranges.c_str(), "ZZ100000"));
}

struct ShownCase {
    const char* cell;
    const char* shown;
};

// A column of numbers (An = n) with running totals beside it, one summing its range (Bn) and
// one adding to the total above (Cn), and cells summing every total: each cell is worked out
// once, and muParser reads each formula in a length of its own rather than of the cells its
// ranges name.
TEST_F(CktHostileFormulaTest, ASumOfRunningTotalsIsWorkedOutOncePerCell)
{
    constexpr uint32_t kRows = uint32_t(Parser::kMaxRangeCells);
    for (uint32_t row = 1; row <= kRows; ++row) {
        const std::string n = std::to_string(row);
        Number(("A" + n).c_str(), row);
        Formula(("B" + n).c_str(), ("=SUM(A1:A" + n + ")").c_str());
        Formula(("C" + n).c_str(), (row == 1 ? std::string("=A1") : "=C" + std::to_string(row - 1) + "+A" + n).c_str());
    }
    const std::string last = std::to_string(kRows);
    Formula("D1", ("=SUM(B1:B" + last + ")").c_str());
    Formula("D2", ("=SUM(C1:C" + last + ")").c_str());
    Formula("D3", "=MAX(B1:B100)-MIN(C1:C50)+COUNT(B1:C25)");

    Parser::ThreadWorkCounts() = {};
    EXPECT_EQ("1335334000", Shown("D1"));  // the sum of n(n + 1)/2: 2000 * 2001 * 2002 / 6
    const Parser::WorkCounts counts = Parser::ThreadWorkCounts();
    EXPECT_EQ(kRows + 1, counts.formulas);
    EXPECT_LE(counts.parsedCharacters, 16 * counts.formulas);

    const std::vector<ShownCase> cases = {
        {"B1", "1"}, {"B2", "3"}, {"B1000", "500500"}, {"B2000", "2001000"},
        {"C1", "1"}, {"C100", "5050"}, {"D2", "1335334000"}, {"D3", "5099"},
    };
    for (const ShownCase& c : cases)
        EXPECT_EQ(c.shown, Shown(c.cell)) << c.cell;

    // A total that reads the sum of the totals: both are circular, the totals beside them not.
    Formula("B10", "=SUM(A1:A10)+D1");
    EXPECT_EQ(Parser::kErrorCircularReference, ErrorOf("D1"));
    EXPECT_EQ(Parser::kErrorCircularReference, ErrorOf("B10"));
    EXPECT_EQ(Parser::GetErrorText(Parser::kErrorCircularReference).GetUTF8(), Shown("D1"));
    EXPECT_EQ("45", Shown("B9"));
    EXPECT_EQ("1335334000", Shown("D2"));
}

TEST_F(CktHostileFormulaTest, SelfReferenceThroughARangeOrACellIsCircular)
{
    Formula("A1", "=A1");
    Formula("B1", "=SUM(A1:C3)");
    Formula("C1", "=D1");
    Formula("D1", "=SUM(C1:C2)");
    EXPECT_EQ(Parser::kErrorCircularReference, ErrorOf("A1"));
    EXPECT_EQ(Parser::kErrorCircularReference, ErrorOf("B1"));
    EXPECT_EQ(Parser::kErrorCircularReference, ErrorOf("C1"));
}

}  // namespace TableFormulaParserTest
}  // namespace ThoughtLoomTest
