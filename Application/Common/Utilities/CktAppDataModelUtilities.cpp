#include "CktAppDataModelUtilities.h"

#include "CTime.h"
#include "CktCharFormat.h"
#include "CktCharFormatArray.h"
#include "CktCocoaTextUtilities.h"
#include "CktComment.h"
#include "CktCommentsProperty.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDateUtilities.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktIgnoreSpellingRange.h"
#include "CktRtfConverterUtilities.h"
#include "CktStringUtilities.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewCache.h"
#include "CktVersionProperty.h"
#include "CktView.h"
#include "CktVisibilityStyleProperty.h"

#include <CoreFoundation/CFDateFormatter.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>

#include <vector>

namespace CktAppDataModelUtilitiesTables {

const int32_t kPercents[9] = {0, 10, 25, 35, 50, 65, 75, 90, 100};
// The highest percent mapped to each step from 1 on.
const int32_t kPercentLimits[8] = {15, 30, 44, 55, 69, 84, 99, 100};
const int32_t kHoursPerUnit[4] = {1, 8, 40, 160};

bool IsDateField(char16_t c)
{
    return c == u'G' || c == u'M' || c == u'd';
}

// The year is hidden by the visibility style of the task's document; without a document it is
// not shown.
bool ShowsTaskYear(CktTaskProperty* task)
{
    CktDataModelObject* owner = task->GetContainingObject();
    CktDocument* document = owner ? dynamic_cast<CktDocument*>(owner->GetHost()) : nullptr;
    if (document == nullptr)
        return false;
    CktDocumentGroupProperty* group = document->GetDocumentGroupProperty();
    CktVisibilityStyleProperty* style =
        group != nullptr && group->HasVisibilityStyleProperty() ? group->GetVisibilityStyleProperty() : nullptr;
    if (style == nullptr || style->m_hideTaskInformationYear.IsNull())
        return true;
    return !style->m_hideTaskInformationYear.GetValue();
}

// The topic's comments in order; none without a comments element (none is made).
std::vector<CktComment*> TopicComments(CktTopic* topic)
{
    std::vector<CktComment*> list;
    if (!topic->HasCommentsProperty())
        return list;
    CktCommentsProperty* comments = topic->GetCommentsProperty();
    for (uint32_t i = 0; i < comments->GetCommentsCount(); ++i) {
        if (CktComment* comment = comments->GetCommentAt(i))
            list.push_back(comment);
    }
    return list;
}

}  // namespace CktAppDataModelUtilitiesTables

int32_t CktAppDataModelUtilities::TaskPercentageToPercent(uint8_t value)
{
    return value <= 8 ? CktAppDataModelUtilitiesTables::kPercents[value] : 0;
}

uint8_t CktAppDataModelUtilities::PercentToTaskPercentage(uint8_t percent)
{
    if (percent == 0)
        return 0;
    for (uint8_t step = 0; step < 8; ++step) {
        if (percent <= CktAppDataModelUtilitiesTables::kPercentLimits[step])
            return static_cast<uint8_t>(step + 1);
    }
    return 0;
}

CString CktAppDataModelUtilities::GetTaskPriorityLabel(int32_t priority)
{
    CString label;
    label.Format(CString::StringFromResource(CFSTR("IDS_TASK_PLANNING_PRIORITY_LABEL")), priority);
    return label;
}

int32_t CktAppDataModelUtilities::ConvertDuration(int32_t fromUnit, int32_t amount, int32_t toUnit)
{
    using CktAppDataModelUtilitiesTables::kHoursPerUnit;
    const int32_t hours = fromUnit >= 1 && fromUnit <= 4 ? amount * kHoursPerUnit[fromUnit - 1] : 0;
    if (toUnit < 2 || toUnit > 4)
        return hours;
    return hours / kHoursPerUnit[toUnit - 1];
}

