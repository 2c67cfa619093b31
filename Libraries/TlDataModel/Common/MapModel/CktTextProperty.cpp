/*
 * Edits and reads a text together with the runs of character attributes and the ignore-spelling
 * ranges laid over it, both addressed by inclusive positions. An insertion, deletion or
 * replacement stores the new text first and then moves, cuts or drops runs and ranges to fit it.
 * An empty run list stands for one run without attributes, and an attribute unset in a run is
 * answered by the font. Reading and copying from another property check the lists against the text
 * and drop one that does not fit. Capitalised texts are made on demand and kept in a table shared
 * by the properties.
 */
#include "CktTextProperty.h"

#include "CktFont.h"
#include "CktFontRange.h"
#include "CktIgnoreSpellingRange.h"
#include "CktDataModelDirectValueList.h"
#include "CktMapModelContext.h"
#include "CktTextAlignmentAttribute.h"
#include "CktTextCapitalizationAttribute.h"
#include "CktVerticalTextAlignmentAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlComposedCharacters.h"
#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

IMPLEMENT_XML_COMPLEX_CLASS(CktTextProperty, ThoughtLoomApplicationNamespaceUri, TextTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktTextProperty, ThoughtLoomApplicationNamespaceUri, TextElementName)

BEGIN_XML_DIRECT_NODES(CktTextProperty)
    XML_DIRECT_NODE(m_plainText, ThoughtLoomApplicationNamespaceUri, PlainTextAttributeName)
    XML_DIRECT_NODE(m_textAlignment, ThoughtLoomApplicationNamespaceUri, TextAlignmentAttributeName)
    XML_DIRECT_NODE(m_textCapitalization, ThoughtLoomApplicationNamespaceUri, TextCapitalizationAttributeName)
    XML_DIRECT_NODE(m_verticalTextAlignment, ThoughtLoomApplicationNamespaceUri, VerticalTextAlignmentAttributeName)
    XML_DIRECT_NODE(m_readOnly, ThoughtLoomApplicationNamespaceUri, ReadOnlyAttributeName)
    XML_DIRECT_NODE(m_font, ThoughtLoomApplicationNamespaceUri, FontElementName)
    XML_DIRECT_NODE(m_fontRanges, ThoughtLoomApplicationNamespaceUri, FontRangeElementName)
    XML_DIRECT_NODE(m_ignoreSpellingRanges, ThoughtLoomApplicationNamespaceUri, IgnoreSpellingRangeElementName)
END_XML_DIRECT_NODES()

namespace TlTextPropertyDetail {

// A (from, to) pair of a run or range, for the checks on reading.
struct Span {
    // Both ends belong to the span, so a span of one unit has from equal to to.
    uint32_t from;
    uint32_t to;
};

// Inverted, missing or reaching the length, or intersecting another: the whole list is dropped.
bool AreValid(std::vector<Span> spans, bool complete, uint32_t length)
{
    // With an end missing somewhere, the numbers collected cannot be compared, so the list fails
    // before they are looked at.
    if (!complete)
        return false;
    for (const Span& span : spans) {
        // The last position is length - 1, as to is inclusive; with length 0 no span passes.
        if (span.from > span.to || span.to >= length)
            return false;
    }
    // Once sorted by start, only neighbours need comparing. In a text of 5 units 3-4 and 0-2 pass,
    // while 0-2 and 2-4 fail because both hold unit 2. Gaps are accepted; FillEmptyFontRanges
    // closes them for the runs. The vector came by value, so the caller's order is untouched.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    for (size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].from <= spans[i - 1].to)
            return false;
    }
    return true;
}

// Decides where Capitalize starts a new word. Punctuation does not count, so in book title style
// "to-do list" becomes "To-do List".
bool IsLineBreakOrSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\n' || unit == u'\r';
}

// The composed character sequence in a copy converted to upper or lower case in the locale.
std::u16string ChangeCase(std::u16string_view sequence, bool upper, CFLocaleRef locale)
{
    CFMutableStringRef copy = CFStringCreateMutable(0);
    CFStringAppendCharacters(copy, reinterpret_cast<const UniChar*>(sequence.data()), static_cast<CFIndex>(sequence.size()));
    if (upper)
        CFStringUppercase(copy, locale);
    else
        CFStringLowercase(copy, locale);
    // The converted units are in a string of their own before the copy that held them is released.
    std::u16string converted = CFStringGetUTF16(copy);
    CFRelease(copy);
    return converted;
}

}  // namespace TlTextPropertyDetail

namespace {

// The text each text property last gave out capitalised (or as its default), kept aside as few
// texts have one; it stays until the next one or until the property goes.
struct CktCapitalizedTexts {
    // Held for every lookup and erase in m_texts, the one table for all text properties.
    std::mutex m_lock;
    std::unordered_map<const CktTextProperty*, CString> m_texts;
};

// Never destroyed: properties may go while the process ends.
CktCapitalizedTexts& CapitalizedTexts()
{
    static CktCapitalizedTexts* texts = new CktCapitalizedTexts;
    return *texts;
}

CString& CapitalizedTextOf(const CktTextProperty* text)
{
    CktCapitalizedTexts& texts = CapitalizedTexts();
    std::lock_guard<std::mutex> hold(texts.m_lock);
    // An unordered_map does not move its elements when it grows, so the reference outlives the
    // lock and later insertions; it ends when ForgetCapitalizedText erases the entry. A property
    // without an entry gets an empty one here.
    return texts.m_texts[text];
}

void ForgetCapitalizedText(const CktTextProperty* text)
{
    CktCapitalizedTexts& texts = CapitalizedTexts();
    std::lock_guard<std::mutex> hold(texts.m_lock);
    if (!texts.m_texts.empty())
        texts.m_texts.erase(text);
}

}  // namespace

CktTextProperty::CktTextProperty() = default;

CktTextProperty::~CktTextProperty()
{
    // The entry is keyed by address, so it has to go with the property: otherwise the table would
    // keep a dead pointer, and a later property at the same address would meet the old text.
    ForgetCapitalizedText(this);
}

CktFont* CktTextProperty::GetFont() const
{
    return m_font.GetTypedElement();
}

CktFontInternal* CktTextProperty::GetFontInternal() const
{
    return GetFont();
}

// Asks for the style defaults of several values in one call. The font's name, size, bold and
// italic join in only when the font exists and its values count this property as their container;
// otherwise alignment and capitalisation are looked up alone.
void CktTextProperty::LookUpLayoutDefaults()
{
    if (m_textAlignment.GetContainingValueProperty() != this)
        return;
    CktFont* font = GetFont();
    if (font != nullptr && font->m_name.GetContainingValueProperty() == this)
        LookUpStyleDefaults(m_textAlignment, m_textCapitalization, font->m_name, font->m_size, font->m_bold, font->m_italic);
    else
        LookUpStyleDefaults(m_textAlignment, m_textCapitalization);
}

CktXmlContext* CktTextProperty::GetNewNodeContext()
{
    return CktMapModelNewNodeContext(GetHost(), GetContext());
}

CktFontRange* CktTextProperty::NewFontRange(uint32_t from, uint32_t to)
{
    return CktFontRange::New(GetNewNodeContext(), from, to);
}

