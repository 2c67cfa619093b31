/*
 * Turns outline lines into topics and puts new topics where a place says: a topic's sub-topics or
 * floating topics, a relationship's callouts, or a boundary's summary topic.
 * CktTextOutline::Insert walks the lines and their levels, recursing for deeper lines, and makes
 * each topic through AddOutlineTopic, which fills in the text and records the topic in the
 * optional result. All recursion levels share one line index, passed by reference, so a call
 * carries on where the one below it stopped. A refused topic is deleted and reported as null,
 * which ends the conversion but leaves the topics already inserted.
 */
#include "CktClipboardOutline.h"

#include "CktAppDataModelUtilities.h"
#include "CktBoundary.h"
#include "CktCharFormatArray.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectsProperty.h"
#include "CktFloatingTopicsProperty.h"
#include "CktMapModelContext.h"
#include "CktRelationship.h"
#include "CktSubTopicsProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicsProperty.h"
#include "CString.h"

// A relationship wins over the topic when both are set. A boundary has no list to insert into, so
// code that handles boundary places has to branch off before calling this.
CktDataModelObjectsProperty* CktClipboardTopicPlace::Property() const
{
    if (relationship != nullptr)
        return relationship->GetFloatingTopicsProperty();
    return floating ? static_cast<CktDataModelObjectsProperty*>(topic->GetFloatingTopicsProperty())
                    : static_cast<CktDataModelObjectsProperty*>(topic->GetSubTopicsProperty());
}

bool CktClipboardTopicPlace::Insert(CktDataModelObject* object, CktTopic* before) const
{
    CktDataModelObjectsProperty* property = Property();
    // Without a topic to stand before, LastIndex makes the insertion an append.
    const uint32_t index = before != nullptr ? property->FindIndexOf(before) : CktTopicsProperty::LastIndex;
    return property->TryToInsertBefore(index, object);
}

// For a boundary, before has no meaning, since the new summary topic takes the place of the old
// one.
CktTopic* CktClipboardTopicPlace::Add(CktTopic* before) const
{
    if (boundary != nullptr)
        return CktClipboardSupport::NewSummaryTopic(boundary);
    if (relationship == nullptr)
        return floating ? topic->AddFloatingTopicBefore(before, nullptr) : topic->AddSubTopicBefore(before, nullptr);
    CktTopic* added = CktTopic::New(relationship->GetContext());
    if (Insert(added, before))
        return added;
    // A refused topic belongs to no list, so it must be deleted here or it would leak.
    added->Delete();
    return nullptr;
}

namespace CktClipboardSupport {

bool IsOutlineWhitespace(char16_t unit)
{
    return unit == u'\t' || unit == u' ' || unit == u'\n';
}


std::u16string ToU16(const CString& text)
{
    // The empty literal stands in for a null pointer, which std::u16string must not be given.
    return std::u16string(text.GetUTF16Ptr() != nullptr ? text.GetUTF16Ptr() : u"", static_cast<size_t>(text.GetLength()));
}

// A string of its own: CString does not copy UTF-16 text it is made from.
CString FromU16(const std::u16string& text)
{
    CString copy;
    copy.Append(CString(text.c_str(), static_cast<unsigned long>(text.size())));
    return copy;
}

// Carriage return is tested apart because IsOutlineWhitespace leaves it out; " \tab \r" becomes
// "ab", and a line of blanks becomes empty.
std::u16string Trimmed(const std::u16string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (IsOutlineWhitespace(text[first]) || text[first] == u'\r'))
        ++first;
    while (last > first && (IsOutlineWhitespace(text[last - 1]) || text[last - 1] == u'\r'))
        --last;
    return text.substr(first, last - first);
}

// Where the trimmed text of a line starts.
size_t TrimmedStart(const std::u16string& text)
{
    size_t first = 0;
    while (first < text.size() && (IsOutlineWhitespace(text[first]) || text[first] == u'\r'))
        ++first;
    return first;
}

// Gives the topic the formats of the characters [start, start + length) of RTF text whose
// characters each have one; nothing when they do not.
void ApplyRtfFormats(CktTopic* topic, const CktCharFormatArray& formats, size_t textLength, size_t start, size_t length)
{
    // The count must match the text length, or index would pair characters with the wrong formats
    // or run past the array.
    if (topic == nullptr || length == 0 || formats.GetCount() != textLength || start + length > textLength)
        return;
    CktCharFormatArray part(false);
    for (size_t index = start; index < start + length; ++index)
        part.Add(formats[index]);
    CktAppDataModelUtilities::ApplyCharFormats(topic, part);
}

// A new summary topic of the boundary, in place of the one it had.
CktTopic* NewSummaryTopic(CktBoundary* boundary)
{
    CktTopic* topic = CktTopic::New(boundary->GetContext());
    boundary->GetSummaryTopicProperty()->AttachDataModelObject(topic);
    return topic;
}

CktTopic* AddOutlineTopic(const CktClipboardTopicPlace& place, CktTopic* before, const std::u16string& text,
                          CktDataModelObjectCollection* result)
{
    CktTopic* topic = nullptr;
    if (place.boundary != nullptr) {
        topic = place.Add(before);
        if (topic != nullptr)
            topic->GetTextProperty()->SetPlainText(FromU16(text));
    } else {
        // The text goes in before the topic joins the map: its views are not told of it apart.
        topic = CktTopic::New(place.relationship != nullptr
                                  ? place.relationship->GetContext()
                                  : CktMapModelNewNodeContext(place.topic->GetHost(), place.topic->GetContext()));
        try {
            topic->GetTextProperty()->SetPlainText(FromU16(text));
        } catch (...) {
            // The topic is in no list yet, so nothing else would delete it when setting the text
            // throws.
            topic->Delete();
            throw;
        }
        if (!place.Insert(topic, before)) {
            topic->Delete();
            topic = nullptr;
        }
    }
    if (topic != nullptr && result != nullptr)
        result->AddTail(topic);
    return topic;
}

// Expects one level for each line. For A, B, C, D at levels 0, 1, 1, 0, A is added, a nested call
// adds B and C under it and returns at D without consuming it, and the outer loop adds D beside A.
bool CktTextOutline::Insert(const CktClipboardTopicPlace& place, CktTopic* before, int32_t level, size_t& index)
{
    CktTopic* last = nullptr;
    bool first = true;
    while (index < lines.size()) {
        const int32_t lineLevel = levels[index];
        if (lineLevel < level)
            return true;
        if (lineLevel > level) {
            // With no topic yet at this level the place is passed down unchanged, so a jump from
            // level 0 to 2 puts the line directly under the level 0 topic without an empty one
            // between.
            const CktClipboardTopicPlace deeper = last != nullptr ? CktClipboardTopicPlace{last, nullptr, false} : place;
            if (!Insert(deeper, nullptr, level + 1, index))
                return false;
            first = false;
            continue;
        }
        const std::u16string text = Trimmed(lines[index]);
        if (text.empty()) {
            // A blank line is skipped only after something was handled at this level; as the first
            // line it ends the whole conversion.
            if (first)
                return false;
            ++index;
            continue;
        }
        // Only level 0 topics go before the given topic, as it is no child of the deeper parents.
        last = AddOutlineTopic(place, level == 0 ? before : nullptr, text, result);
        if (last == nullptr)
            return false;
        first = false;
        ++index;
    }
    return true;
}

}  // namespace CktClipboardSupport
