#include "CktAppDataModelUtilities.h"

#include "CString.h"
#include "CTime.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCharFormat.h"
#include "CktCharFormatArray.h"
#include "CktAttributedStringFactory.h"
#include "CktComment.h"
#include "CktCommentsProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectCollectionUtilities.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDateUtilities.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktGraphicsImage.h"
#include "CktIgnoreSpellingRange.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktInkDataProperty.h"
#include "CktInkGroupProperty.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktNotesGroupProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipsProperty.h"
#include "CktRtfConverterUtilities.h"
#include "CktStringUtilities.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewCache.h"
#include "CktValidationMemo.h"
#include "CktVersionProperty.h"
#include "CktView.h"
#include "CktVisibilityStyleProperty.h"

#include <CoreFoundation/CFDateFormatter.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>

#include <utility>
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
    CktAttributedStringFactory* factory = CktAttributedStringFactory::Get();
    const CString plain = factory != nullptr ? factory->CreateTextPropertyFromRTF(rtf, &formats) : CString();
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
    return CktFloatRect(rect.x + record.GetSecondSideExtension().width + margins.left, rect.y + margins.top,
                        rect.width - (record.GetFirstSideExtension().width + record.GetSecondSideExtension().width) - (margins.left + margins.right),
                        rect.height - (margins.top + margins.bottom));
}

namespace CktAppDataModelUtilitiesSupport {

constexpr uint16_t kKindCentral = 0x1;
constexpr uint16_t kKindFreeFloating = 0x100;
constexpr uint16_t kKindSummary = 0x200;
constexpr uint16_t kLastNonCalloutKind = 0x0FFF;
constexpr uint32_t kSideLeft = 0;

bool IsFloatingKind(uint16_t kind)
{
    return (kind & (kKindFreeFloating | kKindSummary)) != 0 || kind > kLastNonCalloutKind;
}

bool IsCentralKind(CktTopic* topic)
{
    return (topic->GetTopicKind() & kKindCentral) != 0;
}

bool HasFreeFloatingKind(uint16_t kind)
{
    return (kind & kKindFreeFloating) != 0;
}

bool HasSummaryKind(uint16_t kind)
{
    return (kind & kKindSummary) != 0;
}

bool HasCalloutKind(uint16_t kind)
{
    return kind > kLastNonCalloutKind;
}

CktTopic* AsTopic(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

CktRelationship* AsRelationship(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktRelationship::classCktRelationship)
               ? static_cast<CktRelationship*>(object)
               : nullptr;
}

CktBoundary* AsBoundary(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktBoundary::classCktBoundary) ? static_cast<CktBoundary*>(object)
                                                                                  : nullptr;
}

bool IsInOrBelow(CktDataModelObject* object, CktDataModelObjectCollection* collection)
{
    return object != nullptr && object->IsContainedOrDescendantOf(collection);
}

bool IsContained(CktDataModelObject* object, CktDataModelObjectCollection* collection)
{
    return collection != nullptr && collection->Find(object) != nullptr;
}

// The topics of a collection in order, without repeats.
std::vector<CktTopic*> CollectionTopics(CktDataModelObjectCollection* collection)
{
    std::vector<CktTopic*> topics;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;) {
        if (CktTopic* topic = AsTopic(collection->GetNext(pos))) {
            bool seen = false;
            for (CktTopic* known : topics)
                seen = seen || known == topic;
            if (!seen)
                topics.push_back(topic);
        }
    }
    return topics;
}

std::vector<CktTopic*> ListOf(CktTopicCollection* collection)
{
    std::vector<CktTopic*> topics;
    if (collection == nullptr)
        return topics;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;)
        topics.push_back(collection->GetNext(pos));
    return topics;
}

}  // namespace CktAppDataModelUtilitiesSupport

CktDocument* CktAppDataModelUtilities::GetDocumentOfObject(CktDataModelObject* object)
{
    return object != nullptr ? dynamic_cast<CktDocument*>(object->GetHost()) : nullptr;
}

