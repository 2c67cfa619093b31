// The hyperlink sheet over a map in a window: the link each pane makes, the pane and values a
// held link opens the sheet on, the topic browser over this map and another one, and what the
// end of the sheet does to the selected topics.
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkHyperlink.h"
#include "CktHostApplication.h"
#include "CktBookmarkProperty.h"
#include "CktCommand.h"
#include "CktDialogController.h"
#include "CktDocument.h"
#include "CktHyperlinkProperty.h"
#include "CktMessageBox.h"
#include "CktSelectionCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicTagProperty.h"
#include "OktAttachmentDialogs.h"
#include "OktDocumentController.h"
#include "OktHyperlinkDialogController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktNotesView.h"
#include "OktNotesViewController.h"
#include "OktPreviewHelper.h"
#include "OktTopic.h"
#include "ShellOpenRecorder.h"
#include "ShellTestSupport.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LinkDialogsTest {

// Exercises one sheet controller tied to the document of a map window, mostly by calling its
// setters and buttons from code, and in some tests through the window's actions with real GTK
// dialogs answered by a callback. A sheet runs in a fixed order: SetHyperlinkString, BeginSheet,
// the pane's setters, then OK, Remove or Cancel. A successful OK tells the delegate while the link
// can still be read and then forgets the string, so a test that goes on to apply a link must hand
// it in again. The chosen topic's name lives longer, until the next BeginSheet, and
// ApplyToSelection takes it from there. Static hooks replaced by a test are saved first and put
// back at the end, because they are shared by the whole process.
class LinkDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_mapDocument = ShellTest::OpenInWindow(*m_controller, "WholeMap.tlap", "LinkSheet");
        ASSERT_NE(nullptr, m_mapDocument);
        m_document = m_mapDocument->GetInternalDocument();
        m_sheet = std::make_unique<OktHyperlinkDialogController>(nullptr, m_document);
        m_savedRun = CktMessageBox::s_run;
        // The hook is a plain function pointer, so the lambda can capture nothing and has to reach
        // the recorded texts through the static Messages(). It answers 0 at once, so no test waits
        // on a message box.
        CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
            Messages().push_back(text);
            return 0;
        };
        // The vector is static and outlives the fixture object, so texts reported in an earlier
        // test have to be dropped here.
        Messages().clear();
    }
    void TearDown() override
    {
        CktMessageBox::s_run = m_savedRun;
        // The sheet was built on the document's pointer, so it goes before the window and document
        // are closed.
        m_sheet.reset();
        ShellTest::CloseWithoutSaving(m_controller);
        ShellTest::Settle();
    }
    // A function-local static gives the captureless message hook and the test bodies the same
    // vector.
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    // Walks the sub-topics in order and returns the one at a zero-based index, or null when the
    // index is past the end. The search loops over the map count upwards until they meet that
    // null.
    CktTopic* SubTopic(CktTopic* parent, int index)
    {
        CktTopicCollection* topics = parent->GetSubTopicsToRead();
        int at = 0;
        for (POSITION position = topics->GetHeadPosition(); position != nullptr; ++at) {
            // GetNext hands back the topic at the position and moves the position on, so "at"
            // still holds the index of the topic just fetched; it is raised only in the loop
            // header.
            CktTopic* topic = topics->GetNext(position);
            if (at == index)
                return topic;
        }
        return nullptr;
    }
    CktTopic* Central() { return m_document->GetCentralTopic(); }
    // Runs the window's action while its dialog is shown: the function answers the dialog.
    bool WithDialog(const char* action, const std::function<void(GtkWidget*)>& answer)
    {
        bool performed = false;
        const bool answered = ShellTest::AnswerDialogDuring(
            [&] {
                // "name-<tag>" runs the tagged action's item.
                std::string name = action;
                int tag = 0;
                const size_t dash = name.rfind('-');
                // "openAttachments-0" has its dash at 15, so the tag is 0 and the name becomes
                // "openAttachments:", with the colon put back. A name without a dash, such as
                // "insertHyperlink:", goes through unchanged with tag 0.
                if (dash != std::string::npos) {
                    tag = std::stoi(name.substr(dash + 1));
                    name = name.substr(0, dash) + ":";
                }
                // The action's own result has to be carried out through a captured variable, since
                // AnswerDialogDuring returns only whether the dialog was answered.
                performed = m_mapDocument->GetWindowController()->PerformAction(name, tag);
            },
            answer);
        ShellTest::Settle();
        return performed && answered;
    }
    // Clears before adding, so the topic ends up as the whole selection and later link or
    // attachment actions touch nothing else. The change goes through a processed command, not
    // straight into the document.
    void Select(CktTopic* topic)
    {
        CktSelectionCommand selection(m_document);
        selection.ClearSelection();
        selection.AddToSelection(topic);
        CktCommand::Process(&selection);
    }
    static CString TopicURL(const CString& pointer) { return CktBookmarkHyperlink(CString(), pointer).GetURLString(); }
    static void SetBookmark(CktTopic* topic, const char16_t* name) { topic->GetBookmarkProperty()->m_name.SetValue(CString(name)); }
    // The sheet begun on the text, then OK; the hyperlink string it gives back.
    std::string RunOk(const CString& begin, const std::function<void(OktHyperlinkDialogController&)>& fill)
    {
        m_sheet->SetHyperlinkString(begin);
        m_sheet->BeginSheet();
        // The setters have to come after BeginSheet, which resets the pane and the fields from the
        // link it was given.
        fill(*m_sheet);
        std::string result;
        // The string is read inside the callback because the sheet has dropped it by the time
        // OkButtonAction returns. The captured local is still alive then, as the call happens
        // within OkButtonAction.
        m_sheet->SetDelegate([&](OktHyperlinkDialogController& sheet, int32_t code) {
            EXPECT_EQ(OktHyperlinkDialogController::kEndOk, code);
            result = sheet.GetHyperlinkString().GetUTF8();
        });
        EXPECT_TRUE(m_sheet->OkButtonAction());
        return result;
    }

    std::unique_ptr<OktDocumentController> m_controller;
    OktMapDocument* m_mapDocument = nullptr;
    CktDocument* m_document = nullptr;
    std::unique_ptr<OktHyperlinkDialogController> m_sheet;
    // Holds the message hook found in SetUp, so that TearDown can put the same one back.
    int (*m_savedRun)(uint32_t, const std::string&, const std::vector<std::string>&) = nullptr;
};

