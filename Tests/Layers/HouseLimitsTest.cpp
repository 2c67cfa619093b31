/*
 * Checks the function scanner and the line counter on short snippets, then applies both to the
 * source tree. The snippet tests pin down what counts as a function body, which the tree test
 * relies on when it holds files and functions to their limits. The tree test reads each product
 * file once for both limits and then goes over a wider set of folders for header names.
 */
#include "HouseLimits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace HouseLimitsTest {

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes each span as "firstLine+lines " with a space after it, so one string holds a whole
// result; no functions gives an empty string.
std::string Spans(const std::string& text)
{
    std::ostringstream out;
    for (const HouseLimits::FunctionSpan& span : HouseLimits::Functions(text))
        out << span.firstLine << '+' << span.lines << ' ';
    return out.str();
}

TEST(HouseLimitsTest, FunctionsAreFoundWhereverTheyAreDefined)
{
    const struct {
        const char* name;
        const char* code;
        const char* spans;
    } cases[] = {
        {"free function", "int f()\n{\n    return 1;\n}\n", "2+3 "},
        {"namespaces and a class with an inline member",
         "namespace A {\nnamespace {\nstruct S {\n    int g() const { return 2; }\n};\n}\n}\n", "4+1 "},
        {"lambdas and local blocks belong to the function",
         "void f()\n{\n    auto g = [] {\n        return 1;\n    };\n    if (g()) {\n    }\n}\n", "2+7 "},
        {"braces in comments, strings, characters and raw strings",
         "void f()\n{\n    // {\n    /* { */\n    const char* s = \"{\";\n    char c = '{';\n    auto r = R\"x({)x\";\n}\n", "2+7 "},
        {"preprocessor lines", "#define OPEN {\n#if X\nvoid f() {}\n#endif\n", "3+1 "},
        {"a constructor with braced member values", "A::A() : m_a{1},\n    m_b{2}\n{\n    Run();\n}\n", "3+3 "},
        {"tables and types are not functions", "const int kTable[] = {\n    1, 2};\nenum class E { One };\nclass C : public B {\n};\n",
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spans, Spans(c.code)) << c.name;
}

TEST(HouseLimitsTest, LinesAreCountedWithOrWithoutAFinalLineEnd)
{
    EXPECT_EQ(0, HouseLimits::LineCount(""));
    EXPECT_EQ(2, HouseLimits::LineCount("a\nb\n"));
    EXPECT_EQ(2, HouseLimits::LineCount("a\nb"));
}

// No product source over the file limit, no function over the function limit, and each header
// name names one header of the tree, as the include paths and the layer check expect.
TEST(HouseLimitsTest, TheTreeKeepsItsLimits)
{
    const std::filesystem::path top(TL_SOURCE_DIR);
    const std::vector<std::filesystem::path> product = HouseLimits::SourcesBelow(top, {"Application", "Libraries", "Platform"});
    // SourcesBelow skips missing folders, so a wrong top would give an empty list and the loops
    // would pass without checking a file. The assertion stops the test there.
    ASSERT_GT(product.size(), 100u);
    for (const std::filesystem::path& source : product) {
        const std::string text = Read(source);
        // Paths relative to the top keep the failure messages short.
        const std::string name = std::filesystem::relative(source, top).string();
        EXPECT_LE(HouseLimits::LineCount(text), HouseLimits::kMostFileLines) << name;
        for (const HouseLimits::FunctionSpan& span : HouseLimits::Functions(text))
            EXPECT_LE(span.lines, HouseLimits::kMostFunctionLines) << name << ':' << span.firstLine;
    }
    // From a header's bare file name to the path where it was first met.
    std::map<std::string, std::string> headers;
    for (const std::filesystem::path& source :
         HouseLimits::SourcesBelow(top, {"Application", "Libraries", "Platform", "Tests", "Benchmarks"})) {
        // The rfind below, held to position 0, tests whether the path starts with that folder.
        const std::string relative = std::filesystem::relative(source, top).string();
        // The layer check's own example tree holds headers of the application's names.
        if (source.extension() != ".h" || relative.rfind("Tests/Layers/", 0) == 0)
            continue;
        // emplace keeps an entry that is already there, so for a repeated name at->second is the
        // first header's path and the message names both.
        const auto [at, added] = headers.emplace(source.filename().string(), relative);
        EXPECT_TRUE(added) << relative << " has the name of " << at->second;
    }
}

}  // namespace HouseLimitsTest
