// The plain-text and XHTML data properties: their content, its change protocol, copying
// between properties, and their content carried through documents.
#include "CMemFile.h"
#include "CktCustomProperty.h"
#include "CktDataModelPlainTextDataProperty.h"
#include "CktDataModelXhtmlDataProperty.h"
#include "CktMap.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlStringSimpleElement.h"
#include "DataModelTestSupport.h"
#include "FileFormatTestSupport.h"

#include <algorithm>
#include <string>

namespace TlDataModelTest {
namespace {

// Rewinds before reading, so the result is the whole content wherever the position stood, and
// leaves the position at the end.
std::string TextFileText(CFile* file)
{
    std::string text;
    file->SeekToBegin();
    char chunk[256];
    // A read of zero bytes ends the loop. Appending by count keeps a short last chunk exact: 600
    // bytes arrive as 256, 256 and 88.
    for (unsigned read; (read = file->Read(chunk, sizeof(chunk))) != 0;)
        text.append(chunk, read);
    return text;
}

void TextFileFill(CMemFile& file, const std::string& text)
{
    // Without the cut, a shorter text would keep the tail of the longer one before it, as when the
    // unclosed fragment replaces ValidXhtml in the same file.
    file.SetLength(0);
    file.SeekToBegin();
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    // Writing leaves the position behind the last byte, where a reader that starts at the current
    // position would find nothing.
    file.SeekToBegin();
}

// Both properties hang under the document map, so their changes reach the host's log. SetUp clears
// that log last, so the counts in a test start from zero.
class TextDataPropertyTest : public DataModelTest {
protected:
    void SetUp() override
    {
        DataModelTest::SetUp();
        FileFormatDomain();
        FreeFileFormatNodeMemory();
        m_pMap = MakeDocumentMap();
        m_pText = MakeChild<CktDataModelPlainTextDataProperty>(m_pMap, u"Text");
        m_pXhtml = MakeChild<CktDataModelXhtmlDataProperty>(m_pMap, u"Xhtml");
        m_pHost->Clear();
    }
    void TearDown() override
    {
        DataModelTest::TearDown();
        FreeFileFormatNodeMemory();
    }

    // Compares whole log entries, so an opening entry, which merely ends in the same words, is not
    // counted.
    size_t Changes(const char* label)
    {
        const std::vector<std::string>& log = m_pHost->GetLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), std::string("ValuePropertyModified(") + label + ")"));
    }
    // Counterpart of Changes for the opening half of a change; equal counts show that an opened
    // change was also closed.
    size_t Openings(const char* label)
    {
        const std::vector<std::string>& log = m_pHost->GetLog();
        return static_cast<size_t>(
            std::count(log.begin(), log.end(), std::string("BeforeValuePropertyModified(") + label + ")"));
    }

    CktTestMap* m_pMap = nullptr;
    CktDataModelPlainTextDataProperty* m_pText = nullptr;
    CktDataModelXhtmlDataProperty* m_pXhtml = nullptr;
};

// Tests compare written bytes with this text, so its escaping and its lack of line ends matter,
// not just its meaning.
const char* const ValidXhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Ship &amp; sail</p></body></html>";

TEST_F(TextDataPropertyTest, ANewPlainTextPropertyHasItsElementWithANullText)
{
    ASSERT_NE(m_pText->GetPlainTextInternal(), nullptr);
    EXPECT_TRUE(m_pText->IsPlainTextNull());
    EXPECT_TRUE(m_pText->GetPlainText().IsEmpty());

    m_pText->SetPlainText(CString(u"Hello"));
    EXPECT_EQ(Changes("Text"), 1u);
    EXPECT_FALSE(m_pText->IsPlainTextNull());
    EXPECT_EQ(Utf8Of(m_pText->GetPlainText()), "Hello");
    // An empty text is a text, not a null one.
    m_pText->SetPlainText(CString());
    EXPECT_FALSE(m_pText->IsPlainTextNull());
    m_pText->SetPlainTextNull();
    // One change each for "Hello", the empty text and the null text.
    EXPECT_EQ(Changes("Text"), 3u);
    EXPECT_TRUE(m_pText->IsPlainTextNull());
    // Null is a state of the text element, not its absence, so the element outlives
    // SetPlainTextNull.
    EXPECT_NE(m_pText->GetPlainTextInternal(), nullptr);
}

