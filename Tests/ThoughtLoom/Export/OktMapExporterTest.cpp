// Export of a small real map to every format: text and RTF byte for byte, RTFD as a folder, the
// bitmap decoded and compared with a golden picture, the PDF checked by pdfinfo and rasterised by
// pdftoppm; failures leave no file behind and the old file whole.
#include "../MapView/MapViewTestFixture.h"

#include "AppKit/TlAttributedString.h"
#include "CString.h"
#include "../BusinessData/AttributeBoxTestBuilder.h"
#include "CktApplication.h"
#include "CktAttribute.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessTypeRegistry.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktCollapsedProperty.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktRGBAColor.h"
#include "CktRow.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "EktAttributeDataValueFormat.h"
#include "EktImageType.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktUserProperty.h"
#include "CktXmlByteArray.h"
#include "CktExportFileChooser.h"
#include "CktMapViewController.h"
#include "CMemFile.h"
#include "CktMapViewGroupProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktZoomFactorProperty.h"
#include "OktMapExporter.h"
#include "PixelDifference.h"
#include "ApplicationTestSupport.h"
#include "TestFixtures.h"
#include "TestImages.h"

#include <ImageIO/CGImageSource.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace ExportTests {

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes as they are, which the comparisons of line ends and pictures
    // need. A missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    // An existing file is emptied first, and the temporary stream is closed at the end of the
    // statement, so the bytes are on disk when the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, temporaries included.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to be compared with a fixed
    // list. The order is by byte, capitals first: "TXT.rtf" comes before "foo.png".
    std::sort(names.begin(), names.end());
    return names;
}

// Notes of one paragraph for the topic.
void SetNotes(CktTopic* topic, const std::string& paragraph)
{
    // The paragraph is put in without escaping, so it may carry markup, and may even close its <p>
    // and open another, as the test with the bullet list does.
    const std::string xhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>" + paragraph + "</p></body></html>";
    CMemFile file;
    file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
    // Writing leaves the position at the end; without going back the reader would find nothing.
    file.SeekToBegin();
    topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
}

// The standard output of a command, empty when it fails.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, count);
        // A non-zero exit status throws away what was read, so a caller can take an empty string
        // for failure. A caller that wants the output regardless ends its command with "; true".
        if (pclose(pipe) != 0)
            output.clear();
    }
    return output;
}

// The save panel's stand-in: answers a path and type, or cancels; keeps the reported errors.
class CktTestExportFileChooser : public CktExportFileChooser {
public:
    bool ChooseExportFile(const std::vector<SktExportFormat>& formats, CString& path, CString& type) override
    {
        // Kept before the path is looked at, so the offered formats are known even when the choice
        // is cancelled.
        m_offered = formats;
        // An empty path plays the user who cancels; path and type are then left untouched.
        if (m_path.empty())
            return false;
        path = CString(m_path.c_str());
        type = CString(m_type.c_str());
        return true;
    }
    void ReportExportError(const CString& message) override { m_errors.push_back(message.GetUTF8()); }

    std::string m_path;
    std::string m_type;
    std::vector<SktExportFormat> m_offered;
    std::vector<std::string> m_errors;
};

// Builds a map that holds the cases the formats have to deal with: a partly bold topic, a topic of
// two lines, letters beyond ASCII and a topic hidden below a collapsed one. Each export goes into
// a folder of its own, so a test can list it to see that nothing else was left behind.
class OktMapExporterTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        // The program's own measurer, so that the pictures show the texts.
        m_controller->SetTextMeasurer(nullptr);
        // The base fixture's own pointer is cleared along with the controller's, so that it does
        // not go on naming a measurer that is no longer in use.
        m_measurer = nullptr;
        SetText(m_central, u"Plan");
        SetText(m_main, u"Build the shed");
        // The range covers the five letters of "Build". The space after it and "the shed" stay
        // regular, which the RTF tests look for.
        m_main->GetTextProperty()->SetFontBold(0, 5, true);
        m_sub = m_main->AddSubTopic(nullptr);
        SetText(m_sub, u"Wood\nand nails");
        CktTopic* second = m_central->AddSubTopic(nullptr);
        SetText(second, u"Caf\u00E9 \u2603");
        m_hidden = second->AddSubTopic(nullptr);
        SetText(m_hidden, u"Hidden below a collapsed topic");
        // Collapsing this topic hides its subtopic. The hidden text is missing from every expected
        // text below, so an export that went past a collapsed topic would fail.
        second->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(true);
        // Laid out after the last change to the topics, so that bounds and pictures match the
        // final map.
        m_controller->Layout();
        m_folder = MakeTestFolder("Export");
    }

    bool Export(const std::string& name, const char* type)
    {
        // Each call makes a new exporter, so no error is carried over from an earlier export. Code
        // and message are copied out because the exporter ends with the call.
        OktMapExporter exporter(m_document.get(), m_controller.get());
        const bool done = exporter.ExportToURL(CString((m_folder + "/" + name).c_str()), CString(type));
        m_error = exporter.GetError();
        m_message = exporter.GetErrorMessage().GetUTF8();
        return done;
    }

    void SetZoom(float zoom)
    {
        m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->SetZoomFactor(zoom);
    }

    static std::string GoldenPath(const char* name) { return TestFixturesDir() + "/Images/" + name; }

    CktTopic* m_sub = nullptr;
    CktTopic* m_hidden = nullptr;
    std::string m_folder;
    EktExportError m_error = EktExportError::None;
    std::string m_message;
};