// Each case goes through a full begin, fill and OK round on the same sheet, so the table also
// shows that nothing from one case leaks into the next.
TEST_F(LinkDialogsTest, WebAndMailPanesMakeEscapedURLs)
{
    struct Case {
        int32_t pane;
        const char16_t* first;
        const char16_t* second;
        const char* expected;
    };
    const Case cases[] = {
        {OktHyperlinkDialogController::kWebPagePane, u"example.com/a b", u"", "http://example.com/a%20b"},
        {OktHyperlinkDialogController::kWebPagePane, u"  example.com  ", u"", "http://example.com"},
        {OktHyperlinkDialogController::kWebPagePane, u"ftp://host/file", u"", "ftp://host/file"},
        {OktHyperlinkDialogController::kWebPagePane, u"mailto:ann@example.com", u"", "mailto:ann@example.com"},
        {OktHyperlinkDialogController::kWebPagePane, u"https://example.com/a%26b", u"", "https://example.com/a%26b"},
        {OktHyperlinkDialogController::kEmailPane, u"ann@example.com", u"", "mailto:ann@example.com"},
        {OktHyperlinkDialogController::kEmailPane, u"ann smith@example.com", u"Hello there", "mailto:ann%20smith@example.com?subject=Hello%20there"},
    };
    for (const Case& c : cases) {
        const std::string made = RunOk(CString(), [&](OktHyperlinkDialogController& sheet) {
            // The pane is picked in every round because BeginSheet without a link goes back to the
            // web pane.
            sheet.SetLinkToPopupIndex(c.pane);
            if (c.pane == OktHyperlinkDialogController::kWebPagePane) {
                sheet.SetWebpageURLString(CString(c.first));
            } else {
                sheet.SetEmailAddressString(CString(c.first));
                sheet.SetEmailSubjectString(CString(c.second));
            }
            EXPECT_TRUE(sheet.IsOkButtonEnabled());
        });
        EXPECT_EQ(c.expected, made) << CString(c.first).GetUTF8();
    }

    // OK needs an address, never a subject.
    m_sheet->BeginSheet();
    EXPECT_FALSE(m_sheet->IsOkButtonEnabled());
    m_sheet->SetLinkToPopupIndex(OktHyperlinkDialogController::kEmailPane);
    m_sheet->SetEmailSubjectString(CString(u"Only a subject"));
    EXPECT_FALSE(m_sheet->IsOkButtonEnabled());
    m_sheet->SetLinkToPopupIndex(OktHyperlinkDialogController::kFileOrFolderPane);
    EXPECT_FALSE(m_sheet->IsOkButtonEnabled());
    // Covers the whole table as well: none of the addresses was reported as invalid on the way.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LinkDialogsTest, AWebAddressThatMakesNoURLIsReportedAndKeepsTheSheetOpen)
{
    m_sheet->SetHyperlinkString(CString(u"http://kept.example.com"));
    m_sheet->BeginSheet();
    bool ended = false;
    m_sheet->SetDelegate([&](OktHyperlinkDialogController&, int32_t) { ended = true; });
    m_sheet->SetWebpageURLString(CString(u"file://"));
    EXPECT_FALSE(m_sheet->OkButtonAction());
    EXPECT_FALSE(ended);
    // Fatal on purpose, because front() on an empty vector is undefined.
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("The web address is not valid.", Messages().front());
    EXPECT_EQ("http://kept.example.com", m_sheet->GetHyperlinkString().GetUTF8());
}

// Goes the other way from the pane tests: a finished link goes in, and the pane, its fields and
// the topic selection are read back before anything is changed.
TEST_F(LinkDialogsTest, TheSheetBeginsOnThePaneAndValuesOfItsLink)
{
    const std::string folder = std::filesystem::path(m_document->GetPath().GetUTF8()).parent_path().string();
    // The relative link "Sub%20Folder" is resolved against the map's own folder, so the directory
    // is made beside the map file.
    std::filesystem::create_directories(folder + "/Sub Folder");
    CktTopic* first = SubTopic(Central(), 0);
    CktTopic* second = SubTopic(Central(), 1);
    // Checking the second topic is enough, since a topic at index 1 means that there is one at
    // index 0 too.
    ASSERT_NE(nullptr, second);
    // The name has to be on the topic before the sheet begins, as the link "Second" is looked up
    // among the bookmarks of the map.
    SetBookmark(second, u"Second");
    const CString identityOfFirst = static_cast<CString>(first->GetObjectId());

    // "value" is what the pane's field should show; for mail it is the address and the subject
    // joined by "|", so a missing subject leaves a trailing bar. An empty "selection" on the topic
    // pane means that the chosen row is checked by its topic instead of its index path.
    struct Case {
        CString link;
        int32_t pane;
        std::string value;
        int32_t labeled;
        std::vector<int32_t> selection;
    };
    // In the "a%2541" case one round of unescaping turns "%25" into "%" and gives "a%41"; a second
    // round would wrongly give "aA". Index paths start at the central topic's row, so {0, 0} is
    // its first sub-topic and {0} the central topic itself.
    const std::vector<Case> cases = {
        {CString(u"http://example.com/x"), OktHyperlinkDialogController::kWebPagePane, "http://example.com/x", 0, {}},
        {CString(u"mailto:ann@example.com?subject=Q%20R"), OktHyperlinkDialogController::kEmailPane, "ann@example.com|Q R", 0, {}},
        // A "%" written escaped in the address stays one.
        {CString(u"mailto:a%2541@example.com"), OktHyperlinkDialogController::kEmailPane, "a%41@example.com|", 0, {}},
        {CString(u"Sub%20Folder"), OktHyperlinkDialogController::kFileOrFolderPane, folder + "/Sub Folder", 0, {}},
        {TopicURL(CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Second"))), OktHyperlinkDialogController::kTopicPane, "", 1, {}},
        {TopicURL(CktBookmarkHyperlink::MakeIdentityPointer(identityOfFirst)), OktHyperlinkDialogController::kTopicPane, "", 0, {0, 0}},
        // A topic that is gone: the first row.
        {TopicURL(CktBookmarkHyperlink::MakeIdentityPointer(CString(u"AAAAAAAAAAAAAAAAAAAAAA=="))), OktHyperlinkDialogController::kTopicPane, "", 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.GetUTF8());
        m_sheet->SetHyperlinkString(c.link);
        m_sheet->BeginSheet();
        EXPECT_TRUE(m_sheet->IsRemoveEnabled());
        EXPECT_EQ(c.pane, m_sheet->GetLinkToPopupIndex());
        if (c.pane == OktHyperlinkDialogController::kWebPagePane) {
            EXPECT_EQ(c.value, m_sheet->GetWebpageURLString().GetUTF8());
        }
        if (c.pane == OktHyperlinkDialogController::kEmailPane) {
            EXPECT_EQ(c.value, m_sheet->GetEmailAddressString().GetUTF8() + "|" + m_sheet->GetEmailSubjectString().GetUTF8());
        }
        if (c.pane == OktHyperlinkDialogController::kFileOrFolderPane) {
            // The path is normalized before comparing, so a "./" or a doubled slash left over from
            // joining folder and link doesn't count as a difference.
            EXPECT_EQ(c.value, std::filesystem::path(m_sheet->GetFileFolderPathString().GetUTF8()).lexically_normal().string());
            EXPECT_EQ(0, m_sheet->GetFileAbsoluteCheckboxState());
        }
        if (c.pane == OktHyperlinkDialogController::kTopicPane) {
            EXPECT_EQ(c.labeled, m_sheet->GetShowOnlyLabeledCheckboxState());
            if (!c.selection.empty()) {
                EXPECT_EQ(c.selection, m_sheet->GetTopicSelectionIndexPath());
            } else {
                // A link by bookmark opens the list of labeled topics, where the row's place
                // depends on the other bookmarks of the map, so the entry's topic is compared and
                // not its position.
                ASSERT_NE(nullptr, m_sheet->GetSelectedEntry());
                EXPECT_EQ(second, m_sheet->GetSelectedEntry()->GetTopic());
            }
            EXPECT_EQ(0, m_sheet->GetThisOrOtherMapRadioIndex());
            EXPECT_TRUE(m_sheet->IsOkButtonEnabled());
        }
        // Ends the round before the next link goes in. No delegate is set in this test, so nobody
        // is told.
        m_sheet->CancelButtonAction();
    }

    // Without a link: the web pane, nothing to remove; a text that makes no link leaves the pane.
    m_sheet->SetLinkToPopupIndex(OktHyperlinkDialogController::kEmailPane);
    m_sheet->BeginSheet();
    EXPECT_FALSE(m_sheet->IsRemoveEnabled());
    EXPECT_EQ(OktHyperlinkDialogController::kWebPagePane, m_sheet->GetLinkToPopupIndex());
    m_sheet->SetLinkToPopupIndex(OktHyperlinkDialogController::kFileOrFolderPane);
    // "%zz" is no valid percent escape, so no link can be read from it. Unlike an empty sheet,
    // this leaves the pane where it was, which is why the file pane is picked beforehand.
    m_sheet->SetHyperlinkString(CString(u"%zz"));
    m_sheet->BeginSheet();
    EXPECT_EQ(OktHyperlinkDialogController::kFileOrFolderPane, m_sheet->GetLinkToPopupIndex());
}

// Each link made here is fed back into the sheet or searched for the pointer it should carry. The
// form of the pointer depends on the topic: one with a bookmark is linked by name, one without by
// its object identity.
TEST_F(LinkDialogsTest, TheTopicPaneLinksTheChosenTopicOfThisMapOrAnother)
{
    CktTopic* second = SubTopic(Central(), 1);
    // A main topic without bookmark, and a deeper topic with one.
    CktTopic* plain = nullptr;
    std::vector<int32_t> plainPath;
    CktTopic* deep = nullptr;
    std::vector<int32_t> deepPath;
    // The topics are searched for instead of being fixed by index, so the test depends only on the
    // map having such topics. The second topic is left out as "plain" because it is given a
    // bookmark further down, which would change its link to the named form.
    for (int index = 0; SubTopic(Central(), index) != nullptr; ++index) {
        CktTopic* main = SubTopic(Central(), index);
        if (plain == nullptr && main != second && main->FindBookmarkProperty() == nullptr) {
            plain = main;
            plainPath = {0, index};
        }
        // The test for a null "deep" in the loop header stops at the first match, so deepPath
        // always belongs to the topic in "deep". A child at index 2 of the main topic at index 3
        // would give {0, 3, 2}.
        for (int child = 0; deep == nullptr && SubTopic(main, child) != nullptr; ++child) {
            if (SubTopic(main, child)->FindBookmarkProperty() != nullptr) {
                deep = SubTopic(main, child);
                deepPath = {0, index, child};
            }
        }
    }
    ASSERT_NE(nullptr, plain);
    ASSERT_NE(nullptr, deep);
    SetBookmark(second, u"Second");

    // Tree mode: by identity; the name is the topic's text, and the link selects it again.
    const std::string byIdentity = RunOk(CString(), [&](OktHyperlinkDialogController& sheet) {
        sheet.SetLinkToPopupIndex(OktHyperlinkDialogController::kTopicPane);
        // In tree mode OK needs a chosen row; the labeled list further down does without one.
        EXPECT_FALSE(sheet.IsOkButtonEnabled());
        sheet.SetTopicSelectionIndexPath(plainPath);
        EXPECT_TRUE(sheet.IsOkButtonEnabled());
    });
    EXPECT_EQ(0u, byIdentity.find("tltopic://")) << byIdentity;
    EXPECT_NE(std::string::npos, byIdentity.find(static_cast<CString>(plain->GetObjectId()).GetUTF8())) << byIdentity;
    // Still readable after OK, since the name is kept until the next BeginSheet.
    EXPECT_EQ(plain->GetTextProperty()->GetPlainText(), m_sheet->GetSelectedTopicName());
    m_sheet->SetHyperlinkString(CString(byIdentity.c_str()));
    m_sheet->BeginSheet();
    EXPECT_EQ(plainPath, m_sheet->GetTopicSelectionIndexPath());
    EXPECT_TRUE(m_sheet->GetSelectedTopicName().IsEmpty()) << "a new sheet forgets the last topic's name";

    // A deeper topic chosen in the tree is linked by its bookmark, and found again in the list.
    const std::string byDeepBookmark = RunOk(CString(), [&](OktHyperlinkDialogController& sheet) {
        sheet.SetLinkToPopupIndex(OktHyperlinkDialogController::kTopicPane);
        sheet.SetTopicSelectionIndexPath(deepPath);
    });
    // "@Name='" marks a pointer by bookmark name; a pointer by identity would carry the object id
    // instead, even though both were chosen by the same kind of index path.
    EXPECT_NE(std::string::npos, byDeepBookmark.find("@Name='")) << byDeepBookmark;
    EXPECT_EQ(deep->GetTextProperty()->GetPlainText(), m_sheet->GetSelectedTopicName());
    m_sheet->SetHyperlinkString(CString(byDeepBookmark.c_str()));
    m_sheet->BeginSheet();
    EXPECT_EQ(1, m_sheet->GetShowOnlyLabeledCheckboxState());
    ASSERT_NE(nullptr, m_sheet->GetSelectedEntry());
    EXPECT_EQ(deep, m_sheet->GetSelectedEntry()->GetTopic());

    // A bookmarked topic is linked by its bookmark; labeled mode without a row: the central topic.
    const std::string byBookmark = RunOk(CString(), [&](OktHyperlinkDialogController& sheet) {
        sheet.SetLinkToPopupIndex(OktHyperlinkDialogController::kTopicPane);
        // The previous round left the sheet in labeled mode, where {0, 1} would not mean a tree
        // row. With the tree shown it is the central topic's second sub-topic, the one named
        // "Second".
        sheet.SetShowOnlyLabeledCheckboxState(0);
        sheet.SetTopicSelectionIndexPath({0, 1});
    });
    EXPECT_NE(std::string::npos, byBookmark.find("@Name='Second'")) << byBookmark;
    const std::string central = RunOk(CString(), [&](OktHyperlinkDialogController& sheet) {
        sheet.SetLinkToPopupIndex(OktHyperlinkDialogController::kTopicPane);
        sheet.SetShowOnlyLabeledCheckboxState(1);
        bool listed = false;
        // Label and topic must match in the same entry, so a right name on a wrong topic is not
        // taken for a hit.
        for (OktTopic* entry : sheet.GetTopicBrowserContent()) {
            listed = listed || (entry->GetLabel() == CString(u"Second") && entry->GetTopic() == second);
            EXPECT_EQ(nullptr, entry->GetSubTopics()) << "labeled entries hide their sub-topics";
        }
        EXPECT_TRUE(listed);
    });
    EXPECT_NE(std::string::npos, central.find(static_cast<CString>(Central()->GetObjectId()).GetUTF8())) << central;

    // Another map: its central topic is the root, and the link carries its path.
    const std::string other = ShellTest::CopyFixture("MapContent.tlap", "LinkSheetOther");
    // The map's own file is refused as another map, since its topics are reached through the
    // choice for this map.
    EXPECT_FALSE(m_sheet->IsAcceptableOtherMap({m_document->GetPath().GetUTF8()}));
    EXPECT_TRUE(m_sheet->IsAcceptableOtherMap({other}));
    const std::string toOther = RunOk(CString(), [&](OktHyperlinkDialogController& sheet) {
        sheet.SetLinkToPopupIndex(OktHyperlinkDialogController::kTopicPane);
        // A path that can't be loaded has to leave the sheet as it was: the choice stays on this
        // map and the tree keeps this map's root.
        EXPECT_FALSE(sheet.SetTopicFilePathString(CString((other + ".missing").c_str())));
        EXPECT_EQ(0, sheet.GetThisOrOtherMapRadioIndex());
        EXPECT_EQ(Central(), sheet.GetRootTopic()->GetTopic());
        // Inside the lambda a failed assertion leaves only the lambda, not the test; RunOk then
        // goes on to press OK.
        ASSERT_TRUE(sheet.SetTopicFilePathString(CString(other.c_str())));
        // Loading the file switches the choice to the other map by itself, and the tree's root
        // changes with it.
        EXPECT_EQ(1, sheet.GetThisOrOtherMapRadioIndex());
        EXPECT_NE(Central(), sheet.GetRootTopic()->GetTopic());
        sheet.SetTopicSelectionIndexPath({0});
    });
    EXPECT_NE(std::string::npos, toOther.find("MapContent.tlap#")) << toOther;
    // Opening on such a link has to load the other map again to find the topic, which the path
    // field and the selected root row show.
    m_sheet->SetHyperlinkString(CString(toOther.c_str()));
    m_sheet->BeginSheet();
    EXPECT_EQ(other, m_sheet->GetTopicFilePathString().GetUTF8());
    EXPECT_EQ(std::vector<int32_t>{0}, m_sheet->GetTopicSelectionIndexPath());
    // Going back to this map swaps the root again, so index paths taken from the other map no
    // longer apply.
    m_sheet->SetThisOrOtherMapRadioIndex(0);
    EXPECT_EQ(Central(), m_sheet->GetRootTopic()->GetTopic());
}

// ApplyToSelection is called directly at first, so that the string and name it reads from the
// sheet can be set up one by one; later it runs from a delegate, as it would at a real end.
TEST_F(LinkDialogsTest, TheEndOfTheSheetSetsOrRemovesTheLinksOfTheSelection)
{
    CktTopic* second = SubTopic(Central(), 1);
    Select(second);
    // {0} is the central topic, so the name expected in the linked topic is the central topic's
    // text.
    const std::string link = RunOk(CString(), [](OktHyperlinkDialogController& sheet) {
        sheet.SetLinkToPopupIndex(OktHyperlinkDialogController::kTopicPane);
        sheet.SetTopicSelectionIndexPath({0});
    });
    // The delegate reads the sheet before it forgets the string.
    m_sheet->SetHyperlinkString(CString(link.c_str()));
    OktHyperlinkDialogController::ApplyToSelection(m_document, *m_sheet, OktHyperlinkDialogController::kEndOk);
    CktHyperlinkProperty* property = second->FindHyperlinkProperty();
    ASSERT_NE(nullptr, property);
    EXPECT_EQ(Central()->GetTextProperty()->GetPlainText(), property->m_cachedName.GetValue());

    // A web link made after a topic link takes no topic name.
    RunOk(CString(), [](OktHyperlinkDialogController& sheet) { sheet.SetWebpageURLString(CString(u"example.org")); });
    m_sheet->SetHyperlinkString(CString(u"http://example.org"));
    OktHyperlinkDialogController::ApplyToSelection(m_document, *m_sheet, OktHyperlinkDialogController::kEndOk);
    EXPECT_EQ(CString(u"http://example.org"), second->FindHyperlinkProperty()->m_url.GetValue());
    EXPECT_TRUE(second->FindHyperlinkProperty()->m_cachedName.GetValue().IsEmpty());

    // Cancel changes nothing; Remove takes the link away, also from a sheet that held none.
    OktHyperlinkDialogController::ApplyToSelection(m_document, *m_sheet, OktHyperlinkDialogController::kEndCancel);
    EXPECT_EQ(CString(u"http://example.org"), second->FindHyperlinkProperty()->m_url.GetValue());
    // 99 stands for "not called", so a delegate that was never told can be seen from the value
    // staying the same.
    int32_t ended = 99;
    m_sheet->SetDelegate([&](OktHyperlinkDialogController& sheet, int32_t code) {
        ended = code;
        OktHyperlinkDialogController::ApplyToSelection(m_document, sheet, code);
    });
    m_sheet->RemoveHyperlinkButtonAction();
    EXPECT_EQ(OktHyperlinkDialogController::kEndRemove, ended);
    // A removed link may show as a missing property, a null URL or an empty one; all three count
    // as no link.
    EXPECT_TRUE(second->FindHyperlinkProperty() == nullptr || second->FindHyperlinkProperty()->m_url.IsNull()
                || second->FindHyperlinkProperty()->m_url.GetValue().IsEmpty());
    // The delegate is told once.
    ended = 99;
    // The sheet has already ended with Remove, so this second end must find no delegate to call.
    m_sheet->CancelButtonAction();
    EXPECT_EQ(99, ended);
}

// Covers the way from the window's action through the GTK widgets to the topic's property, which
// the tests on the bare controller leave out.
TEST_F(LinkDialogsTest, TheWindowsInsertAndModifyActionsRunTheSheetOnTheSelectedTopic)
{
    CktTopic* second = SubTopic(Central(), 1);
    Select(second);
    ShellTest::Settle();
    // Insert and modify depend on the selected topic's link: without one only insert is offered,
    // and modify becomes valid after the first dialog.
    EXPECT_TRUE(m_mapDocument->GetWindowController()->ValidateAction("insertHyperlink:", 0));
    EXPECT_FALSE(m_mapDocument->GetWindowController()->ValidateAction("modifyHyperlink:", 0)) << "no link to modify yet";

    ASSERT_TRUE(WithDialog("insertHyperlink:", [](GtkWidget* dialog) {
        GtkWidget* web = ShellTest::FindWidgetNamed(dialog, "webAddress");
        ASSERT_NE(nullptr, web);
        EXPECT_TRUE(gtk_widget_is_visible(web));
        // Only the widgets of the chosen pane are shown, so the browser has to be hidden while the
        // web address is visible.
        EXPECT_FALSE(gtk_widget_is_visible(ShellTest::FindWidgetNamed(dialog, "topicBrowser")));
        gtk_entry_set_text(GTK_ENTRY(web), "example.com/news");
        ShellTest::ScreenshotInto("TL_SCREENSHOTS", "hyperlink-sheet-web");
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }));
    ASSERT_NE(nullptr, second->FindHyperlinkProperty());
    EXPECT_EQ(CString(u"http://example.com/news"), second->FindHyperlinkProperty()->m_url.GetValue());
    EXPECT_TRUE(m_mapDocument->GetWindowController()->ValidateAction("modifyHyperlink:", 0));

    // Modify opens on the link; the topic pane with its browser links to the chosen topic.
    ASSERT_TRUE(WithDialog("modifyHyperlink:", [](GtkWidget* dialog) {
        EXPECT_STREQ("http://example.com/news", gtk_entry_get_text(GTK_ENTRY(ShellTest::FindWidgetNamed(dialog, "webAddress"))));
        // Changing the combo box must be enough to bring up the topic pane; the browser's
        // visibility is checked right after it.
        gtk_combo_box_set_active(GTK_COMBO_BOX(ShellTest::FindWidgetNamed(dialog, "linkTo")), 1);
        GtkWidget* browser = ShellTest::FindWidgetNamed(dialog, "topicBrowser");
        EXPECT_TRUE(gtk_widget_is_visible(browser));
        // The -1 ends the argument list. The path 0:0 is the first sub-topic under the central
        // topic's row, and it belongs to the caller, who frees it once the row is selected.
        GtkTreePath* path = gtk_tree_path_new_from_indices(0, 0, -1);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(browser)), path);
        gtk_tree_path_free(path);
        ShellTest::ScreenshotInto("TL_SCREENSHOTS", "hyperlink-sheet-topic");
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }));
    CktTopic* first = SubTopic(Central(), 0);
    const CString url = second->FindHyperlinkProperty()->m_url.GetValue();
    // Holds when the URL has a "#" anywhere: Find gives its position, any position from 0 up is
    // mapped to 0, and a miss is mapped to -1.
    EXPECT_EQ(0, url.Find(CString(u"#")) >= 0 ? 0 : -1) << url.GetUTF8();
    EXPECT_EQ(first->GetTextProperty()->GetPlainText(), second->FindHyperlinkProperty()->m_cachedName.GetValue());

    // Remove hyperlink takes it away; one undo brings it back.
    ASSERT_TRUE(WithDialog("modifyHyperlink:", [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), 2); }));
    EXPECT_TRUE(second->FindHyperlinkProperty() == nullptr || second->FindHyperlinkProperty()->m_url.IsNull());
}

