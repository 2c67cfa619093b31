/*
 * Runs the notes view controller against a real document and a fake pane, and checks what ends up
 * in the topic, on the undo stack and in the pane. A test stores XHTML for its topics, selects one
 * and shows the controller, which loads the pane; it then changes the pane's text and saves
 * through SaveNotes or SelectionChanged. Selecting alone does not move the pane, because the fake
 * only counts the scheduled call, so a test must call SelectionChanged itself. Results are read
 * back as XHTML bytes, as pictures under their tlnotes addresses, or as the whole document's XML,
 * which shows changes nobody asked for.
 */
#include "CommandTestFixture.h"

#include "CMemFile.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCppNotesViewController.h"
#include "CktCrossPlatformOptionsProperty.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktEventPublisher.h"
#include "CktImageDataProperty.h"
#include "CktNotesDataProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesPermissionsCommand.h"
#include "CktNotesPermissionsProperty.h"
#include "CktNotesViewHost.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktSpellingCheckerOptions.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "CktXmlException.h"
#include "EktImageType.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The notes pane as the controller sees it: a rich text with an edited flag.
class FakeNotesPane : public CktNotesViewHost {
public:
    // Hands out the present text whether or not it is edited; the flag is asked for separately
    // through IsEdited.
    void GetRichText(CktNotesRichText& text) override { text = m_text; }
    // Loading clears the edited flag, so notes that were just shown do not count as an edit and a
    // following SaveNotes writes nothing.
    void SetRichText(const CktNotesRichText& text) override
    {
        m_text = text;
        m_edited = false;
        ++m_loads;
    }
    bool IsEdited() override { return m_edited; }
    // Only the flag goes; the text stays as typed. A test that finds m_edited still set after a
    // save attempt knows that the save did not finish.
    void SaveDone() override { m_edited = false; }
    // Replaces the whole list while the runs stay as they are. Runs name their picture by its
    // position in this list, so the stored list has to keep the order of the one the pane handed
    // out.
    void PicturesStored(const std::vector<CktNotesPicture>& pictures) override { m_text.pictures = pictures; }
    void SetEditable(bool editable) override { m_editable = editable; }
    void SetTitle(const std::string& title) override { m_title = title; }
    // Messages are collected rather than overwritten, so a test can tell one report from the same
    // report made twice.
    void ReportSaveFailure(const std::string& message) override { m_failures.push_back(message); }
    // Counts the request and does nothing else. The controller is thus still on the old topic
    // after Select, and a test chooses when the change takes effect.
    void ScheduleSelectionChanged() override { ++m_scheduled; }

    // Replaces all text with one paragraph of one run; -1 means the run shows no picture. The
    // picture list is left alone, so earlier pictures stay in it without a run that uses them.
    // Typing "" gives a paragraph with an empty run, not a text without paragraphs.
    void Type(const std::string& text)
    {
        m_text.paragraphs.clear();
        CktNotesParagraph paragraph;
        paragraph.runs.push_back({text, {}, -1});
        m_text.paragraphs.push_back(paragraph);
        m_edited = true;
    }

    // Open to the tests, which add runs and pictures to it directly. Such a change does not set
    // m_edited, so the test has to set it before saving.
    CktNotesRichText m_text;
    bool m_edited = false;
    bool m_editable = false;
    int m_loads = 0;
    int m_scheduled = 0;
    std::string m_title;
    std::vector<std::string> m_failures;
};

// A controller whose store of the XHTML is refused, as a damaged notes part would.
class RefusingNotesController : public CktCppNotesViewController {
public:
    using CktCppNotesViewController::CktCppNotesViewController;

protected:
    // Throws before anything is stored, so the failure strikes in the middle of a save and the
    // controller has to turn the exception into a report.
    void StoreXhtml(CktNotesXhtmlDataProperty*, const std::string&, const std::string&) override
    {
        throw CktXmlException(CString(u"refused"));
    }
};