// Calls SetValue on the attribute member base of m_plainText, where the editing methods call it on
// m_plainText itself. OnAfterInitialize uses it to put a cleaned text in place while reading,
// without the calls before and after a modification.
void CktTextProperty::StorePlainText(const CString& text)
{
    static_cast<decltype(m_plainText)::AttributeMember&>(m_plainText).SetValue(text);
}

void CktTextProperty::InitializeFont()
{
    // A font that was read is kept and only a missing one is made. The range getters and the
    // whole-text setters use GetFont() without a null check, so this has to run before any of
    // them.
    CktFont* font = m_font.GetTypedElement();
    if (font == nullptr) {
        font = CktFont::New(GetNewNodeContext());
        m_font.SetTypedElement(font);
    }
    // The font's values are addressed through the member, as every text's are: the texts share
    // their offsets instead of keeping a list each.
    const CktDataModelDirectValueList::CktHeldElementScope held(m_font.GetElementSlot());
    font->RegisterDirectValues();
}

void CktTextProperty::KeepWholeTextFontRange()
{
    // Turns the implied single run into a stored one, so that there is an object to split or hand
    // out: a text of 5 units gets the run 0-4. Empty text is left out, as its length minus 1 would
    // wrap round.
    if (m_fontRanges.IsEmpty() && HasOwnNonEmptyText())
        m_fontRanges.AddTailTypedElement(NewFontRange(0, GetEffectiveLength() - 1));
}

std::vector<CktFontRange*> CktTextProperty::GetFontRanges() const
{
    // Despite the const signature this may add a run to the list, so that a caller sees at least
    // one for a text that is the property's own and not empty.
    const_cast<CktTextProperty*>(this)->KeepWholeTextFontRange();
    return GetKeptFontRanges();
}

// Lists only the runs really stored. The upkeep and SetFrom use it so that looking at a property
// does not add a run to it.
std::vector<CktFontRange*> CktTextProperty::GetKeptFontRanges() const
{
    std::vector<CktFontRange*> ranges;
    for (POSITION position = m_fontRanges.GetHeadPosition(); position != nullptr;)
        ranges.push_back(m_fontRanges.GetNextTypedElement(position));
    return ranges;
}

std::vector<CktIgnoreSpellingRange*> CktTextProperty::GetIgnoreSpellingRanges() const
{
    std::vector<CktIgnoreSpellingRange*> ranges;
    for (POSITION position = m_ignoreSpellingRanges.GetHeadPosition(); position != nullptr;)
        ranges.push_back(m_ignoreSpellingRanges.GetNextTypedElement(position));
    return ranges;
}

// Input cleaning.

namespace TlTextPropertyDetail {

// A text without the unit cannot match it: most texts are passed without the full search.
bool HoldsUnit(const CString& text, char16_t unit)
{
    // Stops at the first match; an empty text gives false.
    const int length = text.GetLength();
    for (int index = 0; index < length; ++index) {
        if (text.GetAt(index) == unit)
            return true;
    }
    return false;
}

}  // namespace TlTextPropertyDetail

bool CktTextProperty::HasCarriageReturns(const CString& text)
{
    return TlTextPropertyDetail::HoldsUnit(text, u'\r') && text.Find(CString(u"\r")) >= 0;
}

bool CktTextProperty::HasTabulations(const CString& text)
{
    return TlTextPropertyDetail::HoldsUnit(text, u'\t') && text.Find(CString(u"\t")) >= 0;
}

void CktTextProperty::RemoveCarriageReturns(CString& text)
{
    text.Remove(u'\r');
}

void CktTextProperty::ReplaceTabulations(CString& text)
{
    text.Replace(CString(u"\t"), CString(u" "));
}

namespace TlTextPropertyDetail {

// Drops carriage returns and turns each tab into a space: "a\r\n\tb" becomes "a\n b". The result
// can be shorter than the input, so callers must measure the cleaned text, not the one passed in.
CString Cleaned(const CString& text)
{
    if (!CktTextProperty::HasCarriageReturns(text) && !CktTextProperty::HasTabulations(text))
        return text;
    CString clean = text;
    CktTextProperty::RemoveCarriageReturns(clean);
    CktTextProperty::ReplaceTabulations(clean);
    return clean;
}

}  // namespace TlTextPropertyDetail

// Plain-text editing.

void CktTextProperty::SetPlainText(const CString& text)
{
    // Every edit is enclosed in this call and AfterValuePropertyModified, and the pairs may nest,
    // as in SetIgnoreSpelling and SetRangeAttribute, which call SetPlainTextFromDefault inside
    // their own pair.
    BeforeValuePropertyModified();
    // The old positions mean nothing in the new text, so both lists go before it is stored. The
    // new text then starts as one run without attributes.
    if (HasOwnNonEmptyText()) {
        DeleteAllFontRanges();
        DeleteAllIgnoreSpellingRanges();
    }
    const CString clean = TlTextPropertyDetail::Cleaned(text);
    m_plainText.SetValue(clean);
    if (!clean.IsEmpty()) {
        FillEmptyFontRanges();
        MergeFontRanges();
    }
    AfterValuePropertyModified();
}

void CktTextProperty::InsertPlainText(uint32_t position, const CString& text, uint32_t* insertedLength)
{
    BeforeValuePropertyModified();
    // Has to be read before the value is set below, since after that the text is the property's
    // own in any case.
    const bool hadOwnText = HasOwnPlainText();
    CString copy = m_plainText.Get();
    const CString clean = TlTextPropertyDetail::Cleaned(text);
    // A position past the end means the end: 12 in a text of 5 units becomes 5.
    position = std::min(position, static_cast<uint32_t>(copy.GetLength()));
    const uint32_t length = static_cast<uint32_t>(clean.GetLength());
    copy.Insert(static_cast<int>(position), clean);
    m_plainText.SetValue(copy);
    // The length reported is that of the cleaned text: for "a\r\n" it is 2, so a caller moving a
    // caret by it lands right.
    if (insertedLength != nullptr)
        *insertedLength = length;
    // A text that came from the default has only now become the property's own, so there are no
    // runs of its own to stretch; gaps are filled instead.
    if (!hadOwnText) {
        if (!copy.IsEmpty())
            FillEmptyFontRanges();
    } else if (length > 0) {
        // Works on the text as already stored, and tells an insertion at the end by comparing with
        // the new length.
        ExtendFontRanges(position, length);
    }
    if (!copy.IsEmpty())
        MergeFontRanges();
    if (hadOwnText && length > 0)
        ExtendIgnoreSpellingRanges(position, length);
    AfterValuePropertyModified();
}

void CktTextProperty::DeletePlainText(uint32_t position, uint32_t count)
{
    const uint32_t length = GetEffectiveLength();
    // Nothing to delete ends the call before the modification is announced. The test also keeps
    // length - position below from wrapping round.
    if (position >= length)
        return;
    // Cut to what is left: in a text of 10 units, 5 units from position 8 become 2.
    count = std::min(count, length - position);
    if (count == 0)
        return;
    BeforeValuePropertyModified();
    const bool hadOwnText = HasOwnPlainText();
    CString copy = m_plainText.Get();
    copy.Delete(static_cast<int>(position), static_cast<int>(count));
    m_plainText.SetValue(copy);
    if (!hadOwnText) {
        if (!copy.IsEmpty())
            FillEmptyFontRanges();
    } else {
        // Called after the shorter text is stored, because an effective length of 0 is what tells
        // it to drop every run.
        CollapseFontRanges(position, count);
    }
    if (!copy.IsEmpty())
        MergeFontRanges();
    if (hadOwnText)
        CollapseIgnoreSpellingRanges(position, count);
    AfterValuePropertyModified();
}

