// The limits the tree keeps: the length of a source file and of a function, and header names
// that name one file only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace HouseLimits {

constexpr int kMostFileLines = 1500;
constexpr int kMostFunctionLines = 120;

// The text with comments, literals and preprocessor lines blanked; lines stay where they were.
std::string CodeOnly(const std::string& text);

struct FunctionSpan {
    int firstLine;  // the line of its opening brace
    int lines;      // from the opening brace to the closing one
};
// The bodies of the functions defined in the text at namespace or class level (lambdas and
// local classes belong to the function around them).
std::vector<FunctionSpan> Functions(const std::string& text);

int LineCount(const std::string& text);

// Every source file below the folders (.h, .cpp), in a stable order.
std::vector<std::filesystem::path> SourcesBelow(const std::filesystem::path& top, const std::vector<std::string>& folders);

}  // namespace HouseLimits