TEST_F(OktMapExporterTest, TextIsUtf8WithByteOrderMarkBlankLinesAndCrLf)
{
    ASSERT_TRUE(Export("Map.txt", OktMapExporter::kTextType));
    // A line break inside a topic becomes one CR LF and the gap between topics two, so "Wood" and
    // "and nails" stay one block. No line end follows the last topic.
    EXPECT_EQ(ReadAll(m_folder + "/Map.txt"),
              "\xEF\xBB\xBF" "Plan\r\n\r\nBuild the shed\r\n\r\nWood\r\nand nails\r\n\r\nCaf\xC3\xA9 \xE2\x98\x83");
    // The target is the only entry, so no temporary file is left beside it.
    EXPECT_EQ(Entries(m_folder), std::vector<std::string>{"Map.txt"});
}

TEST_F(OktMapExporterTest, NotesFollowTheirTopicAfterABlankLine)
{
    // The stored notes say less than the source below returns. "at the shop" in the file shows
    // that the source is used in place of the stored notes.
    SetNotes(m_main, "Buy nails");
    OktMapExporter exporter(m_document.get(), m_controller.get());
    // The notes view's stand-in gives the notes of the main topic as rich text.
    std::vector<CktTopic*> asked;
    exporter.SetNotesSource([&asked](CktTopic* topic) -> std::optional<TlAttributedString> {
        asked.push_back(topic);
        return TlAttributedString(u"Buy nails\nat the shop");
    });
    ASSERT_TRUE(exporter.ExportToURL(CString((m_folder + "/Notes.txt").c_str()), CString(OktMapExporter::kTextType)));
    EXPECT_EQ(ReadAll(m_folder + "/Notes.txt"), "\xEF\xBB\xBF" "Plan\r\n\r\nBuild the shed\r\n\r\nBuy nails\r\nat the shop\r\n\r\n"
                                                "Wood\r\nand nails\r\n\r\nCaf\xC3\xA9 \xE2\x98\x83");
    // Only the topic with notes is asked about, and only once.
    EXPECT_EQ(asked, std::vector<CktTopic*>{m_main});
}

// Without a stand-in the exports read the topics' own notes: their text, bold, bullets and
// pictures reach the text file, the RTF as outside readers see it and the RTFD folder.
TEST_F(OktMapExporterTest, TheTopicsOwnNotesAreInTheTextRtfAndRtfd)
{
    const std::vector<uint8_t> png = TestSupport::MakePng(3, 2, std::vector<uint32_t>(6, 0xFF0000FFu));
    CktXmlByteArray picture;
    for (uint8_t byte : png)
        picture.Add(byte);
    // The picture is stored first, since the address it gets is what the notes' img element has to
    // name.
    const std::string source = m_main->GetNotesGroupProperty()->AddNotesDataAndCreateUri(picture, CString(u"png")).GetUTF8();
    // Uses the fact that SetNotes does not escape: the text closes the first paragraph, adds a
    // list, and leaves a second paragraph open for SetNotes to close.
    SetNotes(m_main, "<b>Buy</b> nails at the shop</p><ul><li>hammer</li><li>saw</li></ul><p>Sketch <img src=\"" + source + "\"/>");
    m_controller->Layout();

    ASSERT_TRUE(Export("Notes.txt", OktMapExporter::kTextType));
    // In plain text a bullet is U+2022 and a tab, and the picture leaves only its placeholder
    // U+FFFC, the bytes EF BF BC.
    EXPECT_EQ(ReadAll(m_folder + "/Notes.txt"), "\xEF\xBB\xBF" "Plan\r\n\r\nBuild the shed\r\n\r\nBuy nails at the shop\r\n"
                                                "\xE2\x80\xA2\thammer\r\n\xE2\x80\xA2\tsaw\r\nSketch \xEF\xBF\xBC\r\n\r\n"
                                                "Wood\r\nand nails\r\n\r\nCaf\xC3\xA9 \xE2\x98\x83");

    ASSERT_TRUE(Export("Notes.rtf", OktMapExporter::kRTFType));
    TlAttributedString read;
    ASSERT_TRUE(TlAttributedString::ReadRTF(ReadAll(m_folder + "/Notes.rtf"), read));
    const size_t buy = read.GetString().find(u"Buy nails");
    ASSERT_NE(buy, std::u16string::npos);
    // Weight 700 is bold. "Buy" takes three letters and a space, so buy + 4 is the "n" of "nails",
    // where the weight has to have dropped again.
    EXPECT_GE(read.AttributesAtIndex(buy, nullptr).font->GetFaceWeight(), 700);
    EXPECT_LT(read.AttributesAtIndex(buy + 4, nullptr).font->GetFaceWeight(), 700);
    const TlTextAttributes& sketch = read.AttributesAtIndex(read.GetString().find(kTlAttachmentCharacter), nullptr);
    ASSERT_NE(sketch.attachment, nullptr);
    // The picture comes back byte for byte, so it is not encoded anew on its way through the RTF.
    EXPECT_EQ(sketch.attachment->pngData, std::string(png.begin(), png.end()));

    ASSERT_TRUE(Export("Notes.rtfd", OktMapExporter::kRTFDType));
    EXPECT_EQ(Entries(m_folder + "/Notes.rtfd"), (std::vector<std::string>{"Picture.png", "TXT.rtf"}));
    EXPECT_EQ(ReadAll(m_folder + "/Notes.rtfd/Picture.png"), std::string(png.begin(), png.end()));

    // Only the printed version tells whether unrtf is there. "; true" makes the exit status zero,
    // so that CommandOutput keeps the text whatever unrtf returns, and 2>&1 catches a version
    // printed on the error stream.
    if (CommandOutput("unrtf --version 2>&1; true").find("0.") == std::string::npos)
        GTEST_SKIP() << "unrtf is not installed";
    for (const std::string& rtf : {m_folder + "/Notes.rtf", m_folder + "/Notes.rtfd/TXT.rtf"}) {
        // unrtf writes the pictures it meets into the working folder.
        const std::string text = CommandOutput("cd '" + m_folder + "' && unrtf --text '" + rtf + "' 2>/dev/null");
        for (const char* expected : {"Build the shed", "Buy nails at the shop", "hammer", "saw", "Sketch", "Wood"})
            EXPECT_NE(text.find(expected), std::string::npos) << rtf << ": " << expected << "\n" << text;
        // Finding the words is not enough: the notes have to stand after their own topic and
        // before the next one.
        EXPECT_LT(text.find("Build the shed"), text.find("Buy nails")) << text;
        EXPECT_LT(text.find("Sketch"), text.find("Wood")) << text;
    }
}