TEST_F(TextDataPropertyTest, SetFromSetsAnEqualTextAgainAndClearsOnlyANonNullText)
{
    auto* other = Make<CktDataModelPlainTextDataProperty>(u"Other");
    other->SetPlainText(CString(u"Same"));
    m_pText->SetPlainText(CString(u"Same"));
    m_pHost->Clear();

    m_pText->SetFrom(other);
    // The text was "Same" already, yet copying a non-null text still runs a full change.
    EXPECT_EQ(Changes("Text"), 1u);
    EXPECT_EQ(Utf8Of(m_pText->GetPlainText()), "Same");

    other->SetPlainTextNull();
    m_pHost->Clear();
    m_pText->SetFrom(other);
    EXPECT_EQ(Changes("Text"), 1u);
    EXPECT_TRUE(m_pText->IsPlainTextNull());
    m_pText->SetFrom(other);
    // The count stays at 1 because both sides are null by now, and null onto null opens no change.
    EXPECT_EQ(Changes("Text"), 1u);
}

TEST_F(TextDataPropertyTest, AnXhtmlPropertyIsEmptyUntilItGetsAFragmentAndAfterEmpty)
{
    EXPECT_TRUE(m_pXhtml->IsEmpty());
    // A new property reports a fragment although it is empty, so only IsEmpty tells whether there
    // is content.
    EXPECT_TRUE(m_pXhtml->HasFragment());
    EXPECT_EQ(Utf8Of(CString(m_pXhtml->GetFragmentEncoding())), "UTF-8");

    CMemFile file;
    TextFileFill(file, ValidXhtml);
    m_pXhtml->ReadXhtmlFromFile(&file);
    EXPECT_EQ(Changes("Xhtml"), 1u);
    EXPECT_FALSE(m_pXhtml->IsEmpty());
    CMemFile out;
    m_pXhtml->WriteXhtmlToFile(&out);
    EXPECT_EQ(TextFileText(&out), ValidXhtml);

    m_pXhtml->Empty();
    EXPECT_EQ(Changes("Xhtml"), 2u);
    EXPECT_TRUE(m_pXhtml->IsEmpty());
    // A new fragment file is made on request, empty.
    EXPECT_EQ(m_pXhtml->GetFragmentMemoryFile()->GetLength(), 0u);
}

TEST_F(TextDataPropertyTest, AFragmentThatFailsTheCheckLeavesTheOldOneAndClosesTheChange)
{
    CMemFile file;
    TextFileFill(file, ValidXhtml);
    m_pXhtml->ReadXhtmlFromFile(&file);
    m_pHost->Clear();

    TextFileFill(file, "<html><p>never closed</html>");
    // The end tag of html arrives while p is still open, so the check throws in the middle of the
    // change.
    EXPECT_THROW(m_pXhtml->ReadXhtmlFromFile(&file), CktXmlException);
    EXPECT_EQ(Openings("Xhtml"), 1u);
    // The change is opened before the check runs, so the host must get the closing call even
    // though the content stayed. A level left above zero would make later changes look nested.
    EXPECT_EQ(Changes("Xhtml"), 1u);
    EXPECT_EQ(m_pXhtml->GetModificationLevel(), 0u);
    CMemFile out;
    m_pXhtml->WriteXhtmlToFile(&out);
    EXPECT_EQ(TextFileText(&out), ValidXhtml);
}

