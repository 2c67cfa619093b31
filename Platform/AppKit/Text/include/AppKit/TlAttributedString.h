// Text in UTF-16 units with attribute runs: font, foreground colour, underline and
// strikethrough styles, paragraph style and picture attachment, each present or not. Runs
// always cover the text; neighbours with equal attributes are one run. Equal attributes without
// a picture are kept once for the process and shared by the runs that have them; an edit makes
// new attributes and never changes shared ones.
#pragma once

#include "TlFont.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// A picture in the text, carried by one kTlAttachmentCharacter: its PNG bytes, its size in
// points and the name it has as a file.
struct TlTextAttachment {
    std::string pngData;
    double width = 0, height = 0;
    std::string fileName;
};

constexpr char16_t kTlAttachmentCharacter = 0xFFFC;

struct TlTextAttributes {
    std::optional<TlFont> font;
    std::optional<TlTextColor> foregroundColor;
    std::optional<int> underlineStyle;
    std::optional<int> strikethroughStyle;
    std::optional<TlParagraphStyle> paragraphStyle;
    // Attachments are equal only to themselves.
    std::shared_ptr<const TlTextAttachment> attachment;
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
    // One attachment character holding the picture, named "foo.png", with no other attribute.
    static TlAttributedString WithImage(std::string pngData, double width, double height);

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
    // alignment and Unicode text; each attachment run becomes one PNG picture.
    std::string GetRTF() const;
    // The RTF of an RTFD folder, and the folder's other files (name, bytes): each attachment run
    // refers to its picture as a file of a name unique in the folder.
    std::string GetRTFD(std::vector<std::pair<std::string, std::string>>& files) const;
    // The text an RTF document holds; empty for input that is not well-formed RTF or that
    // passes the reader's limits. A PNG picture that decodes within the limits becomes an
    // attachment; any other picture is left out.
    static TlAttributedString FromRTF(const std::string& rtf);
    // As FromRTF, answering whether the input was read whole.
    static bool ReadRTF(const std::string& rtf, TlAttributedString& result);
    // The left indent in twips of each paragraph the RTF reads as (those of FromRTF, split at its
    // line feeds), a list item's level standing for an indent where it gives none; bullets and
    // numbers of list items are not text. Empty when the RTF cannot be read.
    static std::vector<int32_t> ParagraphIndentsOfRTF(const std::string& rtf);

    bool operator==(const TlAttributedString& other) const;

private:
    std::string WriteRTF(std::vector<std::pair<std::string, std::string>>* files) const;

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
