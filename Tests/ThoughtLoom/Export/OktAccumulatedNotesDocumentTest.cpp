// The collected notes text of a numbered map: each numbered topic's block starts with its number,
// in the topic's font and colour, in the collection and in the text and RTF exports.
#include "../MapView/MapViewTestFixture.h"

#include "AppKit/TlAttributedString.h"
#include "CString.h"
#include "CktMapViewController.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "OktAccumulatedNotesDocument.h"
#include "OktMapExporter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace ThoughtLoomTest {
namespace AccumulatedNotesTests {

// Gives the main topic a font, size and colour of its own, so that a number which takes them over
// can be told from one in a default style. The central topic gets no number, so its block shows
// the text alone.
class OktAccumulatedNotesDocumentTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        SetText(m_central, u"Plan");
        SetText(m_main, u"Build");
        m_main->GetTextProperty()->SetFontName(CString(u"Liberation Serif"));
        m_main->GetTextProperty()->SetFontSize(18.0f);
        m_main->GetTextProperty()->SetFontColor(0xFF336699);
        m_sub = m_main->AddSubTopic(nullptr);
        SetText(m_sub, u"Wood");
        m_controller->Layout();
        // The numbers the view shows beside the topics.
        m_controller->GetTopicViewCache(m_main)->SetText(CString(u"1. "));
        m_controller->GetTopicViewCache(m_sub)->SetText(CString(u"1.1. "));
    }

    static std::string ReadAll(const std::string& path)
    {
        // Binary mode hands over the bytes as written, line ends and byte order mark included. A
        // file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    CktTopic* m_sub = nullptr;
};

TEST_F(OktAccumulatedNotesDocumentTest, NumbersComeBeforeTheTopicTextInTheTopicsFontAndColour)
{
    OktAccumulatedNotesDocument notes;
    for (CktTopic* topic : {m_central, m_main, m_sub})
        notes.AddTopic(topic, m_controller.get());
    CString plain;
    notes.GetPlainText(plain);
    EXPECT_EQ(plain.GetUTF8(), "Plan\n\n1. Build\n\n1.1. Wood");

    const TlAttributedString string = notes.GetAttributedString();
    const size_t number = string.GetString().find(u"1. Build");
    ASSERT_NE(std::u16string::npos, number);
    TlTextRange run;
    const TlTextAttributes& attributes = string.AttributesAtIndex(number, &run);
    // "1. " is three characters long, so its run has to end at number + 3, just where "Build"
    // starts.
    EXPECT_EQ(number + 3, run.End()) << "the number is a run of its own";
    const TlTextAttributes& text = string.AttributesAtIndex(number + 3, nullptr);
    ASSERT_TRUE(attributes.font.has_value());
    ASSERT_TRUE(text.font.has_value());
    EXPECT_FLOAT_EQ(18.0f, attributes.font->GetPointSize());
    EXPECT_EQ(text.font->GetFamilyName(), attributes.font->GetFamilyName());
    ASSERT_TRUE(attributes.foregroundColor.has_value());
    // The colour is 0xFF336699 with alpha in the top byte: red 0x33 is 51 / 255 = 0.2 and blue
    // 0x99 is 153 / 255 = 0.6.
    EXPECT_NEAR(0x33 / 255.0, attributes.foregroundColor->red, 1e-6);
    EXPECT_NEAR(0x99 / 255.0, attributes.foregroundColor->blue, 1e-6);

    // Without a view there are no numbers.
    OktAccumulatedNotesDocument unnumbered;
    // The numbers live in the view's caches and not in the topics, so a null controller leaves
    // just the text. The string from before is passed again, and the result shows that it is
    // replaced and not added to.
    unnumbered.AddTopic(m_main, nullptr);
    unnumbered.GetPlainText(plain);
    EXPECT_EQ(plain.GetUTF8(), "Build");
}

TEST_F(OktAccumulatedNotesDocumentTest, TextAndRtfExportsShowTheNumbers)
{
    const std::string folder = MakeTestFolder("NumberedExport");
    OktMapExporter exporter(m_document.get(), m_controller.get());
    ASSERT_TRUE(exporter.ExportToURL(CString((folder + "/Map.txt").c_str()), CString(OktMapExporter::kTextType)));
    // A blank line between blocks is two line ends, each written as CR LF, and the file ends
    // without one.
    EXPECT_EQ(ReadAll(folder + "/Map.txt"), "\xEF\xBB\xBF" "Plan\r\n\r\n1. Build\r\n\r\n1.1. Wood");
    ASSERT_TRUE(exporter.ExportToURL(CString((folder + "/Map.rtf").c_str()), CString(OktMapExporter::kRTFType)));
    const std::string rtf = ReadAll(folder + "/Map.rtf");
    EXPECT_NE(std::string::npos, rtf.find("1. ")) << rtf;
    EXPECT_NE(std::string::npos, rtf.find("1.1. ")) << rtf;
}

}  // namespace AccumulatedNotesTests
}  // namespace ThoughtLoomTest