class CktNotesViewControllerTest : public CommandTestFixture {
protected:
    // Gives "" both for a topic that never had notes and for one whose notes were emptied, so
    // tests can compare with "" after an undo as well as after a deletion of the text.
    std::string StoredXhtml(CktTopic* topic)
    {
        // Looked up with the Find methods, which may return null, because a check must not add a
        // notes group to the topic it looks at.
        CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
        CktNotesXhtmlDataProperty* xhtml = notes != nullptr ? notes->FindNotesXhtmlDataProperty() : nullptr;
        if (xhtml == nullptr || xhtml->IsEmpty())
            return std::string();
        CMemFile file;
        xhtml->WriteXhtmlToFile(&file);
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        // Writing left the position at the end of the file; without going back, Read would deliver
        // nothing and the string would stay filled with zero bytes.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
        return bytes;
    }
    // Stores the XHTML as the topic's notes, outside any command.
    void SetNotes(CktTopic* topic, const std::string& xhtml)
    {
        CMemFile file;
        file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
        // Back to the first byte, since the reader is handed the same file object that was just
        // written.
        file.SeekToBegin();
        topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    }
    // Appends without clearing, so callers pass a new array. The cast keeps bytes from 0x80 up
    // from turning negative where char is signed.
    static void Fill(CktXmlByteArray& bytes, const std::string& text)
    {
        for (char c : text)
            bytes.Add(static_cast<unsigned char>(c));
    }
    static void AddEntry(CktNotesGroupProperty* notes, const std::string& text, const char16_t* extension = u"png")
    {
        CktXmlByteArray bytes;
        Fill(bytes, text);
        notes->AddNotesDataAndCreateUri(bytes, CString(extension));
    }
    // Built from pointer and count, not as a C string, so picture data with zero bytes in it, such
    // as a PNG, is compared in full.
    static std::string Text(const CktXmlByteArray& bytes) { return std::string(bytes.GetData(), bytes.GetData() + bytes.GetCount()); }

    // A member of the fixture, so it outlives the controllers, which are locals of the test bodies
    // and hold its address.
    FakeNotesPane m_pane;
};

TEST_F(CktNotesViewControllerTest, AnEditIsSavedAsOneUndoableCommandWhenTheTopicChanges)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktTopic* b = Add(m_central, u"Beta");
    SetNotes(b, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>Notes of B</p></html>");
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    // Selected before the controller is shown, because showing it loads the notes of the topic
    // selected at that moment.
    Select({a});
    controller.SetVisible(true);
    EXPECT_EQ(a, controller.GetCurrentTopic());
    EXPECT_EQ("Alpha", m_pane.m_title);
    EXPECT_TRUE(m_pane.m_editable);
    EXPECT_TRUE(m_pane.m_text.IsEmpty());

    // The double space and the ampersand are there to be changed on the way into XHTML, where a
    // plain run of spaces would collapse and a bare & is not allowed.
    m_pane.Type("first  note & more");
    const size_t undoBefore = UndoCount();
    Select({b});
    // The selection event has reached the controller, but it only asked for a later call; the edit
    // of Alpha is not saved until SelectionChanged runs.
    EXPECT_GT(m_pane.m_scheduled, 0);
    controller.SelectionChanged();
    // One step for the whole save, so a single undo takes back the XHTML and the preview text
    // together.
    EXPECT_EQ(undoBefore + 1, UndoCount());
    EXPECT_EQ(b, controller.GetCurrentTopic());
    EXPECT_EQ("Beta", m_pane.m_title);
    EXPECT_EQ("Notes of B", m_pane.m_text.GetPlainText());
    // The first of the two spaces is stored as U+00A0, the bytes C2 A0, and the second as an
    // ordinary space; & becomes &amp;.
    EXPECT_NE(std::string::npos, StoredXhtml(a).find("first\xC2\xA0 note &amp; more"));
    // The preview holds the text as typed, with ordinary spaces and a bare &, not the form used in
    // the XHTML.
    EXPECT_EQ("first  note & more", a->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->m_previewPlainText.GetValue().GetUTF8());

    // Undo while A is shown puts the earlier (empty) notes back into the pane.
    Select({a});
    controller.SelectionChanged();
    EXPECT_EQ("first  note & more", m_pane.m_text.GetPlainText());
    // The id is kept because the topic is looked up again after the undo instead of relying on the
    // old pointer.
    const CktId id = a->GetObjectId();
    Undo();
    EXPECT_EQ("", StoredXhtml(FindTopic(id)));
    // No SelectionChanged was called here: the visible controller reloads the pane by itself when
    // an undo or redo changes the notes it shows.
    EXPECT_TRUE(m_pane.m_text.IsEmpty());
    Redo();
    EXPECT_EQ("first  note & more", m_pane.m_text.GetPlainText());

    // Without an edit nothing is written.
    const size_t undoNow = UndoCount();
    // With nothing to save the call still succeeds; true means that no edit is left unsaved, not
    // that something was written.
    EXPECT_TRUE(controller.SaveNotes());
    EXPECT_EQ(undoNow, UndoCount());
}

