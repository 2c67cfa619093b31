/*
 * Fills topics, attachments, notes and ink with fixed contents, so that tests can compare what a
 * map holds or writes with known values. Each function works on objects passed in by the caller
 * and reaches the properties through their getters. Binary contents start as short C strings that
 * FillTestBytes turns into byte arrays, while the notes text goes through a memory file and the
 * XHTML reader.
 */
#include "MapContentTestSupport.h"

#include "CMemFile.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktFont.h"
#include "CktHyperlinkProperty.h"
#include "CktInkDataProperty.h"
#include "CktInkGroupProperty.h"
#include "CktInkRecognitionResultProperty.h"
#include "CktInkScaleFactorsProperty.h"
#include "CktInkSketch.h"
#include "CktInkSketchProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesInkDataProperty.h"
#include "CktNotesPermissionsProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktSpellingOptionsProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"

#include <cstring>

namespace TlDataModelTest {

void FillTestBytes(CktXmlByteArray& bytes, const char* text)
{
    // Emptied first because callers refill the same array; without this the second content would
    // be appended to the first.
    bytes.RemoveAll();
    // The terminating null is not added. The cast keeps bytes above 127 intact where char is
    // signed: \x89 is stored as 0x89.
    for (const char* at = text; *at != 0; ++at)
        bytes.Add(static_cast<unsigned char>(*at));
}

void FillTestTopicText(CktTopic* formatted, CktTopic* withTask, CktTopic* withHyperlink)
{
    CktTextProperty* text = formatted->GetTextProperty();
    // The text comes first because the calls below refer to positions in it: 0 starts "Plans", 6
    // "for", 10 "the" and 19, just after the line break, "second". The ranges do not overlap, so
    // each format stays tied to its own word.
    text->SetPlainText(CString(u"Plans for the year\nsecond line"));
    text->GetFont()->m_name.SetValue(CString(u"Arial"));
    text->SetFontBold(0, 4, true);
    text->SetFontColor(10, 13, 0xFF336699u);
    text->SetFontSize(19, 24, 14.5f);
    text->SetIgnoreSpelling(6, 8);
    text->SetTextCapitalization(kTextCapitalizationBookTitleStyle);
    text->m_textAlignment.SetValue(kTextAlignmentLeft);

    CktTaskProperty* task = withTask->GetTaskProperty();
    task->m_taskPriority.SetValue(kTaskPriorityPrio3);
    task->m_taskPercentage.SetValue(50);
    // The -1 leaves it to CTime to work out whether daylight saving time applies to this local
    // time.
    task->m_startDate.SetValue(CTime(2026, 3, 4, 9, 30, 0, -1));
    task->m_durationUnit.SetValue(kDurationUnitDay);
    task->m_durationHours.SetValue(16);
    task->m_categories.SetValue(CString(u"Home, Work"));

    CktHyperlinkProperty* link = withHyperlink->GetHyperlinkProperty();
    link->m_url.SetValue(CString(u"https://example.org/a?b=c"));
    link->m_name.SetValue(CString(u"Example"));
    link->m_absolute.SetValue(true);
    link->m_hyperlinkType.SetValue(kHyperlinkTypeWebHyperlink);

    // The two options get opposite values, so mixing them up would show.
    withHyperlink->GetSpellingOptionsProperty()->m_spellText.SetValue(false);
    withHyperlink->GetSpellingOptionsProperty()->m_spellNotes.SetValue(true);
    withHyperlink->GetTextProperty()->SetPlainText(CString(u"plain"));
}

CktAttachmentDataProperty* AddTestAttachment(CktAttachmentGroupProperty* group, const char16_t* name, const char* content)
{
    CktAttachmentDataProperty* entry = group->CreateNewAttachment();
    CktXmlByteArray bytes;
    FillTestBytes(bytes, content);
    entry->SetData(bytes);
    entry->m_type.SetValue(kAttachmentTypeFile);
    entry->m_fileName.SetValue(CString(name));
    // Taken from the array, so it matches the stored data: content "abc" gives 3.
    entry->m_fileSize.SetValue(static_cast<float>(bytes.GetCount()));
    entry->m_fileModified.SetValue(CTime(2026, 5, 6, 7, 8, 9, -1));
    entry->m_fileCreated.SetValue(CTime(2025, 1, 2, 3, 4, 5, -1));
    return entry;
}

// The image link names 0.png; FillTestNotes adds its png data before it reads this text.
const char* const NotesTestXhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Two <img src=\"tlnotes://0.png\"></img>\r\n"
                                   "</p>\r\n</body>\r\n</html>\r\n";

void NotesTestReadXhtml(CktNotesXhtmlDataProperty* xhtml, const char* text)
{
    CMemFile file;
    file.Write(text, static_cast<unsigned>(std::strlen(text)));
    // Writing leaves the position at the end of the file, so without this the reader would start
    // there and find nothing.
    file.SeekToBegin();
    xhtml->ReadXhtmlFromFile(&file);
}

void FillTestNotes(CktNotesGroupProperty* notes)
{
    CktXmlByteArray bytes;
    // The hex escape stops at P, which is not a hex digit, so the content starts with the single
    // byte 0x89.
    FillTestBytes(bytes, "\x89PNG first");
    notes->AddNotesDataAndCreateUri(bytes, CString(u"png"));
    FillTestBytes(bytes, "%PDF second");
    notes->AddNotesDataAndCreateUri(bytes, CString(u"pdf"));
    FillTestBytes(bytes, "strokes");
    notes->GetNotesInkDataProperty()->SetData(bytes);
    NotesTestReadXhtml(notes->GetNotesXhtmlDataProperty(), NotesTestXhtml);
    notes->GetNotesXhtmlDataProperty()->m_previewPlainText.SetValue(CString(u"two pictures"));
    notes->GetNotesPermissionsProperty()->m_readOnly.SetValue(false);
}

void FillTestInk(CktTopic* topic)
{
    CktXmlByteArray bytes;
    FillTestBytes(bytes, "ink sketch");
    CktInkSketch* sketch = topic->GetInkSketchProperty()->AddInkSketch(nullptr);
    sketch->GetInkDataProperty()->SetData(bytes);
    // The two factors differ, so swapping horizontal and vertical would be noticed.
    sketch->GetInkScaleFactorsProperty()->m_horizontalInkScaleFactor.SetValue(0.5f);
    sketch->GetInkScaleFactorsProperty()->m_verticalInkScaleFactor.SetValue(2.0f);
    FillTestBytes(bytes, "ink words");
    // This goes into the topic's ink group, separate from the sketch above, and has its own text
    // so the two can be told apart.
    topic->GetInkGroupProperty()->GetInkDataProperty()->SetData(bytes);
    topic->GetInkGroupProperty()->GetInkRecognitionResultProperty()->m_plainText.SetValue(CString(u"words"));
}

}  // namespace TlDataModelTest