TEST_F(OktMapExporterTest, RtfHoldsTheFormattedTextAndReadsBack)
{
    ASSERT_TRUE(Export("Map.rtf", OktMapExporter::kRTFType));
    const std::string rtf = ReadAll(m_folder + "/Map.rtf");
    // TL_WRITE_GOLDEN_DOCUMENTS=1 writes the expected RTF anew.
    const std::string expected = TestFixturesDir() + "/Export/Map.rtf";
    const char* rewrite = std::getenv("TL_WRITE_GOLDEN_DOCUMENTS");
    // The file is written before it is compared, so a run with this setting compares the export
    // with itself. Only a later run without it tests anything against the stored file.
    if (rewrite != nullptr && std::string(rewrite) == "1")
        WriteAll(expected, rtf);
    EXPECT_EQ(rtf, ReadAll(expected));
    TlAttributedString read;
    ASSERT_TRUE(TlAttributedString::ReadRTF(rtf, read));
    EXPECT_EQ(read.GetString(), u"Plan\n\nBuild the shed\n\nWood\nand nails\n\nCaf\u00E9 \u2603");
    const size_t bold = read.GetString().find(u"Build");
    ASSERT_TRUE(read.AttributesAtIndex(bold, nullptr).font.has_value());
    // "Build " is six characters, so bold + 6 is the "t" of "the", outside the bold range.
    EXPECT_TRUE(read.AttributesAtIndex(bold, nullptr).font->GetFaceWeight() >= 700);
    EXPECT_FALSE(read.AttributesAtIndex(bold + 6, nullptr).font->GetFaceWeight() >= 700);
}

TEST_F(OktMapExporterTest, RtfdIsAFolderWithTheRtfAndReplacesAnOldOne)
{
    const std::string target = m_folder + "/Map.rtfd";
    // The old folder has a subfolder and a text of its own, so the test can tell a folder that is
    // replaced from one that is written into.
    std::filesystem::create_directories(target + "/old");
    WriteAll(target + "/old/picture.png", "old");
    WriteAll(target + "/TXT.rtf", "old");
    ASSERT_TRUE(Export("Map.rtfd", OktMapExporter::kRTFDType));
    ASSERT_TRUE(Export("Map.rtf", OktMapExporter::kRTFType));
    EXPECT_EQ(Entries(target), std::vector<std::string>{"TXT.rtf"});
    // The text inside the folder is the same, byte for byte, as the plain RTF export of this map,
    // which has no pictures.
    EXPECT_EQ(ReadAll(target + "/TXT.rtf"), ReadAll(m_folder + "/Map.rtf"));
    EXPECT_EQ(Entries(m_folder), (std::vector<std::string>{"Map.rtf", "Map.rtfd"}));
}