TEST_F(CktNotesViewControllerTest, SeveralSelectedTopicsEmptyThePaneAndHidingUnsubscribes)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktTopic* b = Add(m_central, u"Beta");
    SetNotes(a, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>Of A</p></html>");
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    Select({a});
    // Taken before the controller is first shown, as the base for the counts below.
    const size_t subscriptions = m_document->GetEventPublisher()->GetSubscriptionCount();
    controller.SetVisible(true);
    controller.SetVisible(false);
    controller.SetVisible(true);
    // Showing adds two subscriptions. After show, hide, show the sum must still be two; if hiding
    // left its own behind, it would be four.
    EXPECT_EQ(subscriptions + 2, m_document->GetEventPublisher()->GetSubscriptionCount());
    Select({a, b});
    controller.SelectionChanged();
    // With two topics selected the pane belongs to neither, so it is emptied and locked; text
    // typed there would have no topic to go to.
    EXPECT_EQ(nullptr, controller.GetCurrentTopic());
    EXPECT_FALSE(m_pane.m_editable);
    EXPECT_TRUE(m_pane.m_text.IsEmpty());
    EXPECT_EQ("", m_pane.m_title);
    Select({a});
    controller.SelectionChanged();
    EXPECT_EQ("Of A", m_pane.m_text.GetPlainText());
    controller.SetVisible(false);
    // Hiding gives back both subscriptions and also empties the pane, so no notes linger in a pane
    // that is no longer kept up to date.
    EXPECT_EQ(subscriptions, m_document->GetEventPublisher()->GetSubscriptionCount());
    EXPECT_TRUE(m_pane.m_text.IsEmpty());
}

TEST_F(CktNotesViewControllerTest, AFailedSaveIsReportedAndTheEditStays)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktTopic* b = Add(m_central, u"Beta");
    RefusingNotesController controller(m_document.get(), &m_pane);
    Select({a});
    controller.SetVisible(true);
    m_pane.Type("precious words");
    Select({b});
    // The controller tries to save Alpha's edit before it turns to Beta, and the store throws.
    controller.SelectionChanged();
    ASSERT_EQ(1u, m_pane.m_failures.size());
    EXPECT_EQ("The notes could not be saved. Your changes are still in the notes pane.", m_pane.m_failures[0]);
    // The controller stays on Alpha although Beta is selected. Loading Beta's notes would
    // overwrite the pane, which holds the only copy of the unsaved words.
    EXPECT_EQ(a, controller.GetCurrentTopic());
    EXPECT_TRUE(m_pane.m_edited);
    EXPECT_EQ("precious words", m_pane.m_text.GetPlainText());
}

// The topic shown is deleted as a script deletes it: unsaved text in the pane is reported once
// and stays until the pane shows other notes; undoing the deletion keeps it with the topic.
// Without an edit the pane of the deleted topic takes no typing.
TEST_F(CktNotesViewControllerTest, AnEditOfADeletedTopicIsNotLostWithoutAWord)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktTopic* b = Add(m_central, u"Beta");
    SetNotes(b, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>Of B</p></html>");
    const CktId id = a->GetObjectId();
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    // Deletes through a command, so that Undo can bring the topic back, then makes the call that
    // the pane would otherwise only have scheduled. The pointer passed in must not be used
    // afterwards; the tests go by the id.
    const auto remove = [&](CktTopic* topic) {
        CktDeleteCommand command(m_document.get(), topic, false);
        CktCommand::ProcessInDocument(&command);
        controller.SelectionChanged();
    };
    Select({a});
    controller.SetVisible(true);
    m_pane.Type("precious words");
    remove(a);
    // An ASSERT, because the checks below mean something only if the topic is really gone.
    ASSERT_EQ(nullptr, FindTopic(id));
    ASSERT_EQ(1u, m_pane.m_failures.size());
    EXPECT_NE(std::string::npos, m_pane.m_failures[0].find("has been deleted")) << m_pane.m_failures[0];
    EXPECT_EQ("precious words", m_pane.m_text.GetPlainText());

    // Undone, the topic takes the text at the next save.
    Undo();
    ASSERT_NE(nullptr, FindTopic(id));
    // The edited flag survived the deletion, so this save finds the kept words and writes them to
    // the topic that the undo brought back.
    EXPECT_TRUE(controller.SaveNotes());
    EXPECT_NE(std::string::npos, StoredXhtml(FindTopic(id)).find("precious words"));

    // Deleted again with the edit saved, nothing selected then: the pane empties and takes no
    // typing.
    Select({FindTopic(id)});
    controller.SelectionChanged();
    // This time there is no unsaved text, so the deletion is not reported; the failure count
    // checked further down would otherwise be three.
    remove(FindTopic(id));
    Select({});
    controller.SelectionChanged();
    EXPECT_EQ(nullptr, controller.GetCurrentTopic());
    EXPECT_FALSE(m_pane.m_editable);
    EXPECT_TRUE(m_pane.m_text.IsEmpty());

    // After the report, another topic's notes replace the text.
    Select({b});
    controller.SelectionChanged();
    m_pane.Type("more words");
    remove(b);
    // One report for Alpha's first deletion and one for Beta's; the deletion of the saved Alpha in
    // between added none.
    EXPECT_EQ(2u, m_pane.m_failures.size());
    Select({m_central});
    controller.SelectionChanged();
    EXPECT_EQ(m_central, controller.GetCurrentTopic());
    // Moving on to the central topic replaces the leftover text without reporting it a second
    // time.
    EXPECT_EQ(2u, m_pane.m_failures.size());
    EXPECT_TRUE(m_pane.m_editable);
}