void CktTextProperty::ReplacePlainTextRanges(const Spans& ranges, const CString& text)
{
    // The ranges here are half-open: (3, 6) replaces units 3, 4 and 5, unlike the runs, whose last
    // position is included.
    const uint32_t length = GetEffectiveLength();
    uint32_t previousEnd = 0;
    for (const auto& [start, end] : ranges) {
        // Ranges must be ascending, not empty, not overlapping and within the text; they may
        // touch. One bad range refuses the whole call before anything has changed.
        if (start < previousEnd || end <= start || end > length)
            return;
        previousEnd = end;
    }
    if (ranges.empty())
        return;
    BeforeValuePropertyModified();
    const bool hadOwnText = HasOwnPlainText();
    const CString clean = TlTextPropertyDetail::Cleaned(text);
    const uint32_t inserted = static_cast<uint32_t>(clean.GetLength());
    // This copy holds the units read through the pointer while the new text is put together from
    // them.
    const CString original = m_plainText.Get();
    const char16_t* units = original.GetUTF16Ptr();
    const char16_t* insertedUnits = clean.GetUTF16Ptr();
    std::u16string changed;
    // Room for the whole result, as the replaced units are not subtracted.
    changed.reserve(length + ranges.size() * inserted);
    uint32_t at = 0;
    for (const auto& [start, end] : ranges) {
        // Copies what lies between the last replaced range and this one, then the insertion. With
        // "xy" for (0, 1) and (3, 4), "abcabc" becomes "xybcxybc"; the final append after the loop
        // adds the last "bc".
        changed.append(units + at, start - at);
        if (inserted > 0)
            changed.append(insertedUnits, inserted);
        at = end;
    }
    changed.append(units + at, length - at);
    m_plainText.SetValue(CString(changed.data(), changed.size()));
    if (hadOwnText) {
        // Takes the length from before the edit, because the runs it walks still hold the old
        // positions.
        ReplaceInFontRanges(ranges, length, inserted);
        ReplaceInIgnoreSpellingRanges(ranges, inserted);
    }
    if (!changed.empty())
        MergeFontRanges();
    AfterValuePropertyModified();
}

void CktTextProperty::SetPlainTextDefault()
{
    BeforeValuePropertyModified();
    if (HasOwnPlainText()) {
        DeleteAllFontRanges();
        DeleteAllIgnoreSpellingRanges();
    }
    // From here the text comes from the default, to which the deleted runs and ranges did not
    // belong.
    m_plainText.SetDefault();
    AfterValuePropertyModified();
}

void CktTextProperty::SetPlainTextFromDefault()
{
    BeforeValuePropertyModified();
    // Copies the effective text into the property's own value. Runs and ranges are positions in
    // that text, so it has to be fixed before any are laid over it; otherwise a changed default
    // would move under them.
    const CString text = m_plainText.Get();
    m_plainText.SetValue(text);
    if (!text.IsEmpty())
        FillEmptyFontRanges();
    AfterValuePropertyModified();
}

void CktTextProperty::ClearRichFormatting()
{
    BeforeValuePropertyModified();
    // Only the runs go, so the text shows the font's values again; the ignore-spelling ranges
    // stay.
    if (HasOwnNonEmptyText()) {
        DeleteAllFontRanges();
        FillEmptyFontRanges();
    }
    AfterValuePropertyModified();
}

void CktTextProperty::SetIgnoreSpelling(uint32_t from, uint32_t to)
{
    BeforeValuePropertyModified();
    // The length tested below is that of the text the range will belong to, so the text is made
    // the property's own first.
    if (!HasOwnPlainText())
        SetPlainTextFromDefault();
    // A range outside the text would send the spelling checker past its end.
    if (from <= to && to < GetEffectiveLength()) {
        for (POSITION position = m_ignoreSpellingRanges.GetHeadPosition(); position != nullptr;) {
            // GetNextTypedElement moves position on, so the element at current can be removed
            // without losing the walk. The other loops that remove elements work the same way.
            const POSITION current = position;
            CktIgnoreSpellingRange* range = m_ignoreSpellingRanges.GetNextTypedElement(position);
            if (CktTextRangePredicates::IsIntersecting(range->GetFrom(), range->GetTo(), from, to)) {
                // An intersecting range goes as a whole and is not joined to the new one: with 2-5
                // stored, adding 4-8 leaves just 4-8. The list thus stays free of overlaps, which
                // VerifyIgnoreSpellingRanges demands.
                m_ignoreSpellingRanges.RemoveAt(current);
                range->Delete();
            }
        }
        m_ignoreSpellingRanges.AddTailTypedElement(CktIgnoreSpellingRange::New(GetNewNodeContext(), from, to));
    }
    AfterValuePropertyModified();
}

void CktTextProperty::SetReadOnly(bool readOnly)
{
    // Set ahead of the stored value, so that IsModifyingNonEditableDocument already gives the new
    // answer while SetValue runs.
    m_transientReadOnly = readOnly;
    m_readOnly.SetValue(readOnly);
}

void CktTextProperty::DeleteAllFontRanges()
{
    // Taken off the list before it is deleted, so the list never holds a deleted run; a null head
    // ends the loop.
    while (CktFontRange* range = m_fontRanges.RemoveTypedElementsHead())
        range->Delete();
}

void CktTextProperty::DeleteAllIgnoreSpellingRanges()
{
    while (CktIgnoreSpellingRange* range = m_ignoreSpellingRanges.RemoveTypedElementsHead())
        range->Delete();
}

// Run upkeep.

void CktTextProperty::FillEmptyFontRanges()
{
    // Adds runs without attributes until the list covers the text from 0 to length - 1. The runs
    // must be sorted and free of overlaps. In a text of 10 units, runs 2-3 and 6-7 are joined by
    // 0-1, 4-5 and 8-9.
    POSITION position = m_fontRanges.GetHeadPosition();
    // No run kept: the whole text is one run without attributes.
    if (position == nullptr)
        return;
    const uint32_t length = GetEffectiveLength();
    if (length == 0)
        return;
    CktFontRange* first = m_fontRanges.GetTypedElementAt(position);
    // Position still points at the old head, so the walk below does not visit the run added in
    // front of it.
    if (first->GetFrom() > 0)
        m_fontRanges.AddHeadTypedElement(NewFontRange(0, first->GetFrom() - 1));
    CktFontRange* previous = nullptr;
    while (position != nullptr) {
        const POSITION current = position;
        CktFontRange* range = m_fontRanges.GetNextTypedElement(position);
        if (previous != nullptr && previous->GetTo() + 1 < range->GetFrom())
            m_fontRanges.InsertTypedElementBefore(current, NewFontRange(previous->GetTo() + 1, range->GetFrom() - 1));
        previous = range;
    }
    // The list was not empty, so previous is set by now and holds the last run.
    if (previous->GetTo() < length - 1)
        m_fontRanges.AddTailTypedElement(NewFontRange(previous->GetTo() + 1, length - 1));
}

