// "Text": the text of a topic: the plain text, its alignments and capitalisation, a read-only
// mark, the topic-level font, formatting runs over character ranges and ranges the spelling
// checker skips. Positions are UTF-16 units from 0; every range is inclusive at both ends.
//
// While the own text is not empty its runs cover it exactly, in ascending order, and (after
// an edit or a range format) no two neighbours are equal by attributes; without an own text,
// or with an empty one, there are no runs. One run without attributes over the whole text
// (most texts have no other) is not kept as an element: it is made when the runs are asked
// for or an edit cuts them; it is never written either way. Every editing call is one change
// of the property.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementList.h"
#include "EktTextAlignment.h"
#include "EktTextCapitalization.h"
#include "EktVerticalTextAlignment.h"

#include <cstdint>
#include <utility>
#include <vector>

class CktFont;
class CktFontInternal;
class CktFontRange;
class CktIgnoreSpellingRange;
class CktTextAlignmentAttribute;
class CktTextCapitalizationAttribute;
class CktVerticalTextAlignmentAttribute;
class CktXmlBooleanAttribute;
class CktXmlStringAttribute;

class CktTextProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTextProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktTextProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextProperty();
    ~CktTextProperty() override;

    // Plain text.
    // The effective text, capitalised by the mode: with a mode other than None the reference
    // is to a buffer that the next GetPlainText or GetDefaultPlainText overwrites.
    const CString& GetPlainText();
    const CString& GetDefaultPlainText();
    // Replaces the text; drops all formatting and ignore-spelling ranges.
    void SetPlainText(const CString& text);
    // Inserts at position (at most the length); insertedLength receives the units inserted
    // after cleaning.
    void InsertPlainText(uint32_t position, const CString& text, uint32_t* insertedLength);
    // Deletes count units from position.
    void DeletePlainText(uint32_t position, uint32_t count);
    // Start and end (past the last unit) of each of a list of ranges, left to right, apart.
    using Spans = std::vector<std::pair<uint32_t, uint32_t>>;
    // Replaces each of the ranges by the text in one pass: what deleting each range and
    // inserting the text there gives, from the last range to the first. The text inserted takes
    // the run of the character before it (at the start of the text, the run of the text that
    // follows it); ignore-spelling ranges touching a replaced range are dropped. Ranges that are
    // not inside the text or not in order change nothing.
    void ReplacePlainTextRanges(const Spans& ranges, const CString& text);
    void SetPlainTextDefault();
    void SetPlainTextFromDefault();
    void ClearRichFormatting();
    void SetIgnoreSpelling(uint32_t from, uint32_t to);
    void DeleteAllFontRanges();
    void DeleteAllIgnoreSpellingRanges();
    void MergeFontRanges();
    void SetTextCapitalization(EktTextCapitalization capitalization) { m_textCapitalization.SetValue(capitalization); }
    void SetTextCapitalizationDefault() { m_textCapitalization.SetDefault(); }
    void SetReadOnly(bool readOnly);
    bool HasOwnPlainText() const { return !m_plainText.IsDefault(); }
    bool HasOwnNonEmptyText() const { return HasOwnPlainText() && !m_plainText.GetValue().IsEmpty(); }

    CktFont* GetFont() const;
    CktFontInternal* GetFontInternal() const;
    // Looks up the style defaults of the alignment, the capitalisation and the font's name, size,
    // bold and italic in one walk: each then reads as if looked up alone.
    void LookUpLayoutDefaults();

    static bool HasCarriageReturns(const CString& text);
    static bool HasTabulations(const CString& text);
    static void RemoveCarriageReturns(CString& text);
    static void ReplaceTabulations(CString& text);

    // Runs and ignore-spelling ranges, in list order (the run over the whole text made first
    // when it is not kept).
    std::vector<CktFontRange*> GetFontRanges() const;
    // The runs kept: none for a text that is one run without attributes. Makes nothing.
    std::vector<CktFontRange*> GetKeptFontRanges() const;
    std::vector<CktIgnoreSpellingRange*> GetIgnoreSpellingRanges() const;

    // Character formatting over [from, to]; the range setters first make a default text the
    // own text, and merge equal neighbours after.
    void SetFontName(uint32_t from, uint32_t to, const CString& name);
    void SetFontBold(uint32_t from, uint32_t to, bool bold);
    void SetFontItalic(uint32_t from, uint32_t to, bool italic);
    void SetFontUnderline(uint32_t from, uint32_t to, bool underline);
    void SetFontStrikethrough(uint32_t from, uint32_t to, bool strikethrough);
    void SetFontSize(uint32_t from, uint32_t to, float size);
    void SetFontColor(uint32_t from, uint32_t to, uint32_t color);
    // The first touching run's own value, else the topic-level font's.
    const CString& GetFontName(uint32_t from, uint32_t to);
    float GetFontSize(uint32_t from, uint32_t to);
    uint32_t GetFontColor(uint32_t from, uint32_t to);
    // True only when every touching run is effectively true.
    bool IsFontBold(uint32_t from, uint32_t to);
    bool IsFontItalic(uint32_t from, uint32_t to);
    bool IsFontUnderline(uint32_t from, uint32_t to);
    bool IsFontStrikethrough(uint32_t from, uint32_t to);
    // Whether the touching runs differ in that attribute.
    bool IsFontNameMultiple(uint32_t from, uint32_t to);
    bool IsFontBoldMultiple(uint32_t from, uint32_t to);
    bool IsFontItalicMultiple(uint32_t from, uint32_t to);
    bool IsFontUnderlineMultiple(uint32_t from, uint32_t to);
    bool IsFontStrikethroughMultiple(uint32_t from, uint32_t to);
    bool IsFontSizeMultiple(uint32_t from, uint32_t to);
    bool IsFontColorMultiple(uint32_t from, uint32_t to);
    // The topic-level font for the whole text: unsets the attribute in every run, no merge.
    void SetFontName(const CString& name);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    void SetFontUnderline(bool underline);
    void SetFontStrikethrough(bool strikethrough);
    void SetFontSize(float size);
    void SetFontColor(uint32_t color);
    void ResetFontNameInRanges();
    void ResetFontBoldInRanges();
    void ResetFontItalicInRanges();
    void ResetFontUnderlineInRanges();
    void ResetFontStrikethroughInRanges();
    void ResetFontSizeInRanges();
    void ResetFontColorInRanges();
    // Cuts the runs at the ends of [from, to] and appends the runs that then cover it.
    void SplitFontRanges(uint32_t from, uint32_t to, std::vector<CktFontRange*>& result);
    // The two cuts: each inserts the piece next to the run at position, moves position onto
    // it and returns it.
    CktFontRange* SplitFontRangeFromLeft(POSITION& position, uint32_t at);
    CktFontRange* SplitFontRangeFromRight(POSITION& position, uint32_t at);
    // The first run that contains the position; null without an own, non-empty text.
    CktFontRange* GetFontRange(uint32_t position) const;

    // CktDataModelValueProperty
    void MergeWith(CktDataModelValueProperty* other) override;
    void SetFrom(CktDataModelValueProperty* other) override;
    bool IsMergedInRange() override;
    bool IsModifyingNonEditableDocument() override;

    CktDataModelDirectValueWithDefault<CString, kDefaultSourceStyle, CktXmlStringAttribute> m_plainText;
    CktDataModelDirectValueWithDefault<EktTextAlignment, kDefaultSourceStyle, CktTextAlignmentAttribute> m_textAlignment;
    CktDataModelDirectValueWithDefault<EktTextCapitalization, kDefaultSourceStyle, CktTextCapitalizationAttribute>
        m_textCapitalization;
    CktDataModelDirectValueWithDefault<EktVerticalTextAlignment, kDefaultSourceStyle, CktVerticalTextAlignmentAttribute>
        m_verticalTextAlignment;
    // The flag below takes the room the value leaves at its end.
    [[no_unique_address]] CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_readOnly;

