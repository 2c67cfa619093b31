/*
 * Checks how fields such as &{DATE} in a text are replaced, and the commands that make a document
 * from a template, a type or a resource. The field tests call the replacing code directly on a
 * document with known author, version and path. The command tests run a command on an empty
 * document and then look at its success flag, its kind and, for templates, the text of the central
 * topic.
 */
#include "ApplicationTestSupport.h"
#include "HostedStorageTest.h"
#include "StorageTestSupport.h"

#include "CString.h"
#include "CTime.h"
#include "CktApplication.h"
#include "CktCommand.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDateUtilities.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktNewDocumentCommand.h"
#include "CktOpenDocumentFromResourcesCommand.h"
#include "CktTemplateFieldUtilities.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ThoughtLoomTest {

class TemplateFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file name and path fields take their values from this host, not from a stored file.
        m_host.m_path = CString(u"/maps/team/Plan.tlap");
        m_document.reset(MakeMapDocument(&m_host));
        CktDocumentGroupProperty* group = m_document->GetDocumentGroupProperty();
        // A value holding a token must come out as it is.
        group->GetAuthorProperty()->m_userName.SetValue(CString(u"Ann &{FILE_PATH} &&"));
        group->GetAuthorProperty()->m_userEmail.SetValue(CString(u"ann@example.org"));
        group->GetVersionProperty()->m_major.SetValue(3);
        // The title holds its own token, so a second scan of the inserted text would put the title
        // into itself again.
        SetText(CentralTopic(m_document.get()), u"&{MAP_TITLE} now");
    }

    // ReplaceFields changes its argument in place, so it works on a copy of the text. The count of
    // replacements comes back through the parameter, and without a document the fixture's own is
    // used.
    std::string Replace(const char* text, int& count, CktDocument* document = nullptr)
    {
        CString value(text);
        count = CktTemplateFieldUtilities::ReplaceFields(value, document != nullptr ? document : m_document.get());
        return Utf8(value);
    }

    // Declared before the document made with it, so that it outlives the document.
    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
};