void CktTextProperty::ExtendFontRanges(uint32_t position, uint32_t length)
{
    // Without a kept run the whole text, longer now, stays one run without attributes.
    CktFontRange* last = m_fontRanges.GetTypedElementsTail();
    // An insertion takes the attributes of the character before it. Inserting 3 units at 5 into
    // runs 0-4 and 5-9 gives 0-7 and 8-12.
    if (last == nullptr)
        return;
    // The text is already the longer one, so this equality means the insertion was made at the
    // end, and the last run takes it.
    if (position + length == GetEffectiveLength()) {
        last->SetTo(last->GetTo() + length);
        return;
    }
    bool first = true;
    for (POSITION at = m_fontRanges.GetHeadPosition(); at != nullptr; first = false) {
        CktFontRange* range = m_fontRanges.GetNextTypedElement(at);
        // At the very start there is no character before, so the first run takes the insertion and
        // the others only move.
        if (position == 0) {
            if (!first)
                range->SetFrom(range->GetFrom() + length);
            range->SetTo(range->GetTo() + length);
        } else if (range->IsOverlappingWith(position - 1)) {
            range->SetTo(range->GetTo() + length);
        } else if (range->GetFrom() > position - 1) {
            // The run starts at or after the insertion point, so both ends move and its size
            // stays.
            range->SetFrom(range->GetFrom() + length);
            range->SetTo(range->GetTo() + length);
        }
    }
}

void CktTextProperty::CollapseFontRanges(uint32_t position, uint32_t count)
{
    if (GetEffectiveLength() == 0) {
        DeleteAllFontRanges();
        return;
    }
    // The deleted span in old positions, with both ends included. Deleting 3 units from 3 with
    // runs 0-4 and 5-9 gives a span of 3-5 and leaves 0-2 and 3-6.
    const uint32_t a = position;
    const uint32_t b = position + count - 1;
    for (POSITION at = m_fontRanges.GetHeadPosition(); at != nullptr;) {
        const POSITION current = at;
        CktFontRange* range = m_fontRanges.GetNextTypedElement(at);
        const uint32_t from = range->GetFrom();
        const uint32_t to = range->GetTo();
        // Asked first, so a run that is deleted whole, even one equal to the span, is removed and
        // not cut to nothing.
        if (range->IsCoveredBy(a, b)) {
            m_fontRanges.RemoveAt(current);
            range->Delete();
        } else if (range->IsCovering(a, b)) {
            // The span lies inside the run: 0-9 without 3-5 becomes 0-6.
            range->SetTo(to - count);
        } else if (range->IsOverlappingWithFromLeft(a, b)) {
            range->SetTo(a - 1);
        } else if (range->IsOverlappingWithFromRight(a, b)) {
            // What is left of the run starts where the deleted span started, and its end moves
            // back by the whole count.
            range->SetFrom(a);
            range->SetTo(to - count);
        } else if (from > b) {
            range->SetFrom(from - count);
            range->SetTo(to - count);
        }
    }
}

void CktTextProperty::MergeFontRanges()
{
    // A merge leaves the attributes of the first run of a pair, so the pairs before it stay
    // unequal: going on from the merged run gives what a walk restarted from the head gives.
    POSITION position = m_fontRanges.GetHeadPosition();
    while (position != nullptr) {
        // Joins neighbours with equal attributes: 0-2 and 3-5 alike and 6-9 different become 0-5
        // and 6-9. On a merge position stays, so the widened run is compared with the next one
        // too.
        CktFontRange* range = m_fontRanges.GetTypedElementAt(position);
        POSITION next = position;
        m_fontRanges.GetNextTypedElement(next);
        if (next == nullptr)
            break;
        CktFontRange* following = m_fontRanges.GetTypedElementAt(next);
        if (range->IsEqualByAttributes(following)) {
            // Only the end is taken over, which is right as long as the next run starts just after
            // this one; that is why gaps and order are dealt with elsewhere first.
            range->SetTo(following->GetTo());
            m_fontRanges.RemoveAt(next);
            following->Delete();
        } else {
            position = next;
        }
    }
}

void CktTextProperty::SortFontRanges()
{
    if (m_fontRanges.IsEmpty())
        return;
    std::vector<CktFontRange*> ranges = GetKeptFontRanges();
    // The comparison puts a run before another when it ends before the other starts. That is a
    // proper order only for runs without overlaps, so VerifyFontRanges has to come before this
    // method.
    if (std::is_sorted(ranges.begin(), ranges.end(), [](CktFontRange* a, CktFontRange* b) { return a->GetTo() < b->GetFrom(); }))
        return;
    std::stable_sort(ranges.begin(), ranges.end(), [](CktFontRange* a, CktFontRange* b) { return a->GetTo() < b->GetFrom(); });
    // The runs are taken off without being deleted, as the vector still holds them and they go
    // back in order below.
    while (m_fontRanges.RemoveTypedElementsHead() != nullptr) {
    }
    for (CktFontRange* range : ranges)
        m_fontRanges.AddTailTypedElement(range);
}

void CktTextProperty::VerifyFontRanges()
{
    // Most texts keep no run: nothing to check.
    if (m_fontRanges.IsEmpty())
        return;
    // Runs can only belong to a text of the property's own, so any found with a default or empty
    // text are dropped.
    if (!HasOwnNonEmptyText()) {
        DeleteAllFontRanges();
        return;
    }
    std::vector<TlTextPropertyDetail::Span> spans;
    bool complete = true;
    for (CktFontRange* range : GetKeptFontRanges()) {
        // A missing end anywhere spoils the whole list; the numbers pushed for such a run are then
        // never compared.
        complete = complete && range->HasFromAndTo();
        spans.push_back({range->GetFrom(), range->GetTo()});
    }
    if (!TlTextPropertyDetail::AreValid(spans, complete, GetEffectiveLength()))
        DeleteAllFontRanges();
}

void CktTextProperty::VerifyIgnoreSpellingRanges()
{
    if (m_ignoreSpellingRanges.IsEmpty())
        return;
    std::vector<TlTextPropertyDetail::Span> spans;
    bool complete = true;
    for (CktIgnoreSpellingRange* range : GetIgnoreSpellingRanges()) {
        complete = complete && range->HasFromAndTo();
        spans.push_back({range->GetFrom(), range->GetTo()});
    }
    if (spans.empty())
        return;
    // The same test as for the runs, but no sorting or filling follows: these ranges may have gaps
    // between them.
    if (!HasOwnNonEmptyText() || !TlTextPropertyDetail::AreValid(spans, complete, GetEffectiveLength()))
        DeleteAllIgnoreSpellingRanges();
}

void CktTextProperty::RepairFontRanges()
{
    // The order matters: sorting needs runs without overlaps, and filling needs them sorted.
    VerifyFontRanges();
    if (HasOwnNonEmptyText()) {
        SortFontRanges();
        FillEmptyFontRanges();
    }
}

// Ignore-spelling upkeep.

