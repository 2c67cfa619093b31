/*
 * Exercises the command that edits document-wide properties, from its fields through to the
 * property objects it writes. A command built with true picks up the document's present values in
 * its constructor, so the tests build a fresh one after each change instead of reusing an old one.
 * Fields are then altered, the command is run, and the outcome is read from the document group's
 * properties or through another new command. Much of the checking concerns null: a property that
 * is unset must read as a plain default, and must not turn into a stored value by accident.
 */
#include "CommandTestFixture.h"

#include "CktDateTimeStampsProperty.h"
#include "CktDescriptionProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentImpl.h"
#include "CktDocumentPathProperty.h"
#include "CktDocumentPropertyCommand.h"
#include "CktHyperlinkOptionsProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktModifiedProtectedProperty.h"
#include "CktTopic.h"
#include "CktVisibilityStyleProperty.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

class CktDocumentPropertyCommandTest : public CommandTestFixture {
protected:
    CktDocumentGroupProperty* Group() { return m_document->GetDocumentGroupProperty(); }
};

TEST_F(CktDocumentPropertyCommandTest, ModifyPasswordIsStoredHashedAndLeavesNoUndoEntry)
{
    CktDocumentPropertyCommand command(m_document.get(), true);
    EXPECT_FALSE(command.IsModifyProtected());
    command.SetModifyPassword(CString(u"s3cret-word"));
    // Run answers whether an undo step was left, not whether the command worked; success is read
    // from GetResult, which is true here.
    EXPECT_FALSE(Run(&command));
    EXPECT_TRUE(command.GetResult());
    EXPECT_TRUE(command.IsModifyProtected());
    const std::string xml = Snapshot(m_document.get());
    // The search covers the serialised document, so the password would be found wherever in the
    // XML it had been written in clear.
    EXPECT_EQ(std::string::npos, xml.find("s3cret-word"));
    EXPECT_TRUE(Group()->GetModifiedProtectedProperty()->IsPasswordMatching(CString(u"s3cret-word")));
    EXPECT_FALSE(Group()->GetModifiedProtectedProperty()->IsPasswordMatching(CString(u"other")));

    CktDocumentPropertyCommand clear(m_document.get(), true);
    EXPECT_TRUE(clear.IsModifyProtected());
    // An empty password takes the protection away; it does not set a blank one.
    clear.SetModifyPassword(CString());
    Run(&clear);
    EXPECT_FALSE(Group()->GetModifiedProtectedProperty()->IsProtected());
}

TEST_F(CktDocumentPropertyCommandTest, OnlyTheVersionNumberSwitchIsUndone)
{
    CktDocumentPropertyCommand command(m_document.get(), false);
    command.m_subject = CString(u"Plans");
    EXPECT_FALSE(Run(&command));
    // The temporary command reads the stored subject back, which shows the write happened although
    // no undo step came of it.
    EXPECT_EQ("Plans", Utf8(CktDocumentPropertyCommand(m_document.get(), true).m_subject));

    CktDocumentPropertyCommand hide(m_document.get(), true);
    hide.m_hideMapVersionNumber = true;
    RunAndCheckUndo(&hide);
    EXPECT_TRUE(Group()->GetVisibilityStyleProperty()->m_hideMapVersionNumber.GetValue());
}

TEST_F(CktDocumentPropertyCommandTest, AnUndoneVersionNumberSwitchReadsAsShownAndCanBeHiddenAgain)
{
    auto& flag = Group()->GetVisibilityStyleProperty()->m_hideMapVersionNumber;
    ASSERT_TRUE(flag.IsNull());
    CktDocumentPropertyCommand hide(m_document.get(), true);
    hide.m_hideMapVersionNumber = true;
    ASSERT_TRUE(Run(&hide));
    Undo();
    // Undo has to bring back null, the state before the first run, and not a stored false.
    ASSERT_TRUE(flag.IsNull());

    CktDocumentPropertyCommand shown(m_document.get(), true);
    EXPECT_FALSE(shown.m_hideMapVersionNumber);
    // The null flag was read as false, and writing that back counts as no change: no undo step,
    // and the flag stays null.
    EXPECT_FALSE(Run(&shown));
    EXPECT_TRUE(flag.IsNull());

    CktDocumentPropertyCommand again(m_document.get(), true);
    again.m_hideMapVersionNumber = true;
    EXPECT_TRUE(Run(&again));
    EXPECT_FALSE(flag.IsNull());
    EXPECT_TRUE(flag.GetValue());
}