// Pictures in notes: held in the RTF as PNG, beside the RTF of an RTFD folder as files.
TEST_F(OktMapExporterTest, PicturesOfNotesAreInTheRtfAndFilesOfTheRtfd)
{
    // The source is asked only about topics that have notes, so this text serves to get the main
    // topic asked. What is exported comes from the source.
    SetNotes(m_main, "Sketch");
    const std::vector<uint8_t> png = TestSupport::MakePng(3, 2, std::vector<uint32_t>(6, 0xFF0000FFu));
    const std::string bytes(png.begin(), png.end());
    OktMapExporter exporter(m_document.get(), m_controller.get());
    exporter.SetNotesSource([&bytes](CktTopic*) -> std::optional<TlAttributedString> {
        TlAttributedString notes(u"Sketch ");
        // The same picture twice in a row: each has to keep a placeholder of its own in the text
        // and get a file of its own in the folder.
        for (int i = 0; i < 2; ++i) {
            const TlAttributedString picture = TlAttributedString::WithImage(bytes, 3, 2);
            notes.Append(picture.GetString(), picture.AttributesAtIndex(0, nullptr));
        }
        return notes;
    });
    ASSERT_TRUE(exporter.ExportToURL(CString((m_folder + "/Notes.rtf").c_str()), CString(OktMapExporter::kRTFType)));
    TlAttributedString read;
    ASSERT_TRUE(TlAttributedString::ReadRTF(ReadAll(m_folder + "/Notes.rtf"), read));
    EXPECT_EQ(read.GetString(), u"Plan\n\nBuild the shed\n\nSketch \uFFFC\uFFFC\n\nWood\nand nails\n\nCaf\u00E9 \u2603");
    const size_t first = read.GetString().find(kTlAttachmentCharacter);
    // The two placeholders are neighbours, so two attachments have to be told apart even with no
    // text between them.
    for (size_t index : {first, first + 1}) {
        const TlTextAttributes& attributes = read.AttributesAtIndex(index, nullptr);
        ASSERT_NE(attributes.attachment, nullptr);
        EXPECT_EQ(attributes.attachment->pngData, bytes);
    }

    const std::string target = m_folder + "/Notes.rtfd";
    ASSERT_TRUE(exporter.ExportToURL(CString(target.c_str()), CString(OktMapExporter::kRTFDType)));
    // The second picture gets "_2" before its extension, so that it does not overwrite the first.
    // Capitals sort first, hence TXT.rtf at the front.
    EXPECT_EQ(Entries(target), (std::vector<std::string>{"TXT.rtf", "foo.png", "foo_2.png"}));
    EXPECT_EQ(ReadAll(target + "/foo.png"), bytes);
    EXPECT_EQ(ReadAll(target + "/foo_2.png"), bytes);
    const std::string rtf = ReadAll(target + "/TXT.rtf");
    // RTF measures in twentieths of a point, so the picture of 3 by 2 is written as 60 by 40.
    for (const char* name : {"foo.png", "foo_2.png"})
        EXPECT_NE(rtf.find(std::string("{{\\NeXTGraphic ") + name + " \\width60 \\height40\n}\\'ac}"), std::string::npos) << rtf;
    // In the folder form the pictures are only named in the text; none may be embedded as well.
    EXPECT_EQ(rtf.find("pngblip"), std::string::npos);
}

TEST_F(OktMapExporterTest, BitmapHasTheMapSizeAtTheZoomAndShowsTheMap)
{
    // The map and its margin, as in the PDF.
    CktFloatRect bounds;
    m_controller->GetMapBounds(bounds);
    // The map is measured in millimetres. The margin of 6.35 on each side adds 12.7 to width and
    // height, which is a quarter inch, or 18 pixels at zoom 1, on each side.
    bounds.Inflate(6.35f, 6.35f);
    ASSERT_TRUE(Export("Map.png", kUTTypePNG));
    const TestSupport::TestBitmap picture = TestSupport::ReadPng(m_folder + "/Map.png");
    // 72 pixels per inch over 25.4 mm per inch, cut and not rounded, as BitmapSizeTruncates shows
    // with numbers.
    EXPECT_EQ(picture.width, static_cast<int>(72.0 / 25.4 * bounds.width));
    EXPECT_EQ(picture.height, static_cast<int>(72.0 / 25.4 * bounds.height));
    // The lines on the map's edges are whole: nothing is drawn up to the picture's edges, and
    // the margin is white, not transparent.
    int inked = 0;
    int inkedEdge = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* pixel = picture.At(x, y);
            // White also needs full alpha, so a transparent pixel counts as ink and a margin left
            // unpainted fails the edge check.
            const bool white = pixel[0] > 240 && pixel[1] > 240 && pixel[2] > 240 && pixel[3] == 255;
            // The frame that has to stay clean is three pixels wide on every side.
            const bool edge = x < 3 || y < 3 || x >= picture.width - 3 || y >= picture.height - 3;
            inked += white ? 0 : 1;
            inkedEdge += white || !edge ? 0 : 1;
        }
    }
    EXPECT_EQ(inkedEdge, 0);
    // At least a fiftieth of the pixels have to be drawn on, since an empty white picture would
    // pass the edge check.
    EXPECT_GT(inked, picture.width * picture.height / 50);
    EXPECT_EQ(TestSupport::CompareWithGolden(picture, GoldenPath("ExportedMap.png"), 8, picture.width * picture.height / 500), "");

    SetZoom(2.0f);
    ASSERT_TRUE(Export("Map2.png", kUTTypePNG));
    const TestSupport::TestBitmap twice = TestSupport::ReadPng(m_folder + "/Map2.png");
    // Each size is cut on its own, so twice the small one can be a pixel short: 50 mm gives 141 at
    // zoom 1 but 283, not 282, at zoom 2.
    EXPECT_NEAR(twice.width, 2 * picture.width, 1);
    EXPECT_NEAR(twice.height, 2 * picture.height, 1);

    ASSERT_TRUE(Export("Map.jpg", kUTTypeJPEG));
    // A JPEG file starts with the bytes FF D8 FF.
    EXPECT_EQ(ReadAll(m_folder + "/Map.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(OktMapExporterTest, BitmapSizeTruncates)
{
    int64_t width = 0;
    int64_t height = 0;
    // 100 mm is 283.46 pixels and 50 mm is 141.73, and both are cut down. At zoom 2 they are
    // 566.93 and 283.46: the zoom is applied before the cut, otherwise the second height would be
    // 282.
    OktMapExporter::GetBitmapPixelSize(100.0f, 50.0f, 1.0f, width, height);
    EXPECT_EQ(width, 283);
    EXPECT_EQ(height, 141);
    OktMapExporter::GetBitmapPixelSize(100.0f, 50.0f, 2.0f, width, height);
    EXPECT_EQ(width, 566);
    EXPECT_EQ(height, 283);
}

TEST_F(OktMapExporterTest, PdfIsOnePageOfTheMapAndItsMargin)
{
    CktFloatRect bounds;
    m_controller->GetMapBounds(bounds);
    ASSERT_TRUE(Export("Map.pdf", kUTTypePDF));
    const std::string path = m_folder + "/Map.pdf";
    EXPECT_EQ(ReadAll(path).substr(0, 5), "%PDF-");
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    ASSERT_NE(info, "") << "pdfinfo does not read the export";
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos);
    int count = 0;
    // Reads from the found label on. The space in the pattern matches the run of blanks that
    // pdfinfo uses to line up its values.
    ASSERT_EQ(std::sscanf(info.c_str() + pages, "Pages: %d", &count), 1);
    EXPECT_EQ(count, 1);
    const size_t size = info.find("Page size:");
    ASSERT_NE(size, std::string::npos);
    double width = 0;
    double height = 0;
    ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2);
    // 12.7 is the margin of 6.35 on both sides. A PDF page is measured in points, 72 to the inch,
    // and needs no whole numbers, so a point of difference is allowed instead of the bitmap's
    // exact size.
    EXPECT_NEAR(width, (bounds.width + 12.7) * 72.0 / 25.4, 1.0);
    EXPECT_NEAR(height, (bounds.height + 12.7) * 72.0 / 25.4, 1.0);

    // At 72 dots per inch one pixel is one point, so the raster has the page's size. With
    // -singlefile the tool adds just ".png" to the given name, without a page number.
    ASSERT_EQ(std::system(("pdftoppm -png -r 72 -singlefile '" + path + "' '" + m_folder + "/Raster'").c_str()), 0);
    const TestSupport::TestBitmap raster = TestSupport::ReadPng(m_folder + "/Raster.png");
    ASSERT_GT(raster.width, 0) << "pdftoppm does not rasterise the export";
    // This picture was drawn by pdftoppm from the PDF, and its limits are wider than those for the
    // program's own bitmap: 16 instead of 8, and a 200th of the pixels instead of a 500th.
    EXPECT_EQ(TestSupport::CompareWithGolden(raster, GoldenPath("ExportedMapPdf.png"), 16, raster.width * raster.height / 200), "");
}