TEST_F(CktNotesViewControllerTest, ReadingNotesCreatesNothingAndReadOnlyNotesAreNotEditable)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    // The whole document as XML, so anything that the mere reading of notes created would show up
    // as a difference.
    const std::string before = Xml();
    bool editable = true;
    // A topic without notes loads as an empty text that may be edited, and its notes group is not
    // created until there is something to store.
    EXPECT_TRUE(controller.LoadTopicNotes(a, editable).IsEmpty());
    EXPECT_TRUE(editable);
    EXPECT_EQ(nullptr, a->FindNotesGroupProperty());
    EXPECT_EQ("", Difference(before, Xml()));

    SetNotes(a, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>Locked</p></html>");
    a->GetNotesGroupProperty()->GetNotesPermissionsProperty()->m_readOnly.SetValue(true);
    EXPECT_EQ("Locked", controller.LoadTopicNotes(a, editable).GetPlainText());
    // The same variable was true after the first call, so the load has to set it to false itself.
    EXPECT_FALSE(editable);
}

// The notes of "1", Tab, "x" as a map holds them ended the program each time they were shown.
TEST_F(CktNotesViewControllerTest, ATabAfterOneCharacterIsShownAndEditable)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktTopic* b = Add(m_central, u"Beta");
    // After the 1 come four no-break spaces (C2 A0 each) and one ordinary space: five blanks that
    // are read as a single tab, giving "1\tx". The line ends after the paragraph and after the
    // html element add no text.
    SetNotes(a, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>1\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0 x</p>\r\n</html>\r\n");
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    Select({b});
    controller.SetVisible(true);
    Select({a});
    controller.SelectionChanged();
    EXPECT_EQ(a, controller.GetCurrentTopic());
    EXPECT_EQ("1\tx", m_pane.m_text.GetPlainText());
    EXPECT_TRUE(m_pane.m_editable);
}

TEST_F(CktNotesViewControllerTest, PicturesAreKeptAddedAndRemovedWithTheirEntries)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktNotesGroupProperty* notes = a->GetNotesGroupProperty();
    for (int i = 0; i < 4; ++i)
        AddEntry(notes, "picture" + std::to_string(i));
    // Of the four entries in slots 0 to 3 only the last is used, twice; address 9 has no entry at
    // all.
    SetNotes(a, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>x<img src=\"tlnotes://3.png\"/>"
                "<img src=\"tlnotes://3.png\"/><img src=\"tlnotes://9.png\"/></p></html>");
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    Select({a});
    controller.SetVisible(true);
    // The two uses of entry 3 share one image key; the missing entry 9 is left out.
    ASSERT_EQ(2u, m_pane.m_text.pictures.size());
    EXPECT_EQ(m_pane.m_text.pictures[0].name, m_pane.m_text.pictures[1].name);
    EXPECT_EQ("picture3", std::string(m_pane.m_text.pictures[0].bytes.begin(), m_pane.m_text.pictures[0].bytes.end()));
    EXPECT_EQ(2u, controller.GetImageMap().size());

    // A pasted picture goes to the first free slot once the unused entries are gone.
    CktNotesPicture pasted;
    pasted.bytes = {'n', 'e', 'w'};
    pasted.extension = "png";
    m_pane.m_text.pictures.push_back(pasted);
    // Two pictures were loaded, at positions 0 and 1, so the pasted one is at 2.
    m_pane.m_text.paragraphs[0].runs.push_back({std::string(), {}, 2});
    m_pane.m_edited = true;
    ASSERT_TRUE(controller.SaveNotes());
    const std::string xhtml = StoredXhtml(a);
    // Slots 0, 1 and 2 are used by no run and are freed first, so the new picture gets 0. If it
    // were stored before that, it would land in slot 4. Entry 3 keeps its address, because the
    // XHTML refers to it.
    EXPECT_NE(std::string::npos, xhtml.find("<img src=\"tlnotes://3.png\"/><img src=\"tlnotes://3.png\"/><img src=\"tlnotes://0.png\"/>"))
        << xhtml;
    EXPECT_NE(nullptr, notes->LookupNotesDataProperty(CString(u"tlnotes://3.png")));
    EXPECT_NE(nullptr, notes->LookupNotesDataProperty(CString(u"tlnotes://0.png")));
    CktXmlByteArray bytes;
    CString extension;
    int index = 0;
    // Asks for the data rather than for the property, because an emptied entry can still hold its
    // slot.
    EXPECT_FALSE(notes->LookupNotesDataAndGetExtension(CString(u"tlnotes://1.png"), bytes, extension, index));
    // The pasted picture is now a kept one: a second save stores no new entry.
    m_pane.m_edited = true;
    ASSERT_TRUE(controller.SaveNotes());
    EXPECT_EQ(xhtml, StoredXhtml(a));

    // Emptied notes drop the XHTML and every entry.
    m_pane.Type("");
    ASSERT_TRUE(controller.SaveNotes());
    EXPECT_EQ("", StoredXhtml(a));
    EXPECT_FALSE(notes->LookupNotesDataAndGetExtension(CString(u"tlnotes://3.png"), bytes, extension, index));
}