CString CktAppDataModelUtilities::GetDurationUnitLabel(int32_t unit)
{
    switch (unit) {
    case 2:
        return CString::StringFromResource(CFSTR("IDS_DURATION_DAY"));
    case 3:
        return CString::StringFromResource(CFSTR("IDS_DURATION_WEEK"));
    case 4:
        return CString::StringFromResource(CFSTR("IDS_DURATION_MONTH"));
    default:
        return CString::StringFromResource(CFSTR("IDS_DURATION_HOUR"));
    }
}

CString CktAppDataModelUtilities::GetDurationText(CktTaskProperty* task)
{
    CString text;
    const uint32_t hours = task->m_durationHours.IsNull() ? 0 : task->m_durationHours.GetValue();
    if (hours == 0)
        return text;
    const int32_t unit = task->m_durationUnit.IsNull() ? 1 : static_cast<int32_t>(task->m_durationUnit.GetValue());
    const CString label = GetDurationUnitLabel(unit);
    text.Format(CString(u"%d %@"), ConvertDuration(1, static_cast<int32_t>(hours), unit), label.GetNativeString());
    return text;
}

CString CktAppDataModelUtilities::GetTaskDatesText(CktTaskProperty* task)
{
    CString text;
    const bool hasStart = !task->m_startDate.IsNull();
    const bool hasDeadline = !task->m_deadlineDate.IsNull();
    if (!hasStart && !hasDeadline)
        return text;
    const bool showYear = CktAppDataModelUtilitiesTables::ShowsTaskYear(task);
    text = hasStart ? GetShortDateString(task->m_startDate.GetValue(), showYear) : CString(u"___");
    text += CString(u" : ");
    text += hasDeadline ? GetShortDateString(task->m_deadlineDate.GetValue(), showYear) : CString(u"___");
    return text;
}

CString CktAppDataModelUtilities::GetTaskResourcesText(CktTaskProperty* task)
{
    if (task->m_resources.IsNull())
        return CString();
    CString text = CString::StringFromResource(CFSTR("IDS_TASK_INFORMATION_PREVIEW_RESOURCES"));
    text += task->m_resources.GetValue();
    return text;
}

