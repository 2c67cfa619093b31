// A map with formatted text, ignore-spelling ranges, capitalisation, tasks, hyperlinks and
// spelling options: written as an archive and as plain XML and read back with the same XML,
// its archive valid against its own schemas, and undo then redo of each kind of edit giving
// the same XML byte for byte.
#include "CMemFile.h"
#include "CktFont.h"
#include "CktHyperlinkProperty.h"
#include "CktMap.h"
#include "CktSpellingOptionsProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktXmlException.h"
#include "MapContentTestSupport.h"
#include "MapModelTestSupport.h"

#include <functional>
#include <string>

namespace TlDataModelTest {
namespace {

// Shares one filled map among checks of writing, reading and undo. The central topic carries the
// formatted text, the first sub-topic a task, and the second the hyperlink and spelling options.
class TopicTextRoundTripTest : public UtcMapModelTest {
protected:
    void SetUp() override
    {
        UtcMapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pCentral = Central(m_pMap);
        m_pFirst = m_pCentral->AddSubTopic(nullptr);
        m_pSecond = m_pCentral->AddSubTopic(nullptr);

        // The expectations below depend on what this helper puts in, such as the two-line text,
        // the colour on characters 10 to 13 and the web link.
        FillTestTopicText(m_pCentral, m_pFirst, m_pSecond);
    }