// A picture pasted into the notes, where it takes the slot of an unused picture or a new one:
// undo gives back every picture in its own slot under its own address, byte for byte, and so
// do a redo and a second undo. An unused picture emptied by an earlier save has no "Index" but
// keeps its slot until the pasted one takes it.
TEST_F(CktNotesViewControllerTest, PastedPictureIsUndoneWithEveryEntryBackInItsSlot)
{
    // The text is the picture part of the notes and decides which of two entries are in use.
    // pastedUri is the address expected for the new picture, rendition gives the PDF entry a PNG
    // alternate, and savedBefore adds an earlier save that already empties an unused entry.
    struct Case {
        const char* name;
        const char* text;
        const char* pastedUri;
        bool rendition;
        bool savedBefore;
    };
    // In the first three cases the text uses only slot 0, so the PDF in slot 1 is unused and the
    // pasted picture becomes 1.png. In the last both slots are used and it goes to a new slot, 2.
    const Case cases[] = {
        {"unused picture", "<img src=\"tlnotes://0.png\"/>", "tlnotes://1.png", true, false},
        {"unused picture emptied before", "<img src=\"tlnotes://0.png\"/>", "tlnotes://1.png", true, true},
        {"unused picture without rendition emptied before", "<img src=\"tlnotes://0.png\"/>", "tlnotes://1.png", false, true},
        {"used pictures", "<img src=\"tlnotes://0.png\"/><img src=\"tlnotes://1.pdf\"/>", "tlnotes://2.png", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new topic for each case in the same document, so undo steps and XML pile up from case
        // to case. That is why counts and snapshots are taken afresh in each round.
        CktTopic* a = Add(m_central, u"Alpha");
        CktNotesGroupProperty* notes = a->GetNotesGroupProperty();
        AddEntry(notes, "first picture");
        AddEntry(notes, "%PDF-1.4 second picture", u"pdf");
        if (c.rendition) {
            // With true as second argument the alternate is made if it does not exist; with false,
            // as in later tests, it is only looked up and may be null.
            CktImageDataProperty* rendition = notes->LookupNotesDataProperty(CString(u"tlnotes://1.pdf"))->GetAlternateImage(0, true);
            CktXmlByteArray renditionBytes;
            Fill(renditionBytes, "png rendition");
            rendition->SetData(renditionBytes);
            rendition->m_imageType.SetValue(kImageTypePngImage);
        }
        SetNotes(a, std::string("<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>Two ") + c.text + "</p></html>");
        const CktId id = a->GetObjectId();
        CktCppNotesViewController controller(m_document.get(), &m_pane);
        Select({a});
        controller.SetVisible(true);
        const std::string initial = Xml();
        if (c.savedBefore) {
            m_pane.m_text.paragraphs[0].runs.push_back({" more", {}, -1});
            m_pane.m_edited = true;
            ASSERT_TRUE(controller.SaveNotes());
        }
        // The pictures as a reopened map finds them: in the slot their "Index" names, under the
        // address each one carries. Emptied entries are not written.
        const auto entries = [&] {
            std::string found;
            // Topic and group are fetched by id on each call, since the lambda runs again after
            // every undo and redo.
            CktNotesGroupProperty* group = FindTopic(id)->GetNotesGroupProperty();
            for (uint32_t slot = 0; slot < group->GetNotesDataPropertyCount(); ++slot) {
                CktNotesDataProperty* entry = group->GetNotesDataProperty(slot);
                if (entry == nullptr || entry->IsEmpty())
                    continue;
                const CString uri = entry->m_imageUri.IsNull() ? CString() : entry->m_imageUri.GetValue();
                found += std::to_string(slot) + ":" + (entry->m_index.IsNull() ? "-" : std::to_string(entry->m_index.GetValue())) + ":"
                       + Utf8(uri) + ":" + Text(entry->GetData()) + (group->LookupNotesDataProperty(uri) == entry ? "" : " (lost)") + ";";
            }
            return found;
        };
        // Written bytes are taken only where no emptied entry waits: writing drops those.
        const std::string before = c.savedBefore ? std::string() : Xml();
        const std::string entriesBefore = entries();
        // True when the earlier save has already emptied the PDF entry, which needs both the save
        // and a text without 1.pdf. In the last case the save happens, but the PDF is used and
        // stays.
        const bool emptiedBefore = c.savedBefore && std::string(c.text).find("1.pdf") == std::string::npos;
        ASSERT_EQ(std::string("0:0:tlnotes://0.png:first picture;") + (emptiedBefore ? "" : "1:1:tlnotes://1.pdf:%PDF-1.4 second picture;"),
                  entriesBefore);

        CktNotesPicture pasted;
        pasted.bytes = {'n', 'e', 'w'};
        pasted.extension = "png";
        m_pane.m_text.pictures.push_back(pasted);
        // The position is computed, since the notes load one or two pictures depending on the
        // case.
        m_pane.m_text.paragraphs[0].runs.push_back({std::string(), {}, static_cast<int>(m_pane.m_text.pictures.size() - 1)});
        m_pane.m_edited = true;
        const size_t undoBefore = UndoCount();
        ASSERT_TRUE(controller.SaveNotes());
        // Emptying the old entry, filling the slot and storing the XHTML make up one step, so one
        // undo has to restore all of it.
        ASSERT_EQ(undoBefore + 1, UndoCount());
        EXPECT_NE(std::string::npos, StoredXhtml(a).find(c.pastedUri)) << StoredXhtml(a);
        const std::string after = c.savedBefore ? std::string() : Xml();

        // The second round shows that an undo and a redo leave behind what the next ones need;
        // data given away by the first undo would be missing here.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            Undo();
            EXPECT_EQ(entriesBefore, entries());
            if (!c.savedBefore) {
                EXPECT_EQ("", Difference(before, Xml()));
            }
            Redo();
            if (!c.savedBefore) {
                EXPECT_EQ("", Difference(after, Xml()));
            }
        }
        // The loop ended with a redo, so the paste is taken back once more before the last
        // comparison.
        Undo();
        EXPECT_EQ(entriesBefore, entries());
        if (c.savedBefore) {
            // Undoing the earlier save too gives the notes back as they were at first.
            Undo();
            // After the second undo the PDF is back in slot 1 with its index, even where the
            // earlier save had emptied it.
            EXPECT_EQ("0:0:tlnotes://0.png:first picture;1:1:tlnotes://1.pdf:%PDF-1.4 second picture;", entries());
        }
        // With an earlier save two steps were undone, which leads back to the notes as first
        // shown; otherwise one step leads back to the state just before the paste.
        EXPECT_EQ("", Difference(c.savedBefore ? initial : before, Xml()));
        // The pane is shared by all cases; hiding empties it before the next controller uses it.
        controller.SetVisible(false);
    }
}