CString CktAppDataModelUtilities::GetTaskTooltipText(CktTaskProperty* task)
{
    CString text = GetTaskDatesText(task);
    const CString duration = GetDurationText(task);
    CString resources = GetTaskResourcesText(task);
    CktStringUtilities::RemoveInvalidTooltipCharacters(resources);
    CktStringUtilities::FixInvalidUnformattedTooltipCharacters(resources);
    const CString* parts[] = {&duration, &resources};
    for (const CString* part : parts) {
        if (part->IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += CString(u"\n");
        text += *part;
    }
    return text;
}

CString CktAppDataModelUtilities::GetVersionHintText(CktVersionProperty* version, CktDateTimeStampsProperty* stamps)
{
    CString text;
    if (stamps != nullptr && !stamps->m_lastModified.IsNull())
        text = CktDateUtilities::ShortDateString(stamps->m_lastModified.GetValue());
    else
        text = CString::StringFromResource(CFSTR("IDS_HINT_UNSAVED"));
    text += CString(u" - ");
    text += CString::StringFromResource(CFSTR("IDS_VERSION_INFORMATION_PREFIX"));
    const uint32_t major = version->m_major.IsNull() ? 0 : version->m_major.GetValue();
    text.AppendFormat(CString(u"%d"), static_cast<int32_t>(major));
    return text;
}

CString CktAppDataModelUtilities::GetCommentsPlainText(CktTopic* topic)
{
    CString text;
    for (CktComment* comment : CktAppDataModelUtilitiesTables::TopicComments(topic)) {
        text += comment->m_text.GetValue();
        text += CString(u" ");
    }
    text.TrimRight();
    return text;
}

CString CktAppDataModelUtilities::GetCommentsTooltipText(CktTopic* topic)
{
    CString text;
    bool first = true;
    for (CktComment* comment : CktAppDataModelUtilitiesTables::TopicComments(topic)) {
        if (text.GetLength() > 1999) {
            text += CString(u"...");
            break;
        }
        if (!first)
            text += CString(u"<br><br>");
        first = false;
        CString header = comment->m_authorName.GetValue();
        header += CString(u" ");
        header += CktDateUtilities::ShortDateString(comment->m_dateTime.GetValue());
        header += CString(u" ");
        header += CktDateUtilities::ShortTimeString(comment->m_dateTime.GetValue());
        CktStringUtilities::FixInvalidUnformattedTooltipCharacters(header);
        CString body = comment->m_text.GetValue();
        CktStringUtilities::FixInvalidUnformattedTooltipCharacters(body);
        CktStringUtilities::InsertLineSeparators(&body, CString(u"<br>"), 80, 400);
        text += CString(u"<b>");
        text += header;
        text += CString(u"</b><br>");
        text += body;
    }
    text.TrimRight();
    CktStringUtilities::RemoveInvalidTooltipCharacters(text);
    if (CktStringUtilities::IsBlank(text))
        text.Empty();
    return text;
}

CString CktAppDataModelUtilities::GetTopicDisplayText(CktDocument* document, CktTopic* topic, uint32_t flags,
                                                      bool removeLineBreaks)
{
    // The prefix is the text the active view keeps for the topic (its number).
    CString prefix;
    CktView* view = (flags & kDisplayTextViewPrefix) != 0 && document != nullptr ? document->GetActiveView() : nullptr;
    if (view != nullptr)
        prefix = view->GetTopicViewCache(topic)->GetText();
    CString text;
    if ((flags & kDisplayTextPlain) != 0)
        text = topic->GetTextProperty()->GetPlainText();
    CString result;
    if (!prefix.IsEmpty() && !text.IsEmpty()) {
        result = prefix;
        result += CString(u" ");
        result += text;
    } else {
        result = prefix.IsEmpty() ? text : prefix;
    }
    if (removeLineBreaks)
        result = CktStringUtilities::RemoveCRLF(result);
    return result;
}

CString CktAppDataModelUtilities::GetShortDateString(const CTime& time, bool includeYear)
{
    CString text;
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFDateFormatterRef formatter = CFDateFormatterCreate(locale, kCFDateFormatterShortStyle, kCFDateFormatterNoStyle);
    CFRelease(locale);
    if (formatter == nullptr)
        return text;
    if (!includeYear) {
        CString pattern(CFDateFormatterGetFormat(formatter));
        if (pattern.FindOneOf(CString(u"'\"ZKkasSmHh")) >= 0) {
            pattern = CString(u"MM/dd");
        } else {
            RemoveDateFormatField(pattern, u'G');
            RemoveDateFormatField(pattern, u'y');
        }
        CFDateFormatterSetFormat(formatter, pattern.GetNativeString());
    }
    if (CFStringRef formatted = CFDateFormatterCreateStringWithAbsoluteTime(formatter, time.GetCFAbsoluteTime()))
        text.ChangeNativeString(formatted);
    CFRelease(formatter);
    return text;
}

void CktAppDataModelUtilities::RemoveDateFormatField(CString& pattern, char16_t letter)
{
    using CktAppDataModelUtilitiesTables::IsDateField;
    const CString needle(letter);
    bool found = false;
    bool contiguous = true;
    int place = -1;
    for (int at = pattern.Find(needle); at >= 0; at = pattern.Find(needle)) {
        pattern.Delete(at);
        if (found && at != place)
            contiguous = false;
        place = at;
        found = true;
    }
    if (!found || !contiguous)
        return;
    const int length = pattern.GetLength();
    if (place < length) {
        const bool before = place > 0 && IsDateField(pattern.GetAt(place - 1));
        if (!IsDateField(pattern.GetAt(place)) && !before) {
            pattern.Delete(place);
            return;
        }
    }
    if (place == length) {
        if (place > 0 && !IsDateField(pattern.GetAt(place - 1)))
            pattern.Delete(place - 1);
    } else if (place == 0) {
        if (length > 0 && !IsDateField(pattern.GetAt(0)))
            pattern.Delete(0);
    }
}

void CktAppDataModelUtilities::ApplyCharFormat(uint32_t first, uint32_t last, CktTextProperty* text,
                                               const CktCharFormat& format)
{
    text->SetFontBold(first, last, format.m_bold);
    text->SetFontItalic(first, last, format.m_italic);
    text->SetFontUnderline(first, last, format.m_underline);
    text->SetFontColor(first, last, format.m_color);
    text->SetFontName(first, last, format.m_name);
    text->SetFontSize(first, last, format.m_size);
    text->SetFontStrikethrough(first, last, format.m_strikethrough);
}

void CktAppDataModelUtilities::ApplyFormatGroups(CktTextProperty* text, const CktCharFormatArray& formats,
                                                 uint32_t first, uint32_t last)
{
    // Formats are taken from the start of the array; positions without one stay as they are.
    const uint64_t available = formats.GetCount();
    if (available == 0)
        return;
    if (static_cast<uint64_t>(last - first) >= available)
        last = first + static_cast<uint32_t>(available - 1);
    uint32_t groupStart = first;
    for (uint32_t position = first; position <= last; ++position) {
        const CktCharFormat* current = formats[position - first];
        const bool endsGroup = position == last || !(*formats[position - first + 1] == *current);
        if (endsGroup) {
            ApplyCharFormat(groupStart, position, text, *current);
            groupStart = position + 1;
        }
    }
}

void CktAppDataModelUtilities::ApplyCharFormats(CktTopic* topic, const CktCharFormatArray& formats)
{
    CktTextProperty* text = topic->GetTextProperty();
    const int length = text->GetPlainText().GetLength();
    if (length <= 0)
        return;
    ApplyFormatGroups(text, formats, 0, static_cast<uint32_t>(length - 1));
}

bool CktAppDataModelUtilities::InsertRtfText(CktTextProperty* text, const CString& rtf, uint32_t position)
{
    if (!CktRtfConverterUtilities::IsRtfText(rtf))
        return false;
    CktCharFormatArray formats(true);
    const CString plain = CktCocoaTextUtilities::CreateTextPropertyFromRTF(rtf, &formats);
    const int64_t last = static_cast<int64_t>(position) + plain.GetLength() - 1
                         - CktStringUtilities::CountOccurrences(plain, u'\n');
    uint32_t inserted = 0;
    text->InsertPlainText(position, plain, &inserted);
    if (!plain.IsEmpty() && last >= static_cast<int64_t>(position))
        ApplyFormatGroups(text, formats, position, static_cast<uint32_t>(last));
    return true;
}

bool CktAppDataModelUtilities::IsTopicTextEditable(CktTopic* topic)
{
    CktTextProperty* text = topic->GetTextProperty();
    return text->m_readOnly.IsNull() || !text->m_readOnly.GetValue();
}

bool CktAppDataModelUtilities::IsInIgnoreSpellingRange(CktTextProperty* text, uint32_t position)
{
    for (CktIgnoreSpellingRange* range : text->GetIgnoreSpellingRanges()) {
        if (range->HasFromAndTo() && range->GetFrom() <= position && position <= range->GetTo())
            return true;
    }
    return false;
}

bool CktAppDataModelUtilities::IsIgnoredForSpelling(CktTopic* topic, uint32_t position, CktView*)
{
    if (!IsTopicTextEditable(topic))
        return false;
    // The inline editor's own text belongs to the map-view controller, which this library does
    // not hold yet: the topic's text is tested.
    return IsInIgnoreSpellingRange(topic->GetTextProperty(), position);
}

CktFloatRect CktAppDataModelUtilities::GetTopicInnerRect(const CktTopicMapViewCache& record)
{
    const CktFloatRect& rect = record.m_topicRect;
    const CktFloatMargin& margins = record.m_structureMargins;
    return CktFloatRect(rect.x + record.m_secondSideExtension.width + margins.left, rect.y + margins.top,
                        rect.width - (record.m_firstSideExtension.width + record.m_secondSideExtension.width) - (margins.left + margins.right),
                        rect.height - (margins.top + margins.bottom));
}