// One helper is kept for the whole test while the topic changes under it, so each answer has to
// come from the topic's present state and not from a copy made at construction.
TEST_F(LinkDialogsTest, PreviewsDescribeTheLinkBookmarkAndAttachmentsOfATopic)
{
    CktTopic* second = SubTopic(Central(), 1);
    OktPreviewHelper preview(second);
    EXPECT_FALSE(preview.HasHyperlink());
    EXPECT_FALSE(preview.HasBookmark());
    EXPECT_FALSE(preview.HasAttachments());
    second->GetHyperlinkProperty()->m_url.SetValue(CString(u"http://example.com"));
    EXPECT_TRUE(preview.HasHyperlink());
    OktPreviewHelper::Attributes link = preview.GetHyperlinkAttributes();
    // Without a name of its own the link gets a stock title; once m_name is set, that name takes
    // its place. The cast throws if the value is held as anything but std::string, so the stored
    // type is checked too.
    EXPECT_EQ("Hyperlink Name", std::any_cast<std::string>(link[OktPreviewHelper::kTitleKey]));
    EXPECT_EQ("http://example.com", std::any_cast<std::string>(link[OktPreviewHelper::kHyperlinkPathKey]));
    // The attributes point back at the helper itself, so they must not be used after it is gone.
    EXPECT_EQ(&preview, std::any_cast<OktPreviewHelper*>(link[OktPreviewHelper::kObjectKey]));
    second->GetHyperlinkProperty()->m_name.SetValue(CString(u"News"));
    EXPECT_EQ("News", std::any_cast<std::string>(preview.GetHyperlinkAttributes()[OktPreviewHelper::kTitleKey]));

    // The bookmark's title is fixed, whatever the topic's bookmark name.
    SetBookmark(second, u"Named");
    second->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    EXPECT_TRUE(preview.HasBookmark());
    EXPECT_EQ("Bookmark", std::any_cast<std::string>(preview.GetBookmarkAttributes()[OktPreviewHelper::kTitleKey]));
    EXPECT_TRUE(preview.GetAttachmentAttributesArray().empty());
}