TEST_F(CktNotesViewControllerTest, PicturesOfOtherKindsShowTheirAlternateAndKeepTheirBytes)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktNotesGroupProperty* notes = a->GetNotesGroupProperty();
    AddEntry(notes, "%PDF-1.4 vector", u"pdf");
    AddEntry(notes, "emf picture", u"emf");
    AddEntry(notes, "wmf picture", u"wmf");
    AddEntry(notes, "xyz picture", u"xyz");
    CktImageDataProperty* rendition = notes->LookupNotesDataProperty(CString(u"tlnotes://1.emf"))->GetAlternateImage(0, true);
    CktXmlByteArray renditionBytes;
    Fill(renditionBytes, "png rendition");
    rendition->SetData(renditionBytes);
    rendition->m_imageType.SetValue(kImageTypePngImage);
    // An alternate without bytes is no rendition.
    notes->LookupNotesDataProperty(CString(u"tlnotes://3.xyz"))->GetAlternateImage(0, true)->m_imageType.SetValue(kImageTypePngImage);
    // Every entry is used, so a save has no reason to drop one.
    const std::string stored = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>x<img src=\"tlnotes://0.pdf\"/><img src=\"tlnotes://1.emf\"/>"
                               "<img src=\"tlnotes://2.wmf\"/><img src=\"tlnotes://3.xyz\"/></p></html>";
    SetNotes(a, stored);
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    Select({a});
    controller.SetVisible(true);

    // A PDF is shown itself, the picture of another kind through its rendition; without one
    // it keeps its place with its own bytes.
    struct Shown {
        const char* bytes;
        const char* extension;
    };
    // Only the EMF entry has a rendition with bytes, so it alone is shown as something else. The
    // XYZ entry has an alternate marked as PNG, but without data, and so falls back to its own
    // bytes.
    const Shown shown[] = {{"%PDF-1.4 vector", "pdf"}, {"png rendition", "png"}, {"wmf picture", "wmf"}, {"xyz picture", "xyz"}};
    // An ASSERT, because the loop below indexes the list by the expected count.
    ASSERT_EQ(std::size(shown), m_pane.m_text.pictures.size());
    for (size_t i = 0; i < std::size(shown); ++i) {
        const CktNotesPicture& picture = m_pane.m_text.pictures[i];
        EXPECT_EQ(shown[i].bytes, std::string(picture.bytes.begin(), picture.bytes.end())) << i;
        EXPECT_EQ(shown[i].extension, picture.extension) << i;
    }

    // An edit is saved with every entry, its bytes and its rendition as they were.
    m_pane.m_text.paragraphs[0].runs.push_back({" more", {}, -1});
    m_pane.m_edited = true;
    // The pane holds "png rendition" for the EMF picture. The save must go by the picture's entry
    // and not write the pane's bytes back, or the original "emf picture" would be lost.
    ASSERT_TRUE(controller.SaveNotes());
    EXPECT_NE(std::string::npos, StoredXhtml(a).find("<img src=\"tlnotes://0.pdf\"/><img src=\"tlnotes://1.emf\"/>"
                                                     "<img src=\"tlnotes://2.wmf\"/><img src=\"tlnotes://3.xyz\"/>"))
        << StoredXhtml(a);
    const char* const entries[][2] = {{"tlnotes://0.pdf", "%PDF-1.4 vector"}, {"tlnotes://1.emf", "emf picture"},
                                      {"tlnotes://2.wmf", "wmf picture"}, {"tlnotes://3.xyz", "xyz picture"}};
    for (const auto& entry : entries) {
        CktNotesDataProperty* data = notes->LookupNotesDataProperty(CString(entry[0]));
        ASSERT_NE(nullptr, data) << entry[0];
        EXPECT_EQ(entry[1], Text(data->GetData())) << entry[0];
    }
    CktImageDataProperty* kept = notes->LookupNotesDataProperty(CString(u"tlnotes://1.emf"))->GetAlternateImage(0, false);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ("png rendition", Text(kept->GetData()));
    EXPECT_EQ(kImageTypePngImage, kept->m_imageType.GetValue());
}