void CktTextProperty::ExtendIgnoreSpellingRanges(uint32_t position, uint32_t length)
{
    for (POSITION at = m_ignoreSpellingRanges.GetHeadPosition(); at != nullptr;) {
        const POSITION current = at;
        CktIgnoreSpellingRange* range = m_ignoreSpellingRanges.GetNextTypedElement(at);
        // An insertion inside a range or touching either end may change the word, so the range
        // goes. For the range 5-8 that means insertions at 5 to 9; at 4 it moves, and at 10 it
        // stays.
        if (range->IsOverlappingWith(position) || (position > 0 && range->IsOverlappingWith(position - 1))) {
            m_ignoreSpellingRanges.RemoveAt(current);
            range->Delete();
        } else if (range->GetFrom() > position) {
            range->SetFrom(range->GetFrom() + length);
            range->SetTo(range->GetTo() + length);
        }
    }
}

void CktTextProperty::CollapseIgnoreSpellingRanges(uint32_t position, uint32_t count)
{
    if (GetEffectiveLength() == 0) {
        DeleteAllIgnoreSpellingRanges();
        return;
    }
    // The deleted span is widened by one unit on each side, so a range that only touches it goes
    // as well. Deleting 2 units from 4 gives 3-6: a range 6-8 is dropped, while 7-9 becomes 5-7.
    const uint32_t a = position > 0 ? position - 1 : 0;
    const uint32_t b = position + count;
    for (POSITION at = m_ignoreSpellingRanges.GetHeadPosition(); at != nullptr;) {
        const POSITION current = at;
        CktIgnoreSpellingRange* range = m_ignoreSpellingRanges.GetNextTypedElement(at);
        if (CktTextRangePredicates::IsIntersecting(range->GetFrom(), range->GetTo(), a, b)) {
            m_ignoreSpellingRanges.RemoveAt(current);
            range->Delete();
        } else if (range->GetFrom() > b) {
            range->SetFrom(range->GetFrom() - count);
            range->SetTo(range->GetTo() - count);
        }
    }
}

void CktTextProperty::ReplaceInFontRanges(const Spans& ranges, uint32_t length, uint32_t inserted)
{
    // Works out the new extent of every run in one walk instead of moving all runs for each range.
    // With runs 0-4 and 5-9 and 2 units put in for (3, 6), the first keeps 3 units and takes the 2
    // new ones, giving 0-4, and the second becomes 5-8.
    const std::vector<CktFontRange*> runs = GetKeptFontRanges();
    if (runs.empty())
        return;
    // The new text's runs, each a piece of the text taking the attributes of a run of the old:
    // a run's own characters and the insertions that follow them make one piece.
    struct Piece {
        uint32_t from;
        uint32_t to;
        CktFontRange* run;
    };
    std::vector<Piece> pieces;
    uint32_t out = 0;
    size_t index = 0;
    // Appends count units to the new text's layout. Units going to the same run as the last piece
    // stretch that piece, so a run has one piece at most.
    const auto add = [&](uint32_t count, CktFontRange* run) {
        if (!pieces.empty() && pieces.back().run == run)
            pieces.back().to += count;
        else
            pieces.push_back({out, out + count - 1, run});
        out += count;
    };
    // Lays out the old units from from up to but not including to. The index only moves forward,
    // which works because the ranges are ascending.
    const auto keep = [&](uint32_t from, uint32_t to) {
        while (from < to) {
            while (index + 1 < runs.size() && runs[index]->GetTo() < from)
                ++index;
            // At least one unit is taken each time, so the loop ends even when the last run stops
            // short of the text.
            const uint32_t end = std::max(from + 1, std::min(to, runs[index]->GetTo() + 1));
            add(end - from, runs[index]);
            from = end;
        }
    };
    bool leading = false;
    uint32_t at = 0;
    for (const auto& [start, end] : ranges) {
        keep(at, start);
        if (inserted > 0 && start == 0) {
            leading = true;
            // There is no run before position 0, so the units are only counted here; the first
            // piece is pulled back to 0 after the loop.
            out += inserted;
        } else if (inserted > 0) {
            // Finds the run holding the character before the insertion. Start is not 0 here, so
            // start - 1 cannot wrap round.
            while (index + 1 < runs.size() && runs[index]->GetTo() < start - 1)
                ++index;
            add(inserted, runs[index]);
        }
        at = end;
    }
    keep(at, length);
    // A text inserted at the start goes with the run that follows it; alone it has none.
    if (leading && !pieces.empty())
        pieces.front().from = 0;
    size_t next = 0;
    for (POSITION position = m_fontRanges.GetHeadPosition(); position != nullptr;) {
        const POSITION current = position;
        CktFontRange* run = m_fontRanges.GetNextTypedElement(position);
        // Pieces come in the order of the runs, so one index is enough to match them. A run
        // without a piece lost all its characters and is deleted; if nothing is left of the old
        // text, every run goes.
        if (next < pieces.size() && pieces[next].run == run) {
            run->SetFrom(pieces[next].from);
            run->SetTo(pieces[next].to);
            ++next;
        } else {
            m_fontRanges.RemoveAt(current);
            run->Delete();
        }
    }
}

void CktTextProperty::ReplaceInIgnoreSpellingRanges(const Spans& ranges, uint32_t inserted)
{
    if (m_ignoreSpellingRanges.IsEmpty())
        return;
    // The change of length before the end of each range, summed from the first.
    std::vector<int64_t> moved(ranges.size());
    int64_t sum = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        // Signed, as a replacement may shorten the text. With 5 units put in for (2, 4) and (8, 9)
        // the changes are 3 and 4, so the sums are 3 and 7.
        sum += static_cast<int64_t>(inserted) - (ranges[i].second - ranges[i].first);
        moved[i] = sum;
    }
    for (POSITION position = m_ignoreSpellingRanges.GetHeadPosition(); position != nullptr;) {
        const POSITION current = position;
        CktIgnoreSpellingRange* range = m_ignoreSpellingRanges.GetNextTypedElement(position);
        // The first replaced range that ends at or after this one's start; a range touching a
        // replaced one, or next to it, goes.
        const auto found = std::lower_bound(ranges.begin(), ranges.end(), range->GetFrom(),
                                            [](const std::pair<uint32_t, uint32_t>& span, uint32_t from) { return span.second < from; });
        // Starting one unit before the replaced range catches a neighbour on the left, with 0 kept
        // from wrapping round; the search above catches one on the right, since an end equal to
        // the start is still found.
        if (found != ranges.end() && (found->first == 0 ? 0 : found->first - 1) <= range->GetTo()) {
            m_ignoreSpellingRanges.RemoveAt(current);
            range->Delete();
            continue;
        }
        // The number of replaced ranges that lie wholly before this one. With the sums 3 and 7
        // above, a range 12-14 lies after both and moves to 19-21.
        const size_t before = static_cast<size_t>(found - ranges.begin());
        if (before > 0) {
            const int64_t shift = moved[before - 1];
            range->SetFrom(static_cast<uint32_t>(range->GetFrom() + shift));
            range->SetTo(static_cast<uint32_t>(range->GetTo() + shift));
        }
    }
}

// Capitalisation.

const CString& CktTextProperty::GetPlainText()
{
    // Gives either the stored text itself or the capitalised copy in the shared table. The copy is
    // overwritten by the next call, so a caller that needs it longer must copy it.
    return Capitalize(m_plainText.Get());
}

