/*
 * Finds function bodies and their lengths by scanning C++ text, without a compiler. CodeOnly first
 * blanks comments, literals and directives in place, so the braces and semicolons left belong to
 * code and line numbers still hold. Functions then walks the result once with a stack of open
 * blocks, and KindOf judges each block by the text before its brace and by the block around it.
 * LineCount and SourcesBelow stand apart from that scan and supply file lengths and the files to
 * measure.
 */
#include "HouseLimits.h"

#include <algorithm>
#include <cctype>

namespace HouseLimits {
namespace {

bool IsWordCharacter(char c)
{
    // The cast matters for bytes above 127, as in UTF-8 text: isalnum is undefined for a negative
    // char.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Blanks [from, to) but its line ends.
void Blank(std::string& text, size_t from, size_t to)
{
    // Keeping the line ends is what lets Functions count lines in the blanked text.
    for (size_t i = from; i < to && i < text.size(); ++i)
        if (text[i] != '\n')
            text[i] = ' ';
}

// The end of the literal that opens at `at`: a raw string R"delimiter(...)delimiter", else a
// quoted one ending at its unescaped quote or the line's end.
size_t LiteralEnd(const std::string& text, size_t at)
{
    const char quote = text[at];
    if (quote == '"' && at > 0 && text[at - 1] == 'R') {
        const size_t open = text.find('(', at);
        if (open != std::string::npos) {
            // A raw string ends only at its own delimiter. For R"x({)x" the text between the quote
            // and the parenthesis is x, so the search is for )x" and the brace inside is passed
            // over.
            const std::string close = ")" + text.substr(at + 1, open - at - 1) + "\"";
            const size_t end = text.find(close, open);
            // A raw string without its end takes the rest of the text.
            return end == std::string::npos ? text.size() : end + close.size();
        }
    }
    size_t i = at + 1;
    // A backslash skips the character after it too, so an escaped quote does not end the literal.
    // The skip can step past the end of the text, hence the min below.
    while (i < text.size() && text[i] != quote && text[i] != '\n')
        i += text[i] == '\\' ? 2 : 1;
    return std::min(i + 1, text.size());
}

// Functions are looked for directly inside Namespace and Type blocks only. Inner is whatever lies
// within a Function, Other or Inner block.
enum class Block { Namespace, Type, Function, Other, Inner };

// Whether the word stands in the text on its own.
bool HasWord(const std::string& text, const std::string& word)
{
    // A hit inside a longer word does not count: "class" in "subclass" is passed over and the
    // search goes on one character later.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordCharacter(text[at - 1])) && (end == text.size() || !IsWordCharacter(text[end])))
            return true;
    }
    return false;
}

Block KindOf(const std::string& statement, Block parent)
{
    // Keeps lambdas, loops and local classes from being reported as functions of their own.
    if (parent != Block::Namespace && parent != Block::Type)
        return Block::Inner;
    const size_t words = statement.find_first_not_of(" \t\n");
    // The "C" of a linkage block is already blanked, so extern without a parenthesis marks the
    // block, while extern "C" void f() { goes on to the tests below.
    if (HasWord(statement, "namespace") || (words != std::string::npos && statement.compare(words, 6, "extern") == 0 &&
                                            statement.find('(') == std::string::npos))
        return Block::Namespace;
    // Only the text before the first parenthesis is searched, so void f(struct S* s) is not taken
    // for a type.
    const std::string head = statement.substr(0, statement.find('('));
    if (HasWord(head, "class") || HasWord(head, "struct") || HasWord(head, "union") || HasWord(head, "enum"))
        return Block::Type;
    if (statement.find(')') != std::string::npos)
        return Block::Function;
    return Block::Other;
}

// "Type::Type(...) : m_a" before "{1}, m_b{2} { body }".
bool IsMemberInitializer(const std::string& statement)
{
    const size_t close = statement.rfind(')');
    if (close == std::string::npos)
        return false;
    // Looks for a single colon after the last parenthesis. Pairs are stepped over, so the :: in
    // "f() -> std::string" does not count.
    size_t colon = statement.find(':', close);
    while (colon != std::string::npos && colon + 1 < statement.size() && statement[colon + 1] == ':')
        colon = statement.find(':', colon + 2);
    // The statement must end in a name or a closing angle bracket. "A::A() : m_a" does, so its
    // brace opens a value; "A::A() : m_a{1}" ends in a brace, so the next one opens the body.
    size_t last = statement.find_last_not_of(" \t\n");
    return colon != std::string::npos && last != std::string::npos && last > colon &&
           (IsWordCharacter(statement[last]) || statement[last] == '>');
}

}  // namespace

std::string CodeOnly(const std::string& text)
{
    std::string code = text;
    // True while the line has shown nothing but white space; a # further along a line starts no
    // directive.
    bool lineStart = true;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == '#') {
            // A directive, with its continued lines.
            size_t end = i;
            // A backslash before a line end steps over both, which carries the directive on to the
            // next line.
            while (end < code.size() && code[end] != '\n')
                end += code[end] == '\\' && end + 1 < code.size() && code[end + 1] == '\n' ? 2 : 1;
            Blank(code, i, end);
            i = end;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) == 0)
            lineStart = false;
        // An end still equal to i means that nothing to blank starts here. A single quote after a
        // word character, as in 1'000, is a digit separator and opens no literal.
        size_t end = i;
        if (code.compare(i, 2, "//") == 0)
            end = std::min(code.find('\n', i), code.size());
        else if (code.compare(i, 2, "/*") == 0)
            end = code.find("*/", i + 2) == std::string::npos ? code.size() : code.find("*/", i + 2) + 2;
        else if (c == '"' || (c == '\'' && (i == 0 || !IsWordCharacter(code[i - 1]))))
            end = LiteralEnd(code, i);
        if (end > i) {
            Blank(code, i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return code;
}

std::vector<FunctionSpan> Functions(const std::string& text)
{
    const std::string code = CodeOnly(text);
    struct Open {
        Block kind;
        int line;
        bool initializer;  // a member's braced initial value before a constructor's body
    };
    std::vector<Open> open;
    std::vector<FunctionSpan> functions;
    // Start of the text that leads up to the next brace; it moves on after a semicolon, an opened
    // block or a closed one.
    size_t statementStart = 0;
    int line = 1;
    for (size_t i = 0; i < code.size(); ++i) {
        switch (code[i]) {
        case '\n':
            ++line;
            break;
        case ';':
            statementStart = i + 1;
            break;
        case '{': {
            const std::string statement = code.substr(statementStart, i - statementStart);
            const Block parent = open.empty() ? Block::Namespace : open.back().kind;
            if ((parent == Block::Namespace || parent == Block::Type) && IsMemberInitializer(statement)) {
                // statementStart stays put, so the constructor's head is still in the statement
                // when its body opens. For "A::A() : m_a{1}, m_b{2} {" the third brace sees the
                // whole head and is classed as a function.
                open.push_back({Block::Other, line, true});
                break;
            }
            open.push_back({KindOf(statement, parent), line, false});
            statementStart = i + 1;
            break;
        }
        case '}':
            // A closing brace with no open block is passed over; blanked directives can leave both
            // branches of an #if in the text.
            if (!open.empty()) {
                const Open closed = open.back();
                open.pop_back();
                if (closed.kind == Block::Function)
                    functions.push_back({closed.line, line - closed.line + 1});
                if (closed.initializer)
                    break;
            }
            statementStart = i + 1;
            break;
        default:
            break;
        }
    }
    return functions;
}

int LineCount(const std::string& text)
{
    // A last line without a line end still counts, so "a\nb" has 2 lines; empty text has 0.
    const int ends = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return !text.empty() && text.back() != '\n' ? ends + 1 : ends;
}

std::vector<std::filesystem::path> SourcesBelow(const std::filesystem::path& top, const std::vector<std::string>& folders)
{
    std::vector<std::filesystem::path> sources;
    for (const std::string& folder : folders) {
        // A missing folder is skipped, as the iterator would throw on it.
        if (!std::filesystem::is_directory(top / folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top / folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                sources.push_back(entry.path());
        }
    }
    // Directory iteration has no set order; sorting makes lists and test messages repeatable.
    std::sort(sources.begin(), sources.end());
    return sources;
}

}  // namespace HouseLimits