TEST_F(CktNotesViewControllerTest, ANewSvgPictureIsStoredWithAPngRendition)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    Select({a});
    controller.SetVisible(true);
    // The width of 24 and height of 16 are what the rendition's header is checked against at the
    // end.
    const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"16\">"
                            "<rect width=\"24\" height=\"16\" fill=\"#ff0000\"/></svg>\n";
    CktNotesPicture picture;
    picture.bytes.assign(svg.begin(), svg.end());
    picture.extension = "svg";
    m_pane.Type("x");
    m_pane.m_text.pictures.push_back(picture);
    m_pane.m_text.paragraphs[0].runs.push_back({std::string(), {}, 0});
    m_pane.m_edited = true;
    ASSERT_TRUE(controller.SaveNotes());

    // The entry keeps the drawing itself; its rendition is a PNG picture of the drawing's size.
    CktNotesDataProperty* entry = a->FindNotesGroupProperty()->LookupNotesDataProperty(CString(u"tlnotes://0.svg"));
    ASSERT_NE(nullptr, entry) << StoredXhtml(a);
    EXPECT_EQ(svg, Text(entry->GetData()));
    CktImageDataProperty* rendition = entry->GetAlternateImage(0, false);
    ASSERT_NE(nullptr, rendition);
    EXPECT_EQ(kImageTypePngImage, rendition->m_imageType.GetValue());
    const std::string png = Text(rendition->GetData());
    // The reads below go up to byte 23, so the data has to be longer than that.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(0, png.compare(0, 8, "\x89PNG\r\n\x1A\n"));
    // Reads four bytes, highest first, as PNG stores its numbers: 00 00 00 18 gives 24. The casts
    // keep a byte from 0x80 up from spreading its sign over the others.
    const auto side = [&](size_t at) {
        return static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
               static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
    };
    // A PNG starts with 8 bytes of signature, then 4 of chunk length and 4 of chunk type, so the
    // header's width is at 16 and its height at 20.
    EXPECT_EQ(24, side(16));
    EXPECT_EQ(16, side(20));

    // Without alternate images saved, a new drawing gets none.
    m_document->GetDocumentGroupProperty()->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.SetValue(false);
    m_pane.m_text.pictures.push_back(picture);
    m_pane.m_text.pictures.back().name.clear();
    // The first drawing is at position 0 of the pane's list, the one just added at 1.
    m_pane.m_text.paragraphs[0].runs.push_back({std::string(), {}, 1});
    m_pane.m_edited = true;
    ASSERT_TRUE(controller.SaveNotes());
    CktNotesDataProperty* second = a->FindNotesGroupProperty()->LookupNotesDataProperty(CString(u"tlnotes://1.svg"));
    ASSERT_NE(nullptr, second) << StoredXhtml(a);
    // The drawing itself is stored as before; only the rendition depends on the option.
    EXPECT_EQ(nullptr, second->GetAlternateImage(0, false));
}