const CString& CktTextProperty::GetDefaultPlainText()
{
    CktDataModelDirectValueBase* found = m_plainText.GetDefaultDataModelDirectValue();
    // The default needs a place to live for the returned reference, and the property's entry in
    // the table serves. This overwrites what GetPlainText may have left there.
    CString& text = CapitalizedTextOf(this);
    // Without a default the text is empty.
    text = found != nullptr ? *static_cast<const CString*>(found->GetEffectiveValueStorage()) : CString();
    return Capitalize(text);
}

const CString& CktTextProperty::Capitalize(const CString& text)
{
    const EktTextCapitalization mode = m_textCapitalization.Get();
    // In the other modes the argument itself is returned and the table is not touched.
    if (mode != kTextCapitalizationSentenceStyle && mode != kTextCapitalizationBookTitleStyle
        && mode != kTextCapitalizationAllUpperCase && mode != kTextCapitalizationAllLowerCase)
        return text;
    const char16_t* units = text.GetUTF16Ptr();
    const std::u16string_view source(units != nullptr ? units : u"", static_cast<size_t>(text.GetLength()));
    CFLocaleRef locale = CFLocaleCopyCurrent();
    // One composed character sequence at a time, to the end of the text: a conversion that
    // lengthens a sequence ("ß" to "SS") leaves the rest of the text to convert as well. One
    // walk over the whole text finds them all.
    TlComposedCharacters sequences(text.GetNativeString());
    std::u16string buffer;
    buffer.reserve(source.size());
    bool capitalize = true;
    for (size_t at = 0; at < source.size();) {
        CFRange range = sequences.RangeAtIndex(static_cast<CFIndex>(at));
        // When the sequence found is empty or starts elsewhere, a single unit is taken, so that
        // the walk always moves on and skips nothing.
        if (range.length <= 0 || static_cast<size_t>(range.location) != at)
            range = CFRangeMake(static_cast<CFIndex>(at), 1);
        const std::u16string_view sequence = source.substr(at, static_cast<size_t>(range.length));
        at += sequence.size();
        bool convert = false;
        bool upper = true;
        if (mode == kTextCapitalizationSentenceStyle) {
            // Only the first sequence of the whole text is raised, not that of each sentence:
            // "one. two" becomes "One. two".
            convert = buffer.empty();
        } else if (mode == kTextCapitalizationBookTitleStyle) {
            // Raises the start of each word and leaves the rest as typed: "my mAP" becomes "My
            // MAP".
            convert = capitalize;
        } else {
            convert = true;
            upper = mode == kTextCapitalizationAllUpperCase;
        }
        if (convert)
            buffer += TlTextPropertyDetail::ChangeCase(sequence, upper, locale);
        else
            buffer += sequence;
        // After a space or a line break the next sequence starts a word.
        capitalize = !buffer.empty() && TlTextPropertyDetail::IsLineBreakOrSpace(buffer.back());
    }
    // CFRelease must not be given null.
    if (locale != nullptr)
        CFRelease(locale);
    CString capitalized;
    capitalized.ChangeNativeString(CFStringCreateWithCharacters(reinterpret_cast<const UniChar*>(buffer.data()),
                                                                static_cast<CFIndex>(buffer.size())));
    // Written last, since text may be this very entry when the call comes from
    // GetDefaultPlainText. The result may differ in length ("straße" in upper case has 7 units,
    // not 6), so run positions refer to the plain text and not to this one.
    CString& kept = CapitalizedTextOf(this);
    kept = capitalized;
    return kept;
}

// Character formatting.

void CktTextProperty::SplitFontRanges(uint32_t from, uint32_t to, std::vector<CktFontRange*>& result)
{
    // A text without stored runs gets its single run here, as there must be something to split.
    KeepWholeTextFontRange();
    for (POSITION position = m_fontRanges.GetHeadPosition(); position != nullptr;) {
        CktFontRange* range = m_fontRanges.GetTypedElementAt(position);
        // Runs do not overlap, so once one matches the span exactly no other can have a part in
        // it.
        if (range->IsEqualTo(from, to)) {
            result.push_back(range);
            break;
        }
        if (range->IsCoveredBy(from, to)) {
            result.push_back(range);
        } else {
            CktFontRange* piece = nullptr;
            // When both tests hold, two cuts are made: for the run 0-9 and the span 3-5 the first
            // leaves 0-5 and 6-9, the second cuts 0-5 into 0-2 and 3-5. The last piece cut is the
            // one inside the span.
            if (range->IsOverlappingWithFromRight(from, to))
                piece = SplitFontRangeFromLeft(position, to);
            if (m_fontRanges.GetTypedElementAt(position)->IsOverlappingWithFromLeft(from, to))
                piece = SplitFontRangeFromRight(position, from);
            if (piece != nullptr)
                result.push_back(piece);
        }
        // Goes on from the piece the cuts left in position.
        m_fontRanges.GetNextTypedElement(position);
    }
}

CktFontRange* CktTextProperty::SplitFontRangeFromLeft(POSITION& position, uint32_t at)
{
    CktFontRange* range = m_fontRanges.GetTypedElementAt(position);
    // The clone takes the left part up to and including at, and the old run keeps the rest: 0-9
    // cut at 5 gives 0-5 and 6-9. Position moves to the clone, so a second cut by the caller works
    // on it.
    CktFontRange* piece = range->CloneRange(range->GetFrom(), at);
    range->SetFrom(at + 1);
    position = m_fontRanges.InsertTypedElementBefore(position, piece);
    return piece;
}

CktFontRange* CktTextProperty::SplitFontRangeFromRight(POSITION& position, uint32_t at)
{
    CktFontRange* range = m_fontRanges.GetTypedElementAt(position);
    // The mirror case: the clone takes the part from at onwards, and the old run ends at at - 1,
    // so at must lie after the start of the run.
    CktFontRange* piece = range->CloneRange(at, range->GetTo());
    range->SetTo(at - 1);
    position = m_fontRanges.InsertTypedElementAfter(position, piece);
    return piece;
}

CktFontRange* CktTextProperty::GetFontRange(uint32_t position) const
{
    // Null for a default or empty text, and also when no run holds the position.
    if (!HasOwnNonEmptyText())
        return nullptr;
    const_cast<CktTextProperty*>(this)->KeepWholeTextFontRange();
    for (POSITION at = m_fontRanges.GetHeadPosition(); at != nullptr;) {
        CktFontRange* range = m_fontRanges.GetNextTypedElement(at);
        if (range->IsOverlappingWith(position))
            return range;
    }
    return nullptr;
}

template <class TOwnMember, class TValue>
void CktTextProperty::SetRangeAttribute(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member, const TValue& value)
{
    BeforeValuePropertyModified();
    // Attributes live in runs, and runs need a text of the property's own, so a default text is
    // copied in first.
    if (!HasOwnPlainText())
        SetPlainTextFromDefault();
    std::vector<CktFontRange*> ranges;
    // Cuts runs at the ends of the span, so that the value reaches only characters inside it.
    SplitFontRanges(from, to, ranges);
    for (CktFontRange* range : ranges)
        (range->*member).SetValue(value);
    // The cuts may leave neighbours with equal attributes, for instance when the value set is the
    // one they had already; they are joined again here.
    MergeFontRanges();
    AfterValuePropertyModified();
}