TEST_F(OktMapExporterTest, OutsideToolsReadEveryFormat)
{
    ASSERT_NE(CommandOutput("file --version"), "") << "the file command is missing";
    CktFloatRect bounds;
    m_controller->GetMapBounds(bounds);
    bounds.Inflate(6.35f, 6.35f);
    // The same size and cut as in the bitmap test, as text, because the file command prints the
    // dimensions of the pictures.
    const std::string w = std::to_string(static_cast<int>(72.0 / 25.4 * bounds.width));
    const std::string h = std::to_string(static_cast<int>(72.0 / 25.4 * bounds.height));
    struct Case {
        const char* name;
        const char* type;
        std::vector<std::string> fileSays;
    };
    // All phrases of a case have to occur in what the file command says. They are looked for one
    // by one, so the order in which it prints them does not matter.
    const Case cases[] = {
        {"Map.txt", OktMapExporter::kTextType, {"UTF-8", "(with BOM) text", "with CRLF line terminators"}},
        {"Map.rtf", OktMapExporter::kRTFType, {"Rich Text Format data"}},
        {"Map.rtfd", OktMapExporter::kRTFDType, {"Rich Text Format data"}},
        {"Map.pdf", kUTTypePDF, {"PDF document"}},
        {"Map.png", kUTTypePNG, {"PNG image data, " + w + " x " + h}},
        {"Map.jpg", kUTTypeJPEG, {"JPEG image data", ", " + w + "x" + h + ","}},
        {"Map.tiff", kUTTypeTIFF, {"TIFF image data", "height=" + h, "width=" + w}},
        {"Map.bmp", kUTTypeBMP, {"PC bitmap", w + " x " + h}},
    };
    for (const Case& c : cases) {
        // Names the format in any failure below, as one loop serves them all.
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Export(c.name, c.type));
        // A folder document: its text is the RTF inside.
        const std::string path = m_folder + "/" + c.name + (c.type == OktMapExporter::kRTFDType ? "/TXT.rtf" : "");
        const std::string said = CommandOutput("file -b '" + path + "'");
        for (const std::string& part : c.fileSays)
            EXPECT_NE(said.find(part), std::string::npos) << said;
    }

    // A second RTF reader, where installed: the same text, "Build" bold and the letters whole.
    if (CommandOutput("unrtf --version 2>&1; true").find("0.") == std::string::npos)
        GTEST_SKIP() << "unrtf is not installed";
    const std::string html = CommandOutput("unrtf --html '" + m_folder + "/Map.rtf' 2>/dev/null");
    std::string text;
    bool inTag = false;
    // Takes the text out of the page: characters between "<" and ">" are dropped, and so are the
    // line ends of the HTML source, which mean nothing there. If there is no body the loop does
    // not run and the comparison fails on an empty text.
    for (size_t i = html.find("<body>"); i != std::string::npos && i < html.size(); ++i) {
        if (html[i] == '<')
            inTag = true;
        else if (html[i] == '>')
            inTag = false;
        else if (!inTag && html[i] != '\n')
            text += html[i];
        // Looked at on the "<" of the tag, so each <br> adds exactly one line end.
        if (html.compare(i, 4, "<br>") == 0)
            text += '\n';
    }
    // Character references are not decoded, so the last two letters appear as unrtf writes them:
    // 9731 is U+2603.
    EXPECT_EQ(text, "Plan\n\nBuild the shed\n\nWood\nand nails\n\nCaf&eacute; &#9731;");
    // "Build " stands inside a bold span that ends before "the shed".
    const size_t build = html.find("Build");
    ASSERT_NE(build, std::string::npos) << html;
    const size_t opened = html.rfind("<b>", build);
    ASSERT_NE(opened, std::string::npos) << html;
    // Bold is open at "Build" if no closing tag comes before it, or if the last one comes before
    // the last opening tag.
    const size_t closed = html.rfind("</b>", build);
    EXPECT_TRUE(closed == std::string::npos || closed < opened) << html;
    EXPECT_LT(html.find("</b>", build), html.find("the shed"));
}