bool CktAppDataModelUtilities::IsExternalTopic(CktDocument* document, CktTopic* topic)
{
    if (document == nullptr || topic == nullptr)
        return false;
    return CktTopicCache::GetExternalTopicData(topic) != 0;
}

bool CktAppDataModelUtilities::IsPortableImage(CktImage* image)
{
    CktImageDataProperty* data = image != nullptr ? image->GetImageDataProperty() : nullptr;
    if (data == nullptr || data->m_imageType.IsNull())
        return false;
    auto* graphics = dynamic_cast<CktGraphicsImage*>(image->GetImageObject(false));
    if (graphics == nullptr)
        return false;
    const CString type = graphics->GetTypeIdentifier();
    for (const char16_t* portable : {u"public.png", u"public.tiff", u"public.jpeg", u"com.compuserve.gif",
                                     u"com.microsoft.bmp", u"com.microsoft.ico"}) {
        if (type == CString(portable))
            return true;
    }
    return false;
}

bool CktAppDataModelUtilities::IsNotMetafileName(const CString& name)
{
    CString lower(name);
    lower.MakeLower();
    return lower.Find(CString(u"emf")) < 0 && lower.Find(CString(u"zwmf")) < 0;
}

bool CktAppDataModelUtilities::AnyTopicBelow(CktDataModelObject* object, CktDataModelObjectCollection* collection)
{
    if (object == nullptr || collection == nullptr)
        return false;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;) {
        CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(collection->GetNext(pos));
        if (topic != nullptr && topic != object && topic->IsDescendantOf(object, false))
            return true;
    }
    return false;
}

bool CktAppDataModelUtilities::IsInTreeOfKind(CktDataModelObject* object, bool (*hasKind)(uint16_t kind))
{
    using namespace CktAppDataModelUtilitiesSupport;
    while (object != nullptr) {
        if (CktTopic* topic = AsTopic(object)) {
            if (hasKind(topic->GetTopicKind()))
                return true;
            object = topic->GetParentDataModelObject();
        } else if (CktRelationship* relationship = AsRelationship(object)) {
            return IsInTreeOfKind(relationship->GetConnectionObject(0), hasKind) ||
                   IsInTreeOfKind(relationship->GetConnectionObject(1), hasKind);
        } else if (AsBoundary(object) != nullptr) {
            object = object->GetParentDataModelObject();
        } else {
            return false;
        }
    }
    return false;
}

bool CktAppDataModelUtilities::IsInFloatingTopicTree(CktDataModelObject* object)
{
    return IsInTreeOfKind(object, &CktAppDataModelUtilitiesSupport::HasFreeFloatingKind);
}

bool CktAppDataModelUtilities::IsInCalloutTree(CktDataModelObject* object)
{
    return IsInTreeOfKind(object, &CktAppDataModelUtilitiesSupport::HasCalloutKind);
}

bool CktAppDataModelUtilities::IsInSummaryTree(CktDataModelObject* object)
{
    return IsInTreeOfKind(object, &CktAppDataModelUtilitiesSupport::HasSummaryKind);
}

uint32_t CktAppDataModelUtilities::GetTopicLevel(CktTopic* topic)
{
    const uint16_t kind = topic->GetTopicKind();
    if ((kind & CktAppDataModelUtilitiesSupport::kKindCentral) != 0 ||
        CktAppDataModelUtilitiesSupport::IsFloatingKind(kind))
        return 0;
    return topic->GetLevel() + 1;
}

