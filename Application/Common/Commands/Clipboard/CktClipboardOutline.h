// Outlines read into topics, shared by the source files of CktClipboard: where new topics go,
// the levels of indented lines and the topics made from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CString;
class CktBoundary;
class CktCharFormatArray;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDataModelObjectsProperty;
class CktRelationship;
class CktTopic;

// Where new topics go: the sub-topics or floating topics of a topic, a relationship's callouts,
// or a boundary's summary topic (each new one in place of the last).
struct CktClipboardTopicPlace {
    CktTopic* topic = nullptr;
    CktRelationship* relationship = nullptr;
    bool floating = false;
    CktBoundary* boundary = nullptr;

    CktDataModelObjectsProperty* Property() const;
    // Inserts the object before the topic (appended without one); false when refused.
    bool Insert(CktDataModelObject* object, CktTopic* before) const;
    // A new topic before the topic; none when refused.
    CktTopic* Add(CktTopic* before) const;
};

namespace CktClipboardSupport {

bool IsOutlineWhitespace(char16_t unit);

// The lines of an outline with their levels, the indentation units learned as they come.
class CktOutlineLevels {
public:
    int32_t LevelOf(const std::u16string& line)
    {
        size_t position = 0;
        int32_t level = 0;
        size_t unit = 0;
        for (; unit < m_units.size(); ++unit) {
            const size_t start = position;
            while (position < line.size() && position - start < m_units[unit] && IsOutlineWhitespace(line[position]))
                ++position;
            if (position - start == m_units[unit]) {
                ++level;
                continue;
            }
            if (unit == 0 && position < line.size() && !IsOutlineWhitespace(line[position]))
                return 0;
            position = start;
            break;
        }
        size_t count = 0;
        for (; position < line.size() && IsOutlineWhitespace(line[position]); ++position)
            if (line[position] != u'\n')
                ++count;
        if (count != 0) {
            ++level;
            if (unit + 1 >= m_units.size())
                m_units.push_back(count);
        }
        return level;
    }
    void Reset() { m_units.clear(); }

private:
    std::vector<size_t> m_units;
};

std::u16string ToU16(const CString& text);
// A string of its own: CString does not copy UTF-16 text it is made from.
CString FromU16(const std::u16string& text);
std::u16string Trimmed(const std::u16string& text);
// Where the trimmed text of a line starts.
size_t TrimmedStart(const std::u16string& text);
// Gives the topic the formats of the characters [start, start + length) of RTF text whose
// characters each have one; nothing when they do not.
void ApplyRtfFormats(CktTopic* topic, const CktCharFormatArray& formats, size_t textLength, size_t start, size_t length);
// A new summary topic of the boundary, in place of the one it had.
CktTopic* NewSummaryTopic(CktBoundary* boundary);
CktTopic* AddOutlineTopic(const CktClipboardTopicPlace& place, CktTopic* before, const std::u16string& text,
                          CktDataModelObjectCollection* result);

struct CktTextOutline {
    std::vector<std::u16string> lines;
    std::vector<int32_t> levels;
    CktDataModelObjectCollection* result;

    // Inserts the lines from index at the level into the parent; false ends the conversion.
    bool Insert(const CktClipboardTopicPlace& place, CktTopic* before, int32_t level, size_t& index);
};

}  // namespace CktClipboardSupport