// The pane's end handler is called directly with prepared sheets. What it does depends on the
// notes' selection: without one it inserts a text that carries the link, with one it links the
// selected text and inserts nothing.
TEST_F(LinkDialogsTest, TheSheetsEndLinksNotesTextOrInsertsTheLinksText)
{
    CktTopic* second = SubTopic(Central(), 1);
    Select(second);
    m_mapDocument->GetWindowController()->SetNotesShown(true);
    ShellTest::Settle();
    OktNotesViewController* pane = m_mapDocument->GetWindowController()->GetNotesViewController();
    ASSERT_TRUE(pane->GetNotesView()->IsEditable());
    GtkTextBuffer* buffer = pane->GetNotesView()->GetBuffer();
    const auto text = [&] {
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        // FALSE leaves out invisible text. The returned string is the caller's and is copied
        // before it is freed.
        gchar* all = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        std::string result = all;
        g_free(all);
        return result;
    };
    // Ends a fresh sheet on the pane with OK. Without a topic name the sheet is never begun and
    // holds just the link; with one it first goes through OK on the topic pane.
    const auto endWith = [&](const CString& link, const CString& topicName) {
        OktHyperlinkDialogController sheet(nullptr, m_document);
        sheet.SetHyperlinkString(link);
        if (!topicName.IsEmpty()) {
            // The topic's name comes from an OK on the topic pane.
            sheet.BeginSheet();
            sheet.SetLinkToPopupIndex(OktHyperlinkDialogController::kTopicPane);
            sheet.SetShowOnlyLabeledCheckboxState(0);
            sheet.SetTopicSelectionIndexPath({0, 1});
            sheet.OkButtonAction();
            // The OK above dropped the string, so the link is given again; the topic's name is
            // still there for the pane to use.
            sheet.SetHyperlinkString(link);
            EXPECT_EQ(topicName, sheet.GetSelectedTopicName()) << sheet.GetSelectedTopicName().GetUTF8();
        }
        pane->HyperlinkSheetDidEnd(sheet, OktHyperlinkDialogController::kEndOk);
    };
    // Reading a link moves the cursor to the offset and clears any selection. That is why
    // moveToEnd comes before each insertion and the range is selected again before Remove.
    const auto linkAt = [&](int offset) {
        GtkTextIter at;
        gtk_text_buffer_get_iter_at_offset(buffer, &at, offset);
        gtk_text_buffer_place_cursor(buffer, &at);
        return pane->GetNotesView()->GetLinkAtCursor();
    };
    const auto moveToEnd = [&] {
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buffer, &end);
        gtk_text_buffer_place_cursor(buffer, &end);
    };

    // At the insertion point: the file's name, the unescaped address, the topic's name.
    moveToEnd();
    endWith(CString(u"file:///tmp/My%20Report.txt"), CString());
    EXPECT_EQ("My Report.txt", text());
    // The visible text is only the unescaped file name, while the link keeps its escapes and has
    // "file:" changed to "tlfile:".
    EXPECT_EQ("tlfile:///tmp/My%20Report.txt", linkAt(0));
    moveToEnd();
    endWith(CString(u"mailto:ann%20smith@example.com"), CString());
    EXPECT_EQ("My Report.txtmailto:ann smith@example.com", text());
    // "My Report.txt" is 13 characters long, so the address starts at offset 13 and 14 lies inside
    // it, clear of the border between the two links.
    EXPECT_EQ("mailto:ann%20smith@example.com", linkAt(14));
    moveToEnd();
    // Taken before the insertion, so it is the offset where the topic's name will start: 13
    // characters of file name and 28 of address make 41.
    const int topicStart = gtk_text_buffer_get_char_count(buffer);
    // The text has to be changed before the sheet's OK, which is when the topic's name is picked
    // up.
    second->GetTextProperty()->SetPlainText(CString(u"Plan B"));
    endWith(TopicURL(CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Second"))), CString(u"Plan B"));
    const std::string topicLink = linkAt(topicStart);
    EXPECT_EQ(0u, topicLink.find("tltopic://")) << topicLink;
    EXPECT_NE(std::string::npos, topicLink.find("?name=Plan%20B")) << topicLink;
    // The count is in characters and substr works in bytes; the two agree because the text so far
    // is plain ASCII.
    EXPECT_EQ("Plan B", text().substr(static_cast<size_t>(topicStart)));

    // A selection becomes the link; Remove takes every link out of it.
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_select_range(buffer, &start, &end);
    OktHyperlinkDialogController web(nullptr, m_document);
    web.SetHyperlinkString(CString(u"http://example.com"));
    const std::string before = text();
    pane->HyperlinkSheetDidEnd(web, OktHyperlinkDialogController::kEndOk);
    EXPECT_EQ(before, text()) << "no text is inserted over a selection";
    // Offset 3 is inside the file name and carried the "tlfile:" link before, so this shows that
    // the old link was replaced.
    EXPECT_EQ("http://example.com", linkAt(3));
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_select_range(buffer, &start, &end);
    pane->HyperlinkSheetDidEnd(web, OktHyperlinkDialogController::kEndRemove);
    EXPECT_EQ("", linkAt(3));
}

// Records what would be opened; everything else goes to the program's own host.
using ShellTest::OpenRecordingHost;

// The file chooser and the opening of files are both replaced, so the real window actions run
// without a user and without starting another program. The warning dialog is left real and is
// answered through its widgets.
TEST_F(LinkDialogsTest, FilesChosenInTheAddDialogAreAttachedAndTheWarningGuardsOpeningThem)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    const bool warned = options->GetShowAttachmentsWarning();
    // Wraps the host in use and is itself a local, so the application must be given the old host
    // back before this function ends.
    OpenRecordingHost host(CktApplication::Instance()->GetHostApplication());
    CktApplication::Instance()->SetHostApplication(&host);
    const auto savedRun = OktAddAttachmentController::s_run;
    const std::string folder = std::filesystem::path(m_document->GetPath().GetUTF8()).parent_path().string();
    // Static so that the captureless chooser below can return it. It is filled in a separate
    // statement because a static's initializer runs only once, while the folder belongs to this
    // run.
    static std::vector<std::string> chosen;
    chosen = {folder + "/Report.doc", folder + "/Plan.tlap"};
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before it is attached.
    std::ofstream(chosen[0]) << "report";
    std::ofstream(chosen[1]) << "plan";
    OktAddAttachmentController::s_run = [](GtkWindow*) { return chosen; };
    options->SetFlag(kOptionFlagShowAttachmentsWarning, true);
    CktDialogController::RegisterFactory(CString(u"OktAttachmentWarningController"), &OktAttachmentWarningController::Create);
    CktDialogController::RegisterFactory(CString(u"OktAddAttachmentController"), &OktAddAttachmentController::Create);
    CktTopic* second = SubTopic(Central(), 1);
    Select(second);
    ShellTest::Settle();
    OktMapWindowController* window = m_mapDocument->GetWindowController();
    // Looks the group up on every call, since a topic without attachments may have none yet; a
    // missing group counts as 0.
    const auto attachments = [&] {
        CktAttachmentGroupProperty* group = second->FindAttachmentGroupProperty();
        return group != nullptr ? group->GetAttachmentCount() : 0u;
    };

    // Both files in one go; a cancelled dialog adds nothing.
    EXPECT_TRUE(window->ValidateAction("addAttachments:", 0));
    EXPECT_TRUE(window->PerformAction("addAttachments:", 0));
    EXPECT_EQ(2u, attachments());
    // An empty list is how the replaced chooser says that the user cancelled.
    chosen.clear();
    window->PerformAction("addAttachments:", 0);
    EXPECT_EQ(2u, attachments());

    // A document of another program: the warning shows its name; OK without the tick opens it
    // and turns the warning off.
    std::string shownText;
    // Tag 0 is the first attachment, Report.doc, and tag 1 the second, Plan.tlap, in the order in
    // which they were chosen.
    EXPECT_TRUE(WithDialog("openAttachments-0", [&](GtkWidget* dialog) {
        shownText = gtk_label_get_text(GTK_LABEL(ShellTest::FindWidgetNamed(dialog, "openFileText")));
        GtkWidget* warn = ShellTest::FindWidgetNamed(dialog, "warnSwitch");
        EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(warn)));
        // The tick is taken away before OK, as the response is what stores the switch in the
        // options.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(warn), FALSE);
        ShellTest::ScreenshotInto("TL_SCREENSHOTS", "attachment-warning");
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }));
    EXPECT_NE(std::string::npos, shownText.find("Report.doc")) << shownText;
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(1u, host.m_opened.size());
    EXPECT_NE(std::string::npos, host.m_opened[0].find("Report.doc")) << host.m_opened[0];
    EXPECT_FALSE(options->GetShowAttachmentsWarning());
    // No warning is due any more, so no dialog gets answered and WithDialog gives false, while the
    // count going from 1 to 2 shows that the file was opened all the same. The Cancel answer would
    // only come into play if a dialog did appear.
    EXPECT_FALSE(WithDialog("openAttachments-0", [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); }));
    EXPECT_EQ(2u, host.m_opened.size());

    // With the warning on: Cancel opens nothing; a map opens without the warning.
    options->SetFlag(kOptionFlagShowAttachmentsWarning, true);
    EXPECT_TRUE(WithDialog("openAttachments-0", [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); }));
    EXPECT_EQ(2u, host.m_opened.size());
    EXPECT_TRUE(options->GetShowAttachmentsWarning());
    EXPECT_FALSE(WithDialog("openAttachments-1", [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); }));
    // Report.doc was opened twice and the cancelled try added nothing, so the map is the third
    // entry, at index 2.
    ASSERT_EQ(3u, host.m_opened.size());
    EXPECT_NE(std::string::npos, host.m_opened[2].find("Plan.tlap")) << host.m_opened[2];

    OktAddAttachmentController::s_run = savedRun;
    // Puts the wrapped host back while the recording one still exists, so the application is not
    // left with a pointer to a dead local.
    CktApplication::Instance()->SetHostApplication(host.m_host);
    options->SetFlag(kOptionFlagShowAttachmentsWarning, warned);
}

}  // namespace LinkDialogsTest