uint32_t CktAppDataModelUtilities::GetFilteredSubTreeDepth(CktTopic* topic, CktView* view, bool ignoreCollapsed, uint32_t deepestPossible)
{
    uint32_t kept = 0;
    if (CktValidationMemo::IsOpen() && CktValidationMemo::FindDepth(topic, view, ignoreCollapsed, kept))
        return kept;
    const uint32_t base = GetTopicLevel(topic);
    uint32_t deepest = base;
    auto note = [&](CktTopic* current) {
        const uint32_t level = GetTopicLevel(current);
        if (level > deepest)
            deepest = level;
    };
    if (auto* controller = dynamic_cast<CktMapViewController*>(view)) {
        // Down the sub-topics, each found shown or not once: under a shown parent topic only
        // the topic's own state is asked. With collapsing heeded nothing below a collapsed topic
        // shows, but for the main topics below a collapsed central topic: the walk ends there.
        std::vector<std::pair<CktTopic*, bool>> open{{topic, view->IsObjectVisible(topic, ignoreCollapsed)}};
        // Depth first: a branch shown to its full depth is found deepest at its first leaf.
        while (!open.empty() && deepest - base < deepestPossible) {
            const auto [parent, parentShown] = open.back();
            open.pop_back();
            if (!ignoreCollapsed && (parent->GetTopicKind() & TopicKindRoot) == 0 && view->IsTopicCollapsedInView(parent))
                continue;
            CktTopicCollection* subTopics = parent->GetSubTopicsToRead();
            for (POSITION pos = subTopics->GetHeadPosition(); pos != nullptr;) {
                CktTopic* current = subTopics->GetNext(pos);
                const bool underShown = parentShown && current->GetParentDataModelObject() == parent;
                const bool shown = underShown ? controller->IsTopicVisibleUnderShownParent(current, ignoreCollapsed)
                                              : view->IsObjectVisible(current, ignoreCollapsed);
                if (shown)
                    note(current);
                open.emplace_back(current, shown);
            }
        }
    } else {
        CktTopicIterator topics(topic, nullptr);
        for (CktTopic* current = topics.GetCurrentTopic(); current != nullptr; current = topics.GetCurrentTopic()) {
            if (current != topic && view->IsObjectVisible(current, ignoreCollapsed))
                note(current);
            if (!topics.MoveNext())
                break;
        }
    }
    CktValidationMemo::KeepDepth(topic, view, ignoreCollapsed, deepest - base);
    return deepest - base;
}

std::pair<uint32_t, uint32_t> CktAppDataModelUtilities::GetFilteredSubTreeDepths(CktTopic* topic, CktView* view)
{
    std::pair<uint32_t, uint32_t> kept;
    if (CktValidationMemo::IsOpen() && CktValidationMemo::FindDepth(topic, view, false, kept.first) &&
        CktValidationMemo::FindDepth(topic, view, true, kept.second))
        return kept;
    auto* controller = dynamic_cast<CktMapViewController*>(view);
    if (controller == nullptr)
        return {GetFilteredSubTreeDepth(topic, view, false), GetFilteredSubTreeDepth(topic, view, true)};
    // A topic shown with collapsing heeded is shown with it ignored, so a topic hidden either
    // way is not asked about collapsing.
    auto shownAs = [&](CktTopic* current, bool underShown, bool ignoreCollapsed) {
        return underShown ? controller->IsTopicVisibleUnderShownParent(current, ignoreCollapsed)
                          : view->IsObjectVisible(current, ignoreCollapsed);
    };
    const uint32_t base = GetTopicLevel(topic);
    uint32_t deepest[2] = {base, base};
    struct Open {
        CktTopic* parent;
        bool shown[2];
    };
    const bool full = view->IsObjectVisible(topic, true);
    std::vector<Open> open{{topic, {full && view->IsObjectVisible(topic, false), full}}};
    while (!open.empty()) {
        const Open entry = open.back();
        open.pop_back();
        CktTopicCollection* subTopics = entry.parent->GetSubTopicsToRead();
        for (POSITION pos = subTopics->GetHeadPosition(); pos != nullptr;) {
            CktTopic* current = subTopics->GetNext(pos);
            const bool child = current->GetParentDataModelObject() == entry.parent;
            Open next{current, {false, shownAs(current, child && entry.shown[1], true)}};
            next.shown[0] = next.shown[1] && shownAs(current, child && entry.shown[0], false);
            if (next.shown[1]) {
                const uint32_t level = GetTopicLevel(current);
                for (int which = 0; which < 2; ++which)
                    if (next.shown[which] && level > deepest[which])
                        deepest[which] = level;
            }
            open.push_back(next);
        }
    }
    CktValidationMemo::KeepDepth(topic, view, false, deepest[0] - base);
    CktValidationMemo::KeepDepth(topic, view, true, deepest[1] - base);
    return {deepest[0] - base, deepest[1] - base};
}