TEST_F(CktDocumentPropertyCommandTest, RemovedValuesReadAsUnsetAndAreWrittenAgain)
{
    CktDateTimeStampsProperty* stamps = Group()->GetDateTimeStampsProperty();
    const CTime earlier(1000000.0);
    stamps->m_printed.SetValue(earlier);
    stamps->m_printed.SetNull();
    stamps->m_lastModified.SetValue(earlier);
    stamps->m_lastModified.SetNull();
    Group()->GetDocumentPathProperty()->m_documentPath.SetValue(CString(u"/old/folder"));
    Group()->GetDocumentPathProperty()->m_documentPath.SetNull();
    Group()->GetDescriptionProperty()->m_subject.SetValue(CString(u"Old"));
    Group()->GetDescriptionProperty()->m_subject.SetNull();

    CktDocumentPropertyCommand command(m_document.get(), true);
    EXPECT_EQ(0.0, command.m_printed.GetTime());
    EXPECT_TRUE(command.m_documentPath.IsEmpty());
    EXPECT_TRUE(command.m_subject.IsEmpty());

    // This is the same time the property held before SetNull. A check that compared only the
    // values and ignored the null state would see 1000000 on both sides and skip the write.
    command.m_lastModified = earlier;
    Run(&command);
    ASSERT_FALSE(stamps->m_lastModified.IsNull());
    EXPECT_EQ(earlier.GetTime(), stamps->m_lastModified.GetValue().GetTime());
}

TEST_F(CktDocumentPropertyCommandTest, HyperlinkBaseAndDocumentPath)
{
    m_host.m_path = CString(u"/home/someone/Maps/Plan.tlap");
    Group()->GetHyperlinkOptionsProperty()->m_baseUrl.SetValue(CString(u"http://example.org/"));
    CktDocumentPropertyCommand command(m_document.get(), true);
    EXPECT_EQ("http://example.org/", Utf8(command.m_hyperlinkBase));
    command.m_hyperlinkBase = CString();
    // This path is not stored as given: the property is null after the run.
    command.m_documentPath = CString(u"/somewhere/else");
    Run(&command);
    EXPECT_TRUE(Group()->GetHyperlinkOptionsProperty()->m_baseUrl.IsNull());
    // Without a relative file link no folder is written into the document.
    EXPECT_TRUE(Group()->GetDocumentPathProperty()->m_documentPath.IsNull());

    CktTopic* linked = Add(m_central, u"Spec");
    // An address without a scheme is a relative file link, so the next run records the document's
    // own folder.
    linked->GetHyperlinkProperty()->m_url.SetValue(CString(u"notes/spec.txt"));
    CktDocumentPropertyCommand rebased(m_document.get(), true);
    Run(&rebased);
    EXPECT_EQ(Utf8(m_document->GetFolder()), Utf8(Group()->GetDocumentPathProperty()->m_documentPath.GetValue()));

    // With the only relative link turned into a web address, running a command again removes the
    // recorded folder.
    linked->GetHyperlinkProperty()->m_url.SetValue(CString(u"https://example.org/spec"));
    CktDocumentPropertyCommand web(m_document.get(), true);
    Run(&web);
    EXPECT_TRUE(Group()->GetDocumentPathProperty()->m_documentPath.IsNull());
}

TEST_F(CktDocumentPropertyCommandTest, MapPartCannotExecute)
{
    CktDocumentPropertyCommand map(m_document.get(), true);
    EXPECT_TRUE(map.CanExecute());
    // The type is switched on the same document, so the differing answers of the two commands come
    // from the type alone.
    m_document->GetImpl()->SetDocumentType(kDocumentTypeMapPartArchive);
    CktDocumentPropertyCommand part(m_document.get(), true);
    EXPECT_FALSE(part.CanExecute());
}

}  // namespace
}  // namespace ThoughtLoomTest