TEST_F(TemplateFieldTest, FieldsAndEscapesAreReplacedInOnePassAndValuesAreNeverScannedAgain)
{
    const std::string today = Utf8(CktDateUtilities::CurrentShortDateString());
    // Texts are read from left to right, and an escape counts like a field. In "&&&{DATE}" the
    // first two signs become one "&" and the rest becomes the date, which makes 2; in "&&{DATE}"
    // the escape uses up the sign, so "{DATE}" stays as text and the count is 1. A known field
    // with no value is removed and still counted, while unknown names and a token without its
    // closing brace stay and count nothing.
    const struct {
        const char* text;
        std::string expected;
        int count;
    } cases[] = {
        {"by &{AUTHOR_NAME}", "by Ann &{FILE_PATH} &&", 1},
        {"&{AUTHOR_EMAIL}, &{AUTHOR_EMAIL}", "ann@example.org, ann@example.org", 2},
        {"&&{DATE}", "&{DATE}", 1},
        {"Tom && Jerry && co", "Tom & Jerry & co", 2},
        {"&&&{DATE}", "&" + today, 2},
        {"plain text", "plain text", 0},
        {"&{UNKNOWN} & {DATE} &{DATE", "&{UNKNOWN} & {DATE} &{DATE", 0},
        {"on &{DATE}", "on " + today, 1},
        {"&{REVISION}", "Revision 3", 1},
        {"[&{TIME}|&{MODIFICATION_TIME}]", "[|]", 2},
        {"&{FILE_NAME} in &{FILE_PATH}", "Plan.tlap in /maps/team/Plan.tlap", 2},
        {"&{MAP_TITLE}!", "&{MAP_TITLE} now!", 1},
        {"&{MODIFICATION_DATE}", "", 1},
        {"&", "&", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int count = -1;
        EXPECT_EQ(c.expected, Replace(c.text, count));
        EXPECT_EQ(c.count, count);
    }
}

TEST_F(TemplateFieldTest, FileFieldsAreEmptyWithoutAHostDocumentAndTheModificationDateIsTheStoredOne)
{
    std::unique_ptr<CktDocument> windowless(MakeMapDocument(nullptr));
    int count = 0;
    EXPECT_EQ("[][]", Replace("[&{FILE_NAME}][&{FILE_PATH}]", count, windowless.get()));
    EXPECT_EQ(2, count);

    const CTime modified(1700000000.0);
    // Before a date is stored this field comes out empty, as the table of the test above expects.
    m_document->GetDocumentGroupProperty()->GetDateTimeStampsProperty()->m_lastModified.SetValue(modified);
    EXPECT_EQ(Utf8(CktDateUtilities::ShortDateString(modified)), Replace("&{MODIFICATION_DATE}", count));
    // The comparison above would also pass with two empty strings; this rules that out.
    EXPECT_FALSE(Replace("&{MODIFICATION_DATE}", count).empty());
}

TEST(TemplateFieldTokens, TokensByNumber)
{
    // Fields run from 1 to 10, and the numbers on either side give an empty token. As the numbers
    // are written out, reordering the enumeration fails here.
    const struct {
        int field;
        const char* token;
    } cases[] = {{0, ""},          {1, "&{AUTHOR_NAME}"}, {2, "&{AUTHOR_EMAIL}"},       {3, "&{DATE}"},
                 {4, "&{FILE_NAME}"}, {5, "&{FILE_PATH}"}, {6, "&{MAP_TITLE}"},       {7, "&{MODIFICATION_DATE}"},
                 {8, "&{MODIFICATION_TIME}"}, {9, "&{TIME}"}, {10, "&{REVISION}"}, {11, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.token, Utf8(CktTemplateFieldUtilities::GetFieldToken(static_cast<EktTemplateField>(c.field))))
            << c.field;
}

class NewDocumentCommandTest : public HostedStorageTest {
protected:
    // A template whose central topic holds the text.
    std::string StoredTemplate(const char* name, const char16_t* text)
    {
        CktDocument* source = NewDocument();
        // This name differs from the user name that the storage fixture puts into the options, so
        // a filled field shows that the author came from the template.
        source->GetDocumentGroupProperty()->GetAuthorProperty()->m_userName.SetValue(CString(u"Tess Template"));
        SetText(CentralTopic(source), text);
        const std::string path = Path(name);
        EXPECT_TRUE(Store(source, path));
        return path;
    }

};

TEST_F(NewDocumentCommandTest, ATemplateGivesAMapWithItsFieldsFilled)
{
    const std::string path = StoredTemplate("Minutes.tlat", u"Minutes by &{AUTHOR_NAME} && &{FILE_NAME}&{REVISION}");
    CktDocument* document = EmptyDocument();
    CktNewDocumentCommand command(document, CString(path.c_str()), kDocumentTypeNone, true, true, CString());
    CktCommand::ProcessInDocument(&command);
    ASSERT_TRUE(command.GetSucceeded());
    EXPECT_TRUE(document->IsMapDocument());
    // The escape gives the single "&", the file name is empty because the new map has no host, and
    // the version number is still 0, so "Revision 0" follows the space directly.
    EXPECT_EQ("Minutes by Tess Template & Revision 0",
              Utf8(CentralTopic(document)->GetTextProperty()->GetPlainText()));
    EXPECT_TRUE(m_application.m_dialogs.empty());
}

TEST_F(NewDocumentCommandTest, ATextWithoutFieldsIsLeftAlone)
{
    // Braces without the sign in front are no field, and a single "&" is no escape.
    const std::string path = StoredTemplate("Plain.tlat", u"Plain {DATE} & more");
    CktDocument* document = EmptyDocument();
    CktNewDocumentCommand command(document, CString(path.c_str()), kDocumentTypeNone, false, false, CString());
    CktCommand::ProcessInDocument(&command);
    ASSERT_TRUE(command.GetSucceeded());
    EXPECT_EQ("Plain {DATE} & more", Utf8(CentralTopic(document)->GetTextProperty()->GetPlainText()));
}

TEST_F(NewDocumentCommandTest, EmptyDocumentsByTypeAndDocumentsFromResources)
{
    const struct {
        EktDocumentType type;
        bool markers;
    } cases[] = {{kDocumentTypeNone, false}, {kDocumentTypeMarkersSetArchive, true}};
    for (const auto& c : cases) {
        CktDocument* document = EmptyDocument();
        CktNewDocumentCommand command(document, c.type, true, true, CString());
        CktCommand::ProcessInDocument(&command);
        EXPECT_TRUE(command.GetSucceeded());
        // A document made from a type alone has no template, so the path stays empty.
        EXPECT_TRUE(command.GetTemplatePath().IsEmpty());
        EXPECT_EQ(c.markers, document->IsMarkersSetDocument());
        EXPECT_EQ(!c.markers, document->IsMapDocument());
    }

    CktDocument* style = EmptyDocument();
    CktOpenDocumentFromResourcesCommand fromResources(style, CString(u"DefaultStyle"), true);
    CktCommand::ProcessInDocument(&fromResources);
    EXPECT_TRUE(fromResources.GetSucceeded());
    EXPECT_TRUE(style->IsStyleDocument());

    CktDocument* missing = EmptyDocument();
    CktOpenDocumentFromResourcesCommand none(missing, CString(u"NoSuchResource"), false);
    CktCommand::ProcessInDocument(&none);
    // An unknown resource ends the command normally, and the failure shows in this flag, so
    // callers have to ask for it.
    EXPECT_FALSE(none.GetSucceeded());
}

}  // namespace ThoughtLoomTest