CktFloatRect CktAppDataModelUtilities::GetTopicTextRect(CktView* view, CktTopic* topic, bool outerOnly)
{
    auto* controller = dynamic_cast<CktMapViewController*>(view);
    if (controller == nullptr || topic == nullptr)
        return CktFloatRect();
    const CktTopicMapViewCache* record = controller->GetTopicViewCache(topic);
    const CktFloatMargin& shape = record->m_shapeMargins;
    CktFloatRect rect = record->m_topicRect;
    rect.x += shape.left + record->GetSecondSideExtension().width;
    rect.y += shape.top;
    rect.width -= shape.left + shape.right + record->GetFirstSideExtension().width + record->GetSecondSideExtension().width;
    rect.height -= shape.top + shape.bottom;
    if (!outerOnly) {
        const float left = CktMapViewTopicManager::GetLeftMargin(topic);
        const float top = CktMapViewTopicManager::GetTopMargin(topic);
        rect.x += left;
        rect.y += top;
        rect.width -= left + CktMapViewTopicManager::GetRightMargin(topic);
        rect.height -= top + CktMapViewTopicManager::GetBottomMargin(topic);
    }
    return rect;
}

uint32_t CktAppDataModelUtilities::CountShownSubTopics(CktView* view, CktTopic* topic)
{
    uint32_t count = 0;
    for (CktTopic* sub : CktAppDataModelUtilitiesSupport::ListOf(topic->GetSubTopics()))
        count += view->IsObjectVisible(sub, true) ? 1 : 0;
    return count;
}

bool CktAppDataModelUtilities::AnySubTopicAccepted(CktView* view, CktTopic* topic)
{
    // The first shown sub-topic answers: the central topic may have thousands.
    CktTopicCollection* subs = topic->GetSubTopics();
    for (POSITION position = subs != nullptr ? subs->GetHeadPosition() : nullptr; position != nullptr;)
        if (view->IsObjectVisible(subs->GetNext(position), true))
            return true;
    return false;
}

bool CktAppDataModelUtilities::AnyFloatingTopicShown(CktView* view, CktTopic* topic)
{
    for (CktTopic* floating : CktAppDataModelUtilitiesSupport::ListOf(topic->GetFloatingTopics())) {
        if (view->IsObjectVisible(floating, true))
            return true;
    }
    return false;
}

uint32_t CktAppDataModelUtilities::CountHiddenTopics(CktView* view)
{
    CktDocument* document = view != nullptr ? view->GetDocument() : nullptr;
    if (document == nullptr || document->GetMap() == nullptr)
        return 0;
    uint32_t count = 0;
    for (CktDataModelObject* object : CollectDocumentObjects(document)) {
        if (CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(object))
            count += view->IsTopicHiddenInView(topic) ? 1 : 0;
    }
    return count;
}

bool CktAppDataModelUtilities::IsCentralHidden(CktView* view, CktTopic* central)
{
    return view != nullptr && central != nullptr && view->IsTopicHiddenInView(central);
}