    // Looks the text up at each call, so an edit that runs after an undo works on the text the map
    // holds at that moment.
    CktTextProperty* Text() { return m_pCentral->GetTextProperty(); }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pCentral = nullptr;
    CktTopic* m_pFirst = nullptr;
    CktTopic* m_pSecond = nullptr;
};

TEST_F(TopicTextRoundTripTest, TheArchiveAndThePlainXmlReadBackTheSameMap)
{
    const std::string expected = XmlText(m_pMap);
    // Comparing XML proves little if a kind of content is missing from both sides, so the source
    // map is first checked to hold one sign of each.
    for (const char* part : {"<ap:FontRange", "<ap:IgnoreSpellingRange", "TaskPriority=\"urn:corvane:Prio3\"", "StartDate=",
                             "Url=\"https://example.org/a?b=c\"", "SpellText=\"false\"", "Color=\"ff336699\""})
        EXPECT_NE(std::string::npos, expected.find(part)) << part << "\n" << expected;

    CMemFile archive;
    CktXmlElement* read = ReadBackArchive(m_pMap, archive);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(expected, XmlText(read));
    auto* readMap = dynamic_cast<CktMap*>(read);
    ASSERT_NE(nullptr, readMap);
    // Beyond equal XML, the model read back is asked directly: the plain text, the number of runs,
    // bold over a range, and the colour, whose written "ff336699" must come back as 0xFF336699.
    CktTextProperty* readText = Central(readMap)->GetTextProperty();
    EXPECT_EQ("Plans For The Year\nSecond Line", Utf8Of(readText->GetPlainText()));
    EXPECT_EQ(Text()->GetFontRanges().size(), readText->GetFontRanges().size());
    EXPECT_TRUE(readText->IsFontBold(0, 4));
    EXPECT_EQ(0xFF336699u, readText->GetFontColor(10, 13));

    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(m_pMap, &raw);
    CktXmlContext* rawContext = nullptr;
    CktXmlElement* rawRead = CktTestDocumentStorage::OpenRaw(&raw, MakeMapHost(), rawContext);
    // The context comes back through the reference argument and is handed to the fixture before
    // the assertion, which could leave the test early.
    TrackContext(rawContext);
    ASSERT_NE(nullptr, Track(rawRead));
    EXPECT_EQ(expected, XmlText(rawRead));

    // The archive's own schemas accept its document.
    std::string report;
    EXPECT_TRUE(ValidatesWithItsOwnSchemas(archive, report)) << report;
}

TEST_F(TopicTextRoundTripTest, UndoThenRedoOfEachKindOfTextEdit)
{
    // The entries run in order on one map, so each starts from the state the previous one left.
    // The hyperlink edit has to come before its removal, for instance. A new entry belongs where
    // its starting state is the one it needs.
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"set text", [this] { Text()->SetPlainText(CString(u"Other words")); }},
        {"insert", [this] { Text()->InsertPlainText(3, CString(u"xyz"), nullptr); }},
        {"delete across runs", [this] { Text()->DeletePlainText(3, 9); }},
        {"range format", [this] { Text()->SetFontItalic(2, 20, true); }},
        {"range format that merges", [this] { Text()->SetFontBold(0, 29, true); }},
        {"whole-text font", [this] { Text()->SetFontBold(true); }},
        {"ignore spelling", [this] { Text()->SetIgnoreSpelling(1, 2); }},
        {"clear formatting", [this] { Text()->ClearRichFormatting(); }},
        {"back to the default text", [this] { Text()->SetPlainTextDefault(); }},
        {"capitalisation", [this] { Text()->SetTextCapitalization(kTextCapitalizationAllUpperCase); }},
        {"read-only", [this] { Text()->SetReadOnly(true); }},
        {"a new text", [this] { m_pFirst->GetTextProperty()->InsertPlainText(0, CString(u"new"), nullptr); }},
        {"task", [this] { m_pFirst->GetTaskProperty()->m_taskPriority.SetValue(kTaskPriorityPrio9); }},
        {"task removal of a value", [this] { m_pFirst->GetTaskProperty()->m_startDate.SetNull(); }},
        {"hyperlink", [this] { m_pSecond->GetHyperlinkProperty()->m_target.SetValue(CString(u"_blank")); }},
        {"hyperlink removal", [this] { m_pSecond->GetHyperlinkProperty()->RemoveHyperlink(); }},
        {"spelling options", [this] { m_pSecond->GetSpellingOptionsProperty()->m_spellText.SetValue(true); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
    }
}

TEST_F(TopicTextRoundTripTest, RemovingAHyperlinkKeepsOnlyItsFlags)
{
    CktHyperlinkProperty* link = m_pSecond->GetHyperlinkProperty();
    // Hidden is set to true so that the false expected later shows a real reset and not an
    // untouched default. The other values are filled so that their absence afterwards means they
    // were removed.
    link->m_hidden.SetValue(true);
    link->m_target.SetValue(CString(u"frame"));
    link->m_cachedName.SetValue(CString(u"Cached"));
    link->m_hyperlinkSourceHandling.SetValue(kHyperlinkSourceHandlingKeepLink);
    // Clearing after the values are set leaves the count below to RemoveHyperlink alone.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    link->RemoveHyperlink();
    m_pMapHost->SetEmittingDeltas(false);
    // Each step is its own change.
    EXPECT_EQ(8u, m_pMapHost->GetRollbackCount());
    const std::string xml = XmlText(m_pSecond);
    const size_t at = xml.find("<ap:Hyperlink");
    ASSERT_NE(std::string::npos, at) << xml;
    // The attributes are searched for inside the hyperlink's own tag only, from its name up to the
    // closing "/>". In the whole topic a search for "Name=" could hit another element, such as a
    // font.
    const std::string element = xml.substr(at, xml.find("/>", at) - at);
    EXPECT_NE(std::string::npos, element.find("Hidden=\"false\"")) << element;
    EXPECT_NE(std::string::npos, element.find("Absolute=\"false\"")) << element;
    for (const char* gone : {"Url=", "Name=", "Target=", "CachedName=", "HyperlinkSourceHandling=", "HyperlinkType="})
        EXPECT_EQ(std::string::npos, element.find(gone)) << gone << " in " << element;
}

TEST_F(TopicTextRoundTripTest, TaskAndHyperlinkValuesReadBackAsWritten)
{
    // Only what was set is written back; an unknown link type keeps its text.
    CktTaskProperty* task = m_pSecond->GetTaskProperty();
    // Priority is the one task value set on this topic, so the start date and categories must
    // still be null after reading.
    task->m_taskPriority.SetValue(kTaskPriorityPrio1);
    std::string xml = XmlText(m_pMap);
    const size_t at = xml.find("HyperlinkType=\"urn:corvane:WebHyperlink\"");
    ASSERT_NE(std::string::npos, at) << xml;
    // 40 is the length of the searched attribute with its quotes. The replacement happens to be
    // equally long, but the count refers to the old text and must follow it if the old text
    // changes.
    xml.replace(at, 40, "HyperlinkType=\"urn:corvane:FtpHyperlink\"");
    CMemFile file;
    file.Write(xml.data(), static_cast<unsigned>(xml.size()));
    CktXmlContext* context = nullptr;
    auto* read = dynamic_cast<CktMap*>(Track(CktTestDocumentStorage::OpenRaw(&file, MakeMapHost(), context)));
    TrackContext(context);
    ASSERT_NE(nullptr, read);
    // The type has no matching enumeration value, so the getter below reports it as unknown. The
    // XML must nevertheless be equal, which means the original text is kept beside the enumeration
    // value and written back.
    EXPECT_EQ(xml, XmlText(read));
    CktTopic* second = Central(read)->GetFirstSubTopic()->GetNextSibling();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(kHyperlinkTypeUnknown, second->GetHyperlinkProperty()->m_hyperlinkType.GetValue());
    CktTaskProperty* readTask = second->GetTaskProperty();
    EXPECT_EQ(kTaskPriorityPrio1, readTask->m_taskPriority.GetValue());
    EXPECT_TRUE(readTask->m_startDate.IsNull());
    EXPECT_TRUE(readTask->m_categories.IsNull());
    // The two spelling options must stay apart: this one was written as false, while the one for
    // notes reads as true.
    EXPECT_FALSE(second->GetSpellingOptionsProperty()->m_spellText.GetValue());
    EXPECT_TRUE(second->GetSpellingOptionsProperty()->m_spellNotes.GetValue());
}

}  // namespace
}  // namespace TlDataModelTest