// An export is written to be shared: a new file is made as the umask says (not for its owner
// alone), and one written over keeps its mode.
TEST_F(OktMapExporterTest, ExportsAreMadeAsTheUmaskSaysAndKeepTheModeTheyReplace)
{
    // The umask belongs to the whole process. It is put back before anything is asserted, because
    // a failed ASSERT leaves the test at once and would keep it changed for the tests that follow.
    const mode_t saved = umask(027);
    const bool made = Export("Shared.pdf", kUTTypePDF);
    umask(saved);
    ASSERT_TRUE(made);
    const std::string path = m_folder + "/Shared.pdf";
    struct stat written;
    ASSERT_EQ(stat(path.c_str(), &written), 0);
    // A new file starts from 0666, and taking away 027 leaves 0640. The mask 07777 cuts off the
    // bits for the type of file.
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    // 0604 gives others more than the group, which a umask in normal use would not produce, so
    // finding it again means that it was carried over from the old file.
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    ASSERT_TRUE(Export("Shared.pdf", kUTTypePDF));
    ASSERT_EQ(stat(path.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0604u);

    // An RTFD folder, made under a private temporary name, too.
    const mode_t before = umask(027);
    const bool folder = Export("Shared.rtfd", OktMapExporter::kRTFDType);
    umask(before);
    ASSERT_TRUE(folder);
    ASSERT_EQ(stat((m_folder + "/Shared.rtfd").c_str(), &written), 0);
    // A folder starts from 0777, so the same umask leaves 0750. The folder needs the execute bits
    // to be entered.
    EXPECT_EQ(written.st_mode & 07777, 0750u);
}

// Letters beyond ASCII reach RTF readers that skip the fallback of a Unicode character by words
// (unrtf), and the PDF says the map's title and its author to PDF readers (poppler).
TEST_F(OktMapExporterTest, OutsideReadersKeepEveryLetterAndTheDocumentInformation)
{
    // The texts mix letters of Latin-1, a currency sign and two ideographs with plain letters
    // right behind them. A reader that skips too much after a Unicode character would swallow
    // those.
    SetText(m_central, u"Z\u00FCrich f\u00FCr \u20ACuro");
    SetText(m_main, u"Na\u00EFve \u65E5\u672C end");
    m_document->GetDocumentGroupProperty()->GetAuthorProperty()->m_userName.SetValue(CString(u"Ad\u00E9le Lovelace"));
    m_controller->Layout();
    ASSERT_TRUE(Export("Letters.rtf", OktMapExporter::kRTFType));
    if (CommandOutput("unrtf --version 2>&1; true").find("0.") == std::string::npos)
        GTEST_SKIP() << "unrtf is not installed";
    const std::string html = CommandOutput("unrtf --html '" + m_folder + "/Letters.rtf' 2>/dev/null");
    // The ideographs come out as decimal references: U+65E5 is 26085 and U+672C is 26412.
    for (const char* expected : {"Z&uuml;rich f&uuml;r &euro;uro", "Na&iuml;ve &#26085;&#26412; end"})
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;

    ASSERT_TRUE(Export("Letters.pdf", kUTTypePDF));
    const std::string info = CommandOutput("pdfinfo -enc UTF-8 '" + m_folder + "/Letters.pdf'");
    ASSERT_NE(info, "") << "pdfinfo does not read the export";
    // A field's value: what follows its name and the spaces after it, up to the line's end.
    const std::string lines = "\n" + info;
    const auto field = [&lines](const std::string& name) {
        const size_t at = lines.find("\n" + name + ":");
        if (at == std::string::npos)
            return std::string();
        // Skips the line end, the name and the colon, for "Title" 1 + 5 + 1 = 7 characters, and
        // then the blanks. Searching with the line end in front keeps a name inside another line's
        // value from matching.
        const size_t start = lines.find_first_not_of(' ', at + name.size() + 2);
        return lines.substr(start, lines.find('\n', start) - start);
    };
    // The title of the PDF is the text of the central topic, and the author comes from the
    // document's properties.
    EXPECT_EQ(field("Title"), "Z\xC3\xBCrich f\xC3\xBCr \xE2\x82\xACuro") << info;
    EXPECT_EQ(field("Author"), "Ad\xC3\xA9le Lovelace") << info;
    const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + m_folder + "/Letters.pdf' -");
    EXPECT_NE(text.find("Z\xC3\xBCrich"), std::string::npos) << text;
}