CktDataModelObject* CktAppDataModelUtilities::GetObjectToSelectAfterRemove(CktDocument* document,
                                                                        CktDataModelObjectCollection* removed)
{
    if (document == nullptr || removed == nullptr)
        return nullptr;
    CktDataModelObjectCollectionUtilities utilities(removed);
    CktView* view = document->GetActiveView();
    if (CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(utilities.GetPrimaryTopic()))
        return SelectSibling(document, view, topic, removed);
    if (CktBoundary* boundary = CktAppDataModelUtilitiesSupport::AsBoundary(utilities.GetPrimaryBoundary())) {
        CktTopic* owner = boundary->GetContainingTopic();
        if (owner != nullptr && CktAppDataModelUtilitiesSupport::IsInOrBelow(owner, removed))
            return SelectAncestor(view, owner, removed);
        return owner;
    }
    return nullptr;
}

CktDataModelObject* CktAppDataModelUtilities::SelectSibling(CktDocument* document, CktView* view, CktTopic* topic,
                                                             CktDataModelObjectCollection* removed)
{
    using namespace CktAppDataModelUtilitiesSupport;
    CktTopic* central = document->GetCentralTopic();
    if (IsCentralKind(topic))
        return IsCentralHidden(view, central) ? nullptr : topic;

    std::vector<CktTopic*> siblings;
    bool hasSiblings = true;
    if (!IsFloatingKind(topic->GetTopicKind())) {
        CktTopic* parent = topic->GetParentTopic();
        if (parent != nullptr)
            siblings = ListOf(parent->GetSubTopics());
        else
            hasSiblings = false;
    } else if (CktTopic* parent = topic->GetParentTopic()) {
        siblings = ListOf(parent->GetFloatingTopics());
    } else if (CktRelationship* relationship = topic->GetParentRelationship()) {
        siblings = ListOf(relationship->GetFloatingTopics());
    } else {
        hasSiblings = false;
    }

    // No outline views here: main topics always keep to their side of the map.
    const bool mainTopic = topic->IsMainTopic();
    if (hasSiblings) {
        size_t index = 0;
        while (index < siblings.size() && siblings[index] != topic)
            ++index;
        const uint32_t side = mainTopic ? topic->GetTopicSide() : 0;
        const int first = mainTopic && side == kSideLeft ? 1 : -1;
        CktTopic* reached = nullptr;
        for (const int step : {first, -first}) {
            // The nearest sibling in that direction that the view shows.
            CktTopic* candidate = nullptr;
            for (long i = static_cast<long>(index) + step; i >= 0 && i < static_cast<long>(siblings.size()); i += step) {
                if (view == nullptr || view->IsObjectVisible(siblings[i], true)) {
                    candidate = siblings[i];
                    break;
                }
            }
            if (candidate == nullptr)
                continue;
            if (mainTopic && candidate->GetTopicSide() != side)
                continue;
            reached = candidate;
            break;
        }
        if (reached != nullptr && reached != topic && !IsInOrBelow(reached, removed))
            return reached;
    }
    if (!mainTopic)
        return SelectAncestor(view, topic, removed);
    CktTopic* parent = topic->GetParentTopic();
    return IsCentralHidden(view, central) ? nullptr : parent;
}

CktDataModelObject* CktAppDataModelUtilities::SelectAncestor(CktView* view, CktDataModelObject* object,
                                                              CktDataModelObjectCollection* removed)
{
    using namespace CktAppDataModelUtilitiesSupport;
    while (object != nullptr) {
        CktTopic* topic = AsTopic(object);
        CktTopic* parentTopic = topic != nullptr ? topic->GetParentTopic() : nullptr;
        CktDataModelObject* parent = object->GetParentDataModelObject();
        if (parentTopic != nullptr) {
            if (IsCentralKind(parentTopic)) {
                if (topic != nullptr && IsFloatingKind(topic->GetTopicKind()))
                    return nullptr;
                return IsCentralHidden(view, parentTopic) ? nullptr : parentTopic;
            }
            if (!IsInOrBelow(parentTopic, removed))
                return parentTopic;
            object = parentTopic;
        } else if (CktRelationship* relationship = AsRelationship(parent)) {
            if (IsContained(relationship, removed) || IsInOrBelow(relationship->GetConnectionObject(0), removed) ||
                IsInOrBelow(relationship->GetConnectionObject(1), removed))
                return nullptr;
            return relationship;
        } else if (CktBoundary* boundary = AsBoundary(parent)) {
            CktTopic* owner = boundary->GetContainingTopic();
            if (owner != nullptr && IsInOrBelow(owner, removed)) {
                object = owner;
                continue;
            }
            return IsContained(boundary, removed) ? static_cast<CktDataModelObject*>(owner) : boundary;
        } else {
            return nullptr;
        }
    }
    return nullptr;
}