TEST_F(CktNotesViewControllerTest, NotesAreCheckedAsOneTypesWhenTheMapAndTheOptionsAskForIt)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    ASSERT_NE(nullptr, options->GetSpellingCheckerSettings());
    // A reference into the options of the whole application, not of this document. Its value is
    // put back at the end, so tests that run later in the same process do not see the last case's
    // setting.
    bool& typing = options->GetSpellingCheckerSettings()->m_checkSpellingAsYouType;
    const bool before = typing;
    auto& stored = m_document->GetDocumentGroupProperty()->GetDocumentSpellingOptionsProperty()->m_autoSpellingEnabled;
    struct Case {
        int map;  // -1: never stored
        bool options;
        bool checked;
    };
    // A map that never stored the setting counts as on: {-1, true} is checked. Either side can
    // switch checking off: {0, true} and {1, false} are not checked.
    const Case cases[] = {{-1, true, true}, {1, true, true}, {0, true, false}, {1, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        if (c.map < 0)
            stored.SetNull();
        else
            stored.SetValue(c.map == 1);
        typing = c.options;
        // Depends on the map alone, so it stays true for {1, false}, where the options turn the
        // checking off.
        EXPECT_EQ(c.map != 0, CktCppNotesViewController::IsAutoSpellingEnabled(m_document.get())) << c.map;
        EXPECT_EQ(c.checked, CktCppNotesViewController::ChecksSpellingWhileTyping(m_document.get())) << c.map << " " << c.options;
    }
    typing = before;
    EXPECT_FALSE(CktCppNotesViewController::ChecksSpellingWhileTyping(nullptr));
}

TEST_F(CktNotesViewControllerTest, PermissionsAreReadWithoutChangesAndWrittenAsOneChange)
{
    CktTopic* a = Add(m_central, u"Alpha");
    const std::string before = Xml();
    const size_t undo = UndoCount();
    // Neither making the command nor asking it for the state may create the notes group, and
    // running it without a change must leave no undo step.
    CktNotesPermissionsCommand fresh(m_document.get(), a);
    EXPECT_FALSE(fresh.GetReadOnly());
    EXPECT_EQ(nullptr, a->FindNotesGroupProperty());
    Run(&fresh);
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ("", Difference(before, Xml()));

    CktNotesPermissionsCommand lock(m_document.get(), a);
    lock.SetReadOnly(true);
    // Taken just before the run, so the undo is measured against the state the command started
    // from.
    const std::string unlocked = Xml();
    EXPECT_TRUE(Run(&lock));
    EXPECT_TRUE(CktNotesPermissionsCommand::IsReadOnly(a));
    CktCppNotesViewController controller(m_document.get(), &m_pane);
    bool editable = true;
    // The lock set by the command has to reach the controller: both go by the same permission
    // stored with the topic.
    controller.LoadTopicNotes(a, editable);
    EXPECT_FALSE(editable);
    const CktId id = a->GetObjectId();
    Undo();
    EXPECT_EQ("", Difference(unlocked, Xml()));
    EXPECT_FALSE(CktNotesPermissionsCommand::IsReadOnly(FindTopic(id)));
}

}  // namespace
}  // namespace ThoughtLoomTest
