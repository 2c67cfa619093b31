// Text in UTF-16 units with attribute runs: font, foreground colour, underline and
// strikethrough styles and paragraph style, each present or not. Runs always cover the text;
// neighbours with equal attributes are one run. Equal attributes are kept once for the process
// and shared by the runs that have them; an edit makes new attributes and never changes shared
// ones.
#pragma once

#include "TlFont.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TlTextColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const TlTextColor&) const = default;
};

enum class TlTextAlignment { Natural, Left, Right, Center, Justified };

struct TlParagraphStyle {
    TlTextAlignment alignment = TlTextAlignment::Natural;
    int lineBreakMode = 0;  // 0 wraps at words
    float hyphenationFactor = 0.0f;
    bool operator==(const TlParagraphStyle&) const = default;
};

struct TlTextAttributes {
    std::optional<TlFont> font;
    std::optional<TlTextColor> foregroundColor;
    std::optional<int> underlineStyle;
    std::optional<int> strikethroughStyle;
    std::optional<TlParagraphStyle> paragraphStyle;
    bool operator==(const TlTextAttributes&) const = default;
};

struct TlTextRange {
    size_t location = 0;
    size_t length = 0;
    size_t End() const { return location + length; }
};

class TlAttributedString {
public:
    TlAttributedString() = default;
    explicit TlAttributedString(std::u16string text, const TlTextAttributes& attributes = {});

    const std::u16string& GetString() const { return m_text; }
    size_t GetLength() const { return m_text.size(); }

    // The range is clipped to the text.
    void SetAttributes(TlTextRange range, const TlTextAttributes& attributes);
    void AddFont(TlTextRange range, const TlFont& font);
    void AddForegroundColor(TlTextRange range, const TlTextColor& color);
    void AddUnderlineStyle(TlTextRange range, int style);
    void AddStrikethroughStyle(TlTextRange range, int style);
    void AddParagraphStyle(TlTextRange range, const TlParagraphStyle& style);
    void Append(const std::u16string& text, const TlTextAttributes& attributes);

    // The attributes at index (below the length) and the run that has them.
    const TlTextAttributes& AttributesAtIndex(size_t index, TlTextRange* effectiveRange) const;
    size_t GetRunCount() const { return m_runs.size(); }

    // RTF of the whole text: fonts, sizes, bold, italic, underline, strikethrough, colours,
    // alignment and Unicode text.
    std::string GetRTF() const;
    // The text an RTF document holds; empty for input that is not well-formed RTF or that
    // passes the reader's limits.
    static TlAttributedString FromRTF(const std::string& rtf);
    // As FromRTF, answering whether the input was read whole.
    static bool ReadRTF(const std::string& rtf, TlAttributedString& result);

    bool operator==(const TlAttributedString& other) const;

private:
    using SharedAttributes = std::shared_ptr<const TlTextAttributes>;
    struct Run {
        size_t start;
        SharedAttributes attributes;
    };
    // The process's kept attributes equal to these.
    static SharedAttributes Share(const TlTextAttributes& attributes);
    size_t RunAt(size_t index) const;
    template <class TChange>
    void Change(TlTextRange range, TChange change);
    size_t SplitAt(size_t position);
    void MergeRuns();
    size_t RunEnd(size_t index) const { return index + 1 < m_runs.size() ? m_runs[index + 1].start : m_text.size(); }

    std::u16string m_text;
    std::vector<Run> m_runs;
};
