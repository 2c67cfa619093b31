// Helpers over the document model that commands and views share: task percentages and
// durations, the texts shown for tasks, comments and versions, dates without the year, RTF
// inserted into topic text, spelling tests on topic text, document-type tests and the content
// area of a laid-out topic.
#pragma once

#include "CString.h"
#include "CktFloatRect.h"

#include <cstdint>

class CTime;
class CktCharFormat;
class CktCharFormatArray;
class CktDateTimeStampsProperty;
class CktDocument;
class CktTaskProperty;
class CktTextProperty;
class CktTopic;
class CktTopicMapViewCache;
class CktVersionProperty;
class CktView;

class CktAppDataModelUtilities {
public:
    // Text of a topic: 2 its plain text, 4 the active view's prefix.
    enum : uint32_t { kDisplayTextPlain = 2, kDisplayTextViewPrefix = 4 };

    // Task percentage steps (0 to 8) and percent complete.
    static int32_t TaskPercentageToPercent(uint8_t value);
    static uint8_t PercentToTaskPercentage(uint8_t percent);
    static CString GetTaskPriorityLabel(int32_t priority);

    // Durations in hours (1), days (2), weeks (3) or months (4); divisions truncate.
    static int32_t ConvertDuration(int32_t fromUnit, int32_t amount, int32_t toUnit);
    static CString GetDurationUnitLabel(int32_t unit);
    static CString GetDurationText(CktTaskProperty* task);
    static CString GetTaskDatesText(CktTaskProperty* task);
    static CString GetTaskResourcesText(CktTaskProperty* task);
    // Plain text for a tooltip: dates, duration and resources on lines of their own.
    static CString GetTaskTooltipText(CktTaskProperty* task);

    static CString GetVersionHintText(CktVersionProperty* version, CktDateTimeStampsProperty* stamps);
    static CString GetCommentsPlainText(CktTopic* topic);
    // Tooltip markup ("<b>", "<br>"); the comment texts are not escaped here.
    static CString GetCommentsTooltipText(CktTopic* topic);
    static CString GetTopicDisplayText(CktDocument* document, CktTopic* topic, uint32_t flags, bool removeLineBreaks);

    // The locale's short date, with or without the year.
    static CString GetShortDateString(const CTime& time, bool includeYear);
    // Deletes every occurrence of the letter; when they formed one run, also one separator next
    // to it.
    static void RemoveDateFormatField(CString& pattern, char16_t letter);

    // Formats over the inclusive character range.
    static void ApplyCharFormat(uint32_t first, uint32_t last, CktTextProperty* text, const CktCharFormat& format);
    // One format a character of the topic's text.
    static void ApplyCharFormats(CktTopic* topic, const CktCharFormatArray& formats);
    // False, changing nothing, when the text is no RTF.
    static bool InsertRtfText(CktTextProperty* text, const CString& rtf, uint32_t position);

    static bool IsTopicTextEditable(CktTopic* topic);
    static bool IsInIgnoreSpellingRange(CktTextProperty* text, uint32_t position);
    static bool IsIgnoredForSpelling(CktTopic* topic, uint32_t position, CktView* view);

    static bool IsMapDocumentType(int32_t type) { return type >= 2 && type < 4; }
    static bool IsMapTemplateDocumentType(int32_t type) { return type >= 4 && type < 6; }
    static bool IsMapPartDocumentType(int32_t type) { return type >= 6 && type < 8; }
    static bool IsStyleDocumentType(int32_t type) { return type >= 8 && type < 10; }
    static bool IsMarkersSetDocumentType(int32_t type) { return type >= 10 && type < 12; }

    // The topic's content area: the topic rectangle less both side extensions and the structure
    // margins.
    static CktFloatRect GetTopicInnerRect(const CktTopicMapViewCache& record);

private:
    static void ApplyFormatGroups(CktTextProperty* text, const CktCharFormatArray& formats, uint32_t first,
                                  uint32_t last);
};