TEST_F(OktMapExporterTest, FailuresLeaveNoFileAndTheOldOneWhole)
{
    // An old file the failed exports must not touch.
    WriteAll(m_folder + "/Map.png", "old picture");

    // A type the image writer does not know.
    EXPECT_FALSE(Export("Map.gif", kUTTypeGIF));
    EXPECT_EQ(m_error, EktExportError::UnsupportedType);

    // A folder that cannot take the file: it is a file; and a folder that does not exist.
    WriteAll(m_folder + "/NotAFolder", "x");
    // Each way of writing is tried, since a folder, a text and a picture reach the disk
    // differently. The message has to name the path, so that the user can see which file failed.
    for (const char* type : {OktMapExporter::kTextType, OktMapExporter::kRTFType, OktMapExporter::kRTFDType, kUTTypePNG, kUTTypePDF}) {
        EXPECT_FALSE(Export("NotAFolder/Map", type)) << type;
        EXPECT_EQ(m_error, EktExportError::WriteFailed) << type;
        EXPECT_NE(m_message.find("NotAFolder/Map"), std::string::npos) << m_message;
        EXPECT_FALSE(Export("Missing/Map", type)) << type;
        EXPECT_EQ(m_error, EktExportError::WriteFailed) << type;
    }
    // Too large a bitmap: more pixels than allowed (a picture 3 m square in a topic, each side
    // within the canvas limit), then a side beyond the canvas limit (a picture 6 m wide).
    AddImage(m_main, 3000.0f, 3000.0f);
    // The size is taken from the laid out map, so without this step the export would still see the
    // small one.
    m_controller->Layout();
    EXPECT_FALSE(Export("Map.png", kUTTypePNG));
    EXPECT_EQ(m_error, EktExportError::ImageTooLarge);
    EXPECT_NE(m_message.find("too large"), std::string::npos) << m_message;
    AddImage(m_sub, 6000.0f, 10.0f);
    m_controller->Layout();
    EXPECT_FALSE(Export("Map.png", kUTTypePNG));
    EXPECT_EQ(m_error, EktExportError::ImageTooLarge);

    // Compared inside EXPECT_TRUE, so a failure does not print a whole picture file into the log.
    EXPECT_TRUE(ReadAll(m_folder + "/Map.png") == "old picture");
    // Neither a partial file nor a temporary one may remain after all the failures above.
    EXPECT_EQ(Entries(m_folder), (std::vector<std::string>{"Map.png", "NotAFolder"}));
}

TEST_F(OktMapExporterTest, TheExportCommandAsksForFileAndFormatAndReportsFailures)
{
    CktTestExportFileChooser chooser;
    OktMapExporter exporter(m_document.get(), m_controller.get());
    // The chooser has no path yet and so cancels: the export answers false, but reports no error,
    // as nothing went wrong.
    EXPECT_FALSE(exporter.Export(&chooser));
    ASSERT_FALSE(chooser.m_offered.empty());
    EXPECT_EQ(chooser.m_offered.front().type.GetUTF8(), OktMapExporter::kTextType);
    EXPECT_TRUE(chooser.m_errors.empty());

    chooser.m_path = m_folder + "/Chosen.txt";
    chooser.m_type = OktMapExporter::kTextType;
    EXPECT_TRUE(exporter.Export(&chooser));
    // Seven bytes are the three of the byte order mark and the four letters of "Plan".
    EXPECT_EQ(ReadAll(chooser.m_path).substr(0, 7), "\xEF\xBB\xBF" "Plan");

    chooser.m_path = m_folder + "/Missing/Chosen.txt";
    EXPECT_FALSE(exporter.Export(&chooser));
    // Just one message after three exports: the cancelled one and the successful one reported
    // nothing.
    ASSERT_EQ(chooser.m_errors.size(), 1u);
    EXPECT_NE(chooser.m_errors[0].find("Missing/Chosen.txt"), std::string::npos);
}

// Pixels of a picture within a few steps of a colour (0xRRGGBB).
int PixelsOfColour(const TestSupport::TestBitmap& picture, uint32_t rgb)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            // Each channel may be off by up to 12, which leaves room for the rounding of colours
            // on the way through a PDF. Alpha is not looked at. The channels are made int so that
            // the difference can be negative before abs.
            count += std::abs(p[0] - int(rgb >> 16 & 0xFF)) <= 12 && std::abs(p[1] - int(rgb >> 8 & 0xFF)) <= 12 &&
                             std::abs(p[2] - int(rgb & 0xFF)) <= 12
                         ? 1
                         : 0;
        }
    return count;
}