TEST_F(TextDataPropertyTest, SetFromEmptiesOrCopiesTheBytesUnchecked)
{
    auto* other = Make<CktDataModelXhtmlDataProperty>(u"Other");
    // Bytes that the check would refuse are copied as they are.
    const std::string unchecked = "<p>no namespace, not closed";
    // Writes straight into the fragment's memory file and so goes round the check that
    // ReadXhtmlFromFile makes.
    other->GetFragmentMemoryFile()->Write(unchecked.data(), static_cast<unsigned>(unchecked.size()));
    m_pXhtml->SetFrom(other);
    // Copying the bytes tells the host nothing, while emptying through the same SetFrom further
    // down counts as one change.
    EXPECT_EQ(Changes("Xhtml"), 0u);
    CMemFile out;
    m_pXhtml->WriteXhtmlToFile(&out);
    EXPECT_EQ(TextFileText(&out), unchecked);

    auto* empty = Make<CktDataModelXhtmlDataProperty>(u"Empty");
    m_pXhtml->SetFrom(empty);
    EXPECT_TRUE(m_pXhtml->IsEmpty());
    EXPECT_EQ(Changes("Xhtml"), 1u);
    // Empty from empty changes nothing.
    m_pXhtml->SetFrom(empty);
    EXPECT_EQ(Changes("Xhtml"), 1u);
}

// Compares the bytes written by the clone, so the content itself must have been copied.
TEST_F(TextDataPropertyTest, ACloneCarriesTheFragment)
{
    CMemFile file;
    TextFileFill(file, ValidXhtml);
    m_pXhtml->ReadXhtmlFromFile(&file);
    auto* clone = static_cast<CktDataModelXhtmlDataProperty*>(m_pXhtml->Clone());
    Track(clone);
    CMemFile out;
    clone->WriteXhtmlToFile(&out);
    EXPECT_EQ(TextFileText(&out), ValidXhtml);
}

// Through documents: a caption and a note of the outside vocabulary, in plain XML and in an
// archive.
class TextDataDocumentTest : public FileFormatTest {};

TEST_F(TextDataDocumentTest, TextAndFragmentsTravelThroughDocuments)
{
    CktXmlElement* map = Track(CktMap::New(m_pContext));
    CktCustomProperty* custom = PictureCustomProperty(map);
    auto* caption = CktDataModelPlainTextDataProperty::NewAndAdd(custom, PictureName(u"Caption"));
    // Holds characters that XML must escape, so the saved text has to read "A &amp; &lt;b&gt;" and
    // turn back into the same caption on opening.
    caption->SetPlainText(CString(u"A & <b>"));
    // Left without a text on purpose: it must be saved as xsi:nil and come back null, not empty.
    auto* nullCaption = CktDataModelPlainTextDataProperty::NewAndAdd(custom, PictureName(u"Caption"));
    auto* note = CktDataModelXhtmlDataProperty::NewAndAdd(custom, PictureName(u"Note"));
    CMemFile xhtml;
    TextFileFill(xhtml, ValidXhtml);
    note->ReadXhtmlFromFile(&xhtml);
    ASSERT_TRUE(nullCaption->IsPlainTextNull());
    std::string expected = XmlText(map);
    EXPECT_NE(expected.find("A &amp; &lt;b&gt;"), std::string::npos);
    EXPECT_NE(expected.find("<cor:PlainText xsi:nil=\"true\"/>"), std::string::npos);
    // The reader captures a fragment with a line end behind every end tag.
    const std::string written = "</p></body></html>";
    const size_t fragmentEnd = expected.find(written);
    // Stops here if the end tags are not found, because replace throws for a position of npos.
    ASSERT_NE(fragmentEnd, std::string::npos);
    // Only the three end tags of the note change: each gets a CR LF behind it. The rest of the
    // expected text stays as the original map gave it.
    expected.replace(fragmentEnd, written.size(), "</p>\r\n</body>\r\n</html>\r\n");

    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    CktXmlContext* context = nullptr;
    CktXmlElement* read = Track(CktTestDocumentStorage::OpenRaw(&raw, m_pHost, context));
    // Tracked before the assertion, which leaves the test at once when it fails.
    TrackContext(context);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(XmlText(read), expected);

    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &archive);
    CktXmlContext* archiveContext = nullptr;
    CktXmlElement* fromArchive =
        Track(CktTestDocumentStorage::OpenArchive(&archive, m_pHost, kDocumentTypeMapArchive, nullptr, archiveContext));
    TrackContext(archiveContext);
    ASSERT_NE(fromArchive, nullptr);
    // The same expected text serves both ways of saving, so the archive must give back exactly
    // what the raw document does.
    EXPECT_EQ(XmlText(fromArchive), expected);
}

}  // namespace
}  // namespace TlDataModelTest