void CktAppDataModelUtilities::CollectAncestorTopics(CktDataModelObject* object, CktDataModelObjectCollection* ancestors)
{
    ancestors->RemoveAll();
    if (object == nullptr)
        return;
    for (CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(object->GetParentDataModelObject());
         topic != nullptr;) {
        ancestors->AddTail(topic);
        if (CktAppDataModelUtilitiesSupport::IsCentralKind(topic))
            break;
        topic = CktAppDataModelUtilitiesSupport::AsTopic(topic->GetParentDataModelObject());
    }
}

CktTopic* CktAppDataModelUtilities::FindCommonAncestorTopic(CktDataModelObject* first, CktDataModelObject* second)
{
    if (first == nullptr || second == nullptr)
        return nullptr;
    // The ancestors as CollectAncestorTopics finds them, nearest first, without a list.
    const auto next = [](CktTopic* topic) {
        return CktAppDataModelUtilitiesSupport::IsCentralKind(topic)
                   ? nullptr
                   : CktAppDataModelUtilitiesSupport::AsTopic(topic->GetParentDataModelObject());
    };
    CktTopic* const secondParent = CktAppDataModelUtilitiesSupport::AsTopic(second->GetParentDataModelObject());
    for (CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(first->GetParentDataModelObject()); topic != nullptr;
         topic = next(topic)) {
        for (CktTopic* other = secondParent; other != nullptr; other = next(other)) {
            if (other == topic)
                return topic;
        }
    }
    return nullptr;
}

CktTopic* CktAppDataModelUtilities::GetCommonTopic(CktDataModelObjectCollection* collection)
{
    using namespace CktAppDataModelUtilitiesSupport;
    if (collection == nullptr)
        return nullptr;
    CktDataModelObjectCollection current;
    current.AddTailList(collection);
    while (!current.IsEmpty()) {
        std::vector<CktTopic*> top;
        for (CktTopic* topic : CollectionTopics(&current)) {
            CktTopic* parent = topic->GetParentTopic();
            if (parent == nullptr || !IsInOrBelow(parent, &current))
                top.push_back(topic);
        }
        if (top.size() == 1)
            return top.front();
        CktDataModelObjectCollection parents;
        for (CktTopic* topic : top) {
            CktTopic* parent = topic->GetParentTopic();
            if (parent != nullptr && parents.Find(parent) == nullptr)
                parents.AddTail(parent);
        }
        current.RemoveAll();
        current.AddTailList(&parents);
    }
    return nullptr;
}

std::vector<CktDataModelObject*> CktAppDataModelUtilities::CollectDocumentObjects(CktDocument* document)
{
    std::vector<CktDataModelObject*> objects;
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return objects;
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator topics(map, &options);
    for (CktTopic* topic = topics.GetCurrentTopic(); topic != nullptr; topic = topics.GetCurrentTopic()) {
        objects.push_back(topic);
        if (CktBoundary* boundary = topic->GetBoundaryProperty()->GetBoundary())
            objects.push_back(boundary);
        if (!topics.MoveNext())
            break;
    }
    if (map->HasRelationshipsProperty()) {
        CktRelationshipCollection* relationships = map->GetRelationshipsProperty()->GetRelationshipCollection();
        for (POSITION pos = relationships->GetHeadPosition(); pos != nullptr;)
            objects.push_back(relationships->GetNext(pos));
    }
    return objects;
}