// A map whose topics carry an attribute box, a table and a chart preview shows all three in the
// bitmap and in the PDF: the colour cell and the chart picture as pixels, names, values and cells
// as text.
TEST_F(OktMapExporterTest, AttributeBoxesTablesAndChartPreviewsShowInBitmapsAndPdf)
{
    ASSERT_TRUE(CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication));
    m_host.m_decodePictures = true;
    // The two colours are (32, 128, 224) and (230, 51, 128), further apart in every channel than
    // the 12 that PixelsOfColour allows, so no pixel can count for both.
    constexpr uint32_t boxColour = 0x2080E0;
    constexpr uint32_t chartColour = 0xE63380;

    CktTopic* boxTopic = m_central->AddSubTopic(nullptr);
    SetText(boxTopic, u"Order");
    CktAttributeGroup* root = MakeAttributeBox(boxTopic);
    AddAttribute(root, "Owner")->GetAttributeValue()->SetText(CString("Lovelace"));
    // The attribute's colour has alpha in the top byte, which the constant leaves at zero; the
    // added bits make it opaque.
    AddAttribute(root, "Shade", kAttributeDataValueFormatColor)->GetAttributeValue()->SetColor(0xFF000000 | boxColour);

    // Makes a topic with a table of two by two in which only the first cell is filled. The cell
    // belongs to its column by the shared id "urn:c:0". The topic is returned so that the second
    // table can be turned into a chart.
    const auto addTable = [&](const char16_t* title, const char* cellText) {
        CktTopic* topic = m_central->AddSubTopic(nullptr);
        SetText(topic, title);
        CktBusinessDataProperty* data = topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty();
        data->m_uri.SetValue(CString(CktBusinessTypeRegistry::kTableTypeUri));
        data->m_businessDataType.SetValue(kBusinessDataTypeTable);
        CktTableBusinessDataProperty* table = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
        table->m_numberOfColumns.SetValue(2);
        table->m_numberOfRows.SetValue(2);
        table->AddColumn(CString(u"urn:c:0"), 0);
        CktCellValue* value = table->AddRow(CString(u"urn:r:0"), 0)->AddCell(CString(u"urn:c:0"))->GetCellValue();
        value->SetText(CString(cellText));
        value->SetType(kTableDataValueTypeText);
        return topic;
    };
    addTable(u"Figures", "Quarterly");
    CktTopic* chartTopic = addTable(u"Chart", "Hidden");
    // From here on this topic shows its chart in place of the table, so its cell text "Hidden"
    // must not reach the export.
    chartTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty()->m_isTableChartView.SetValue(true);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(40, 30, 0, 0, 40, 30, CktFloatRect(0, 0, 40, 30), CktGraphicsContext::kExport));
    ASSERT_NE(nullptr, canvas);
    canvas->BeginDrawing();
    // Splits the constant into channels from 0 to 1: 0xE6 is 230 / 255, about 0.9. The whole
    // picture has this one colour, so its pixels can be counted later.
    canvas->FillBackground(CktRGBAColor((chartColour >> 16) / 255.0f, (chartColour >> 8 & 0xFF) / 255.0f,
                                        (chartColour & 0xFF) / 255.0f, 1.0f));
    canvas->EndDrawing();
    // Made after EndDrawing, so that the background is complete. The image stays owned by this
    // pointer until the end of the test, past both exports.
    std::unique_ptr<CktGraphicsImage> chart(canvas->CreateImage());
    ASSERT_NE(nullptr, chart);
    chartTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty()->GetChartBusinessDataGroupProperty()
        ->GetChartPreviewImageProperty()
        ->SetImageObject(kImageTypePngImage, chart.get(), CString());
    m_controller->Layout();

    ASSERT_TRUE(Export("Business.png", kUTTypePNG));
    const TestSupport::TestBitmap bitmap = TestSupport::ReadPng(m_folder + "/Business.png");
    // The limit of 300 asks for an area of the colour; a few stray pixels at the edge of a line or
    // a letter would not reach it.
    EXPECT_GT(PixelsOfColour(bitmap, boxColour), 300);
    EXPECT_GT(PixelsOfColour(bitmap, chartColour), 300);

    ASSERT_TRUE(Export("Business.pdf", kUTTypePDF));
    const std::string pdf = m_folder + "/Business.pdf";
    const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' -");
    ASSERT_NE(text, "") << "pdftotext does not read the export";
    // Names and values have to be in the PDF as text that can be extracted, not only as drawn
    // shapes. "Shade" stands for its name alone, as its value is a colour.
    for (const char* shown : {"Owner", "Lovelace", "Shade", "Quarterly"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    // The chart picture stands in place of its table.
    EXPECT_EQ(text.find("Hidden"), std::string::npos) << text;
    ASSERT_EQ(std::system(("pdftoppm -png -r 72 -singlefile '" + pdf + "' '" + m_folder + "/BusinessRaster'").c_str()), 0);
    const TestSupport::TestBitmap raster = TestSupport::ReadPng(m_folder + "/BusinessRaster.png");
    // The same limits as for the bitmap, now on the PDF drawn by pdftoppm, so the colour cell and
    // the chart picture are known to be on the page too.
    EXPECT_GT(PixelsOfColour(raster, boxColour), 300);
    EXPECT_GT(PixelsOfColour(raster, chartColour), 300);
}

}  // namespace ExportTests
}  // namespace ThoughtLoomTest