template <class TOwnMember>
void CktTextProperty::ResetAttributeInRanges(TOwnMember CktFontRange::*member)
{
    // A null attribute makes the run fall back to the font. Runs that become equal by this are not
    // joined here.
    for (POSITION at = m_fontRanges.GetHeadPosition(); at != nullptr;)
        (m_fontRanges.GetNextTypedElement(at)->*member).SetNull(true);
}

template <class TOwnMember, class TFontValue>
const typename TOwnMember::ValueType& CktTextProperty::GetRangeValue(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member,
                                                                     TFontValue& (CktFontInternal::*fontValue)())
{
    if (HasOwnNonEmptyText()) {
        // The first touching run that has the attribute set decides, even when an earlier one
        // leaves it unset; the font answers if none has it. IsRangeMultiple tells whether the span
        // holds more than one value.
        for (POSITION at = m_fontRanges.GetHeadPosition(); at != nullptr;) {
            CktFontRange* range = m_fontRanges.GetNextTypedElement(at);
            if (range->IsTouching(from, to) && !(range->*member).IsNull())
                return (range->*member).GetValue();
        }
    }
    return (GetFont()->*fontValue)().Get();
}

template <class TOwnMember, class TFontValue>
bool CktTextProperty::IsRangeFlag(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member,
                                  TFontValue& (CktFontInternal::*fontValue)())
{
    // The flag is true only if it holds for every run touched, with an unset run counting as the
    // font. With bold set on 0-2, unset on 3-5 and a font that is not bold, 0-5 gives false. When
    // no run is touched the font answers.
    const bool fontFlag = (GetFont()->*fontValue)().Get();
    bool answer = fontFlag;
    if (HasOwnNonEmptyText()) {
        for (POSITION at = m_fontRanges.GetHeadPosition(); at != nullptr;) {
            CktFontRange* range = m_fontRanges.GetNextTypedElement(at);
            if (!range->IsTouching(from, to))
                continue;
            answer = (range->*member).IsNull() ? fontFlag : (range->*member).GetValue();
            if (!answer)
                break;
        }
    }
    return answer;
}

template <class TOwnMember, class TFontValue>
bool CktTextProperty::IsRangeMultiple(uint32_t from, uint32_t to, TOwnMember CktFontRange::*member,
                                      TFontValue& (CktFontInternal::*fontValue)())
{
    // Without runs of its own the text shows the font's one value.
    if (!HasOwnNonEmptyText())
        return false;
    using Value = typename TOwnMember::ValueType;
    const Value& fontOwn = (GetFont()->*fontValue)().Get();
    const Value* first = nullptr;
    for (POSITION at = m_fontRanges.GetHeadPosition(); at != nullptr;) {
        CktFontRange* range = m_fontRanges.GetNextTypedElement(at);
        if (!range->IsTouching(from, to))
            continue;
        // Effective values are compared, so a run set to 12 beside an unset one is no mixture when
        // the font's size is 12 as well.
        const Value& value = (range->*member).IsNull() ? fontOwn : (range->*member).GetValue();
        if (first == nullptr)
            first = &value;
        else if (!(value == *first))
            return true;
    }
    return false;
}

// The typed value of the font that stands for a run attribute, as a pointer to member.
#define TL_TEXT_FONT_VALUE(Attribute) &CktFontInternal::Get##Attribute##Value

// Like the other setters that take a span, this makes a default text the property's own and leaves
// the font's value alone.
void CktTextProperty::SetFontName(uint32_t from, uint32_t to, const CString& name)
{
    SetRangeAttribute(from, to, &CktFontRange::m_name, name);
}

void CktTextProperty::SetFontBold(uint32_t from, uint32_t to, bool bold)
{
    SetRangeAttribute(from, to, &CktFontRange::m_bold, bold);
}

void CktTextProperty::SetFontItalic(uint32_t from, uint32_t to, bool italic)
{
    SetRangeAttribute(from, to, &CktFontRange::m_italic, italic);
}

void CktTextProperty::SetFontUnderline(uint32_t from, uint32_t to, bool underline)
{
    SetRangeAttribute(from, to, &CktFontRange::m_underline, underline);
}

void CktTextProperty::SetFontStrikethrough(uint32_t from, uint32_t to, bool strikethrough)
{
    SetRangeAttribute(from, to, &CktFontRange::m_strikethrough, strikethrough);
}

void CktTextProperty::SetFontSize(uint32_t from, uint32_t to, float size)
{
    SetRangeAttribute(from, to, &CktFontRange::m_size, size);
}

void CktTextProperty::SetFontColor(uint32_t from, uint32_t to, uint32_t color)
{
    SetRangeAttribute(from, to, &CktFontRange::m_color, color);
}

// The reference points into a run or into the font, so it should be copied before the runs are
// edited.
const CString& CktTextProperty::GetFontName(uint32_t from, uint32_t to)
{
    return GetRangeValue(from, to, &CktFontRange::m_name, TL_TEXT_FONT_VALUE(Name));
}

float CktTextProperty::GetFontSize(uint32_t from, uint32_t to)
{
    return GetRangeValue(from, to, &CktFontRange::m_size, TL_TEXT_FONT_VALUE(Size));
}

uint32_t CktTextProperty::GetFontColor(uint32_t from, uint32_t to)
{
    return GetRangeValue(from, to, &CktFontRange::m_color, TL_TEXT_FONT_VALUE(Color));
}

bool CktTextProperty::IsFontBold(uint32_t from, uint32_t to)
{
    return IsRangeFlag(from, to, &CktFontRange::m_bold, TL_TEXT_FONT_VALUE(Bold));
}

bool CktTextProperty::IsFontItalic(uint32_t from, uint32_t to)
{
    return IsRangeFlag(from, to, &CktFontRange::m_italic, TL_TEXT_FONT_VALUE(Italic));
}

bool CktTextProperty::IsFontUnderline(uint32_t from, uint32_t to)
{
    return IsRangeFlag(from, to, &CktFontRange::m_underline, TL_TEXT_FONT_VALUE(Underline));
}

bool CktTextProperty::IsFontStrikethrough(uint32_t from, uint32_t to)
{
    return IsRangeFlag(from, to, &CktFontRange::m_strikethrough, TL_TEXT_FONT_VALUE(Strikethrough));
}

bool CktTextProperty::IsFontNameMultiple(uint32_t from, uint32_t to)
{
    return IsRangeMultiple(from, to, &CktFontRange::m_name, TL_TEXT_FONT_VALUE(Name));
}

bool CktTextProperty::IsFontBoldMultiple(uint32_t from, uint32_t to)
{
    return IsRangeMultiple(from, to, &CktFontRange::m_bold, TL_TEXT_FONT_VALUE(Bold));
}

bool CktTextProperty::IsFontItalicMultiple(uint32_t from, uint32_t to)
{
    return IsRangeMultiple(from, to, &CktFontRange::m_italic, TL_TEXT_FONT_VALUE(Italic));
}

bool CktTextProperty::IsFontUnderlineMultiple(uint32_t from, uint32_t to)
{
    return IsRangeMultiple(from, to, &CktFontRange::m_underline, TL_TEXT_FONT_VALUE(Underline));
}

bool CktTextProperty::IsFontStrikethroughMultiple(uint32_t from, uint32_t to)
{
    return IsRangeMultiple(from, to, &CktFontRange::m_strikethrough, TL_TEXT_FONT_VALUE(Strikethrough));
}