CktFloatRect CktAppDataModelUtilities::GetObjectsBounds(CktView* view, CktDataModelObject* object)
{
    CktFloatRect bounds = view->GetObjectBounds(object);
    for (CktDataModelObject* other : CollectDocumentObjects(view->GetDocument())) {
        if (other == object || !other->IsDescendantOf(object, false))
            continue;
        if (other->IsSelectable() && view->IsObjectVisible(other, false))
            bounds.Union(view->GetObjectBounds(other));
    }
    return bounds;
}

CktFloatPoint CktAppDataModelUtilities::GetFreeFloatingTopicOffset(CktView* view, CktDataModelObject* object)
{
    if (view == nullptr) {
        CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(object);
        if (topic == nullptr)
            return CktFloatPoint{0.0f, 10.0f};
        CktOffsetProperty* offset = topic->GetOffsetProperty();
        return CktFloatPoint{offset->GetCX(), offset->GetCY() + 10.0f};
    }
    CktFloatRect rect = view->GetObjectBounds(object);
    if (dynamic_cast<CktMapViewController*>(view) == nullptr)
        return CktFloatPoint{rect.x, rect.GetMaxY() + 10.0f};

    // Shown objects only; each pass moves the rectangle below everything it came near.
    std::vector<CktFloatRect> shown;
    for (CktDataModelObject* other : CollectDocumentObjects(view->GetDocument())) {
        if (view->IsObjectVisible(other, false))
            shown.push_back(view->GetObjectBounds(other));
    }
    for (size_t pass = 0; pass <= shown.size(); ++pass) {
        CktFloatRect area = rect;
        area.Inflate(10.0f, 10.0f);
        float lowest = rect.GetMaxY();
        bool any = false;
        for (const CktFloatRect& other : shown) {
            if (other.IsNull() || !area.Intersects(other))
                continue;
            any = true;
            if (other.GetMaxY() > lowest)
                lowest = other.GetMaxY();
        }
        if (!any)
            break;
        rect.y = lowest + 10.0f;
    }
    const CktFloatRect central = view->GetObjectBounds(view->GetDocument()->GetCentralTopic());
    return CktFloatPoint{rect.x - central.GetMidX(), rect.GetMidY() - central.GetMidY()};
}

bool CktAppDataModelUtilities::HasInkData(CktTopic* topic)
{
    CktInkDataProperty* ink = topic != nullptr ? topic->GetInkGroupProperty()->GetInkDataProperty() : nullptr;
    return ink != nullptr && !ink->IsEmpty();
}

bool CktAppDataModelUtilities::IsEmptyFloatingTopic(CktTopic* topic)
{
    if (topic == nullptr || (topic->GetTopicKind() & CktAppDataModelUtilitiesSupport::kKindFreeFloating) == 0)
        return false;
    if (topic->GetImageProperty()->GetImage() != nullptr || !topic->GetBusinessDataGroupProperty()->IsEmpty() ||
        !topic->GetNotesGroupProperty()->IsNotesEmpty() || !topic->GetAttachmentGroupProperty()->IsAttachmentsEmpty())
        return false;
    if (!topic->GetTextProperty()->GetPlainText().IsEmpty())
        return false;
    CktTopicCollection* subTopics = topic->GetSubTopics();
    CktTopicCollection* floating = topic->GetFloatingTopics();
    return (subTopics == nullptr || subTopics->IsEmpty()) && (floating == nullptr || floating->IsEmpty()) &&
           !topic->HasRelationships();
}

bool CktAppDataModelUtilities::HasNonEmptyTopicWithoutBoundary(CktDataModelObjectCollection* collection)
{
    if (collection == nullptr)
        return false;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;) {
        CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(collection->GetNext(pos));
        if (topic == nullptr || CktAppDataModelUtilitiesSupport::IsCentralKind(topic))
            continue;
        if (topic->GetBoundaryProperty()->GetBoundary() == nullptr && !IsEmptyFloatingTopic(topic))
            return true;
    }
    return false;
}