private:
    // Read-only for this session only, never written.
    bool m_transientReadOnly = false;

protected:
    void OnAfterInitialize() override;
    void OnBeforeDelete() override;
    // A copy (the undo records are copies) keeps the transient read-only flag.
    void OnAfterCloneFrom(CktXmlSimpleNode* source) override;
    void OnValidateMandatoryDefaultsProperty() override;

    CktXmlDirectElement<CktFont> m_font;
    CktXmlDirectElementList<CktFontRange> m_fontRanges;
    CktXmlDirectElementList<CktIgnoreSpellingRange> m_ignoreSpellingRanges;

private:
    uint32_t GetEffectiveLength() const { return static_cast<uint32_t>(m_plainText.Get().GetLength()); }
    CktXmlContext* GetNewNodeContext();
    CktFontRange* NewFontRange(uint32_t from, uint32_t to);
    // Makes the run over the whole text when it is not kept.
    void KeepWholeTextFontRange();
    // Stores the text as the own value without the change protocol (reading).
    void StorePlainText(const CString& text);
    // The Font child, made when missing, with its typed values registered after the text's.
    void InitializeFont();

    void FillEmptyFontRanges();
    void ExtendFontRanges(uint32_t position, uint32_t length);
    void CollapseFontRanges(uint32_t position, uint32_t count);
    void SortFontRanges();
    void VerifyFontRanges();
    void VerifyIgnoreSpellingRanges();
    void ExtendIgnoreSpellingRanges(uint32_t position, uint32_t length);
    void CollapseIgnoreSpellingRanges(uint32_t position, uint32_t count);
    // The runs and ignore-spelling ranges after the ranges were replaced by a text of the length.
    void ReplaceInFontRanges(const Spans& ranges, uint32_t length, uint32_t inserted);
    void ReplaceInIgnoreSpellingRanges(const Spans& ranges, uint32_t inserted);
    // Verifies, sorts and fills the runs as after reading.
    void RepairFontRanges();

    // Applies the capitalisation mode to the text in the buffer.
    const CString& Capitalize(const CString& text);

    template <class TOwnMember, class TValue>
    void SetRangeAttribute(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member, const TValue& value);
    template <class TOwnMember>
    void ResetAttributeInRanges(TOwnMember CktFontRange::*member);
    template <class TOwnMember, class TFontValue>
    const typename TOwnMember::ValueType& GetRangeValue(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member,
                                                        TFontValue& (CktFontInternal::*fontValue)());
    template <class TOwnMember, class TFontValue>
    bool IsRangeFlag(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member, TFontValue& (CktFontInternal::*fontValue)());
    template <class TOwnMember, class TFontValue>
    bool IsRangeMultiple(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member,
                         TFontValue& (CktFontInternal::*fontValue)());

};