bool CktTextProperty::IsFontSizeMultiple(uint32_t from, uint32_t to)
{
    return IsRangeMultiple(from, to, &CktFontRange::m_size, TL_TEXT_FONT_VALUE(Size));
}

bool CktTextProperty::IsFontColorMultiple(uint32_t from, uint32_t to)
{
    return IsRangeMultiple(from, to, &CktFontRange::m_color, TL_TEXT_FONT_VALUE(Color));
}

#undef TL_TEXT_FONT_VALUE

// The whole-text setter of one attribute: the font's value, unset in every run.
#define TL_TEXT_WHOLE_SETTER(Attribute, ValueType, member)   \
    void CktTextProperty::SetFont##Attribute(ValueType value) \
    {                                                         \
        BeforeValuePropertyModified();                        \
        GetFont()->member.SetValue(value);                    \
        ResetFont##Attribute##InRanges();                     \
        AfterValuePropertyModified();                         \
    }                                                         \
    void CktTextProperty::ResetFont##Attribute##InRanges()    \
    {                                                         \
        ResetAttributeInRanges(&CktFontRange::member);        \
    }

// Makes SetFontName(value) and ResetFontNameInRanges(). Unlike the setters with a span, the setter
// made here leaves a default text as it is; it writes to the font and clears the attribute in
// every run, as a run's own value would hide the new one.
TL_TEXT_WHOLE_SETTER(Name, const CString&, m_name)
TL_TEXT_WHOLE_SETTER(Bold, bool, m_bold)
TL_TEXT_WHOLE_SETTER(Italic, bool, m_italic)
TL_TEXT_WHOLE_SETTER(Underline, bool, m_underline)
TL_TEXT_WHOLE_SETTER(Strikethrough, bool, m_strikethrough)
TL_TEXT_WHOLE_SETTER(Size, float, m_size)
TL_TEXT_WHOLE_SETTER(Color, uint32_t, m_color)

#undef TL_TEXT_WHOLE_SETTER

// Reading, writing, combining.

void CktTextProperty::OnAfterInitialize()
{
    CktDataModelValueProperty::OnAfterInitialize();
    // Comes before the early text checks, so that the font exists even for a property read without
    // one.
    InitializeFont();
    // The lists are checked against the text as it was read, before any cleaning changes its
    // length.
    VerifyFontRanges();
    VerifyIgnoreSpellingRanges();
    if (HasOwnNonEmptyText()) {
        const CString& text = m_plainText.GetValue();
        if (HasCarriageReturns(text) || HasTabulations(text)) {
            // The file's positions no longer fit the cleaned text: its runs and ranges go.
            StorePlainText(TlTextPropertyDetail::Cleaned(text));
            DeleteAllFontRanges();
            DeleteAllIgnoreSpellingRanges();
            FillEmptyFontRanges();
        }
        // By now the runs are known not to overlap, which sorting needs, and filling in turn needs
        // them sorted.
        SortFontRanges();
        FillEmptyFontRanges();
    }
}

void CktTextProperty::OnBeforeDelete()
{
    CktDataModelValueProperty::OnBeforeDelete();
    // The table entry goes at deletion already; the destructor's own call then finds nothing to
    // erase.
    ForgetCapitalizedText(this);
    m_transientReadOnly = false;
}

void CktTextProperty::OnAfterCloneFrom(CktXmlSimpleNode* source)
{
    CktDataModelValueProperty::OnAfterCloneFrom(source);
    // The flag is a plain member without an entry in the node table, so it is copied by hand. A
    // source of another class leaves it as it is.
    if (auto* text = dynamic_cast<CktTextProperty*>(source))
        m_transientReadOnly = text->m_transientReadOnly;
}

void CktTextProperty::MergeWith(CktDataModelValueProperty* other)
{
    BeforeValuePropertyModified();
    // Runs and ranges fit only the text before the merge, so both lists are emptied while that
    // text is still in place.
    if (HasOwnNonEmptyText()) {
        DeleteAllFontRanges();
        DeleteAllIgnoreSpellingRanges();
    }
    CktDataModelValueProperty::MergeWith(other);
    if (HasOwnNonEmptyText())
        FillEmptyFontRanges();
    AfterValuePropertyModified();
}

void CktTextProperty::SetFrom(CktDataModelValueProperty* other)
{
    // Null, the property itself and other classes are left to the base. Without the test for
    // itself, the deletions below would destroy the very runs that are to be copied.
    if (other == nullptr || other == this || !other->IsKindOf(&CktTextProperty::classCktTextProperty)) {
        CktDataModelValueProperty::SetFrom(other);
        return;
    }
    auto* source = static_cast<CktTextProperty*>(other);
    BeforeValuePropertyModified();
    if (HasOwnNonEmptyText()) {
        DeleteAllFontRanges();
        DeleteAllIgnoreSpellingRanges();
    }
    CktDataModelValueProperty::SetFrom(other);
    if (HasOwnNonEmptyText()) {
        if (source->m_plainText.IsMixed()) {
            FillEmptyFontRanges();
        } else {
            // Clones are added, so each property deletes only its own runs, and only stored runs
            // are read, so the source does not gain one.
            for (CktFontRange* range : source->GetKeptFontRanges())
                m_fontRanges.AddTailTypedElement(static_cast<CktFontRange*>(range->Clone()));
            for (CktIgnoreSpellingRange* range : source->GetIgnoreSpellingRanges())
                m_ignoreSpellingRanges.AddTailTypedElement(static_cast<CktIgnoreSpellingRange*>(range->Clone()));
            // Runs and ranges that do not fit the text are dropped as on reading.
            RepairFontRanges();
            VerifyIgnoreSpellingRanges();
        }
    }
    m_transientReadOnly = source->m_transientReadOnly;
    AfterValuePropertyModified();
}

bool CktTextProperty::IsMergedInRange()
{
    return true;
}

bool CktTextProperty::IsModifyingNonEditableDocument()
{
    // Answers from the flag in memory and not from the stored attribute, so a read-only value that
    // came from a file alone does not count.
    return m_transientReadOnly;
}

void CktTextProperty::OnValidateMandatoryDefaultsProperty()
{
    // Each value still at its default becomes explicit, and those already set stay. The font is
    // used without a null check, so InitializeFont must have run.
    if (m_plainText.IsDefault())
        SetPlainText(CString());
    if (m_textAlignment.IsDefault())
        m_textAlignment.SetValue(kTextAlignmentCenter);
    if (m_textCapitalization.IsDefault())
        m_textCapitalization.SetValue(kTextCapitalizationNone);
    if (m_verticalTextAlignment.IsDefault())
        m_verticalTextAlignment.SetValue(kVerticalTextAlignmentTop);
    CktFont* font = GetFont();
    if (font->m_bold.IsDefault())
        SetFontBold(false);
    if (font->m_italic.IsDefault())
        SetFontItalic(false);
    if (font->m_underline.IsDefault())
        SetFontUnderline(false);
    if (font->m_strikethrough.IsDefault())
        SetFontStrikethrough(false);
    if (font->m_name.IsDefault())
        SetFontName(CString(u"Arial"));
    if (font->m_color.IsDefault())
        SetFontColor(0xFF000000u);
    if (font->m_size.IsDefault())
        SetFontSize(12.0f);
    // The base runs last, when the values above are all explicit.
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}
