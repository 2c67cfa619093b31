// The document group and its information and option properties: children made on first
// request and dropped when empty, the values reading completes, the change hooks of every
// settings class, undo leaving settings alone, the language tag and the preview picture's part.
#include "CMemFile.h"
#include "CktAccessGroupProperty.h"
#include "CktAccessProperty.h"
#include "CktCategoryProperty.h"
#include "CktCommentsOptionsProperty.h"
#include "CktCommentsProperty.h"
#include "CktCompanyProperty.h"
#include "CktCrossPlatformOptionsProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDescriptionProperty.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentPathProperty.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktHyperlinkOptionsProperty.h"
#include "CktKeywordsProperty.h"
#include "CktLanguageProperty.h"
#include "CktLockedProperty.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktModifiedProtectedProperty.h"
#include "CktPdfExportOptionsProperty.h"
#include "CktPresenceGroupProperty.h"
#include "CktPresenceProperty.h"
#include "CktPreviewImageDataProperty.h"
#include "CktPreviewOptionsProperty.h"
#include "CktPrintingFontInternal.h"
#include "CktPrintingOptionsProperty.h"
#include "CktReviewGroupProperty.h"
#include "CktReviewOptionsProperty.h"
#include "CktReviewStatusProperty.h"
#include "CktReviewerFormattingProperty.h"
#include "CktReviewerIconDataProperty.h"
#include "CktReviewerSettingsGroupProperty.h"
#include "CktStatisticsProperty.h"
#include "CktTopic.h"
#include "CktTopicReviewProperty.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlByteArray.h"
#include "CktXmlLanguageAttribute.h"
#include "EktImageType.h"
#include "Settings/DocumentSettingsTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {
namespace {

using DocumentGroupTest = DocumentSettingsTest;

// A getter here has a side effect: the first call makes the child and keeps it, so a second call
// must return the same pointer. Asking must still leave the saved text unchanged, because a child
// without values counts as empty and an empty group is left out.
TEST_F(DocumentGroupTest, GettersMakeEachChildOnceAndAGroupOnlyAskedForIsNotWritten)
{
    CktMap* map = MakeDocumentMap();
    // Asked before the first GetDocumentGroupProperty call, since that call makes the group and
    // would turn this answer to true.
    EXPECT_FALSE(map->HasDocumentGroupProperty());
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    ASSERT_NE(nullptr, group);
    EXPECT_TRUE(map->HasDocumentGroupProperty());
    EXPECT_EQ(group, map->GetDocumentGroupProperty());

    CktUserProperty* author = group->GetAuthorProperty();
    EXPECT_EQ(author, group->GetAuthorProperty());
    // These four slots share one class, so a getter that returned a neighbour's slot would still
    // compile. Comparing each pair once, with j starting after i, shows that they are four
    // separate objects.
    const CktUserProperty* roles[] = {group->GetCreatorProperty(), group->GetLastModificatorProperty(), author, group->GetManagerProperty()};
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            EXPECT_NE(roles[i], roles[j]) << i << " " << j;
    // More children are made so that the emptiness check below covers a group with many filled
    // slots, not one with only the user roles.
    EXPECT_NE(nullptr, group->GetLanguageProperty());
    EXPECT_NE(nullptr, group->GetPrintingOptionsProperty());
    EXPECT_NE(nullptr, group->GetPdfExportOptionsProperty());
    EXPECT_NE(nullptr, group->GetPreviewImageDataProperty());
    EXPECT_NE(nullptr, group->GetCrossPlatformOptionsProperty());

    // Every child only asked for is empty, so is the group: nothing is written.
    EXPECT_TRUE(group->IsEmpty());
    // The bare name is searched for, without bracket or prefix, so an opening tag, a closing tag
    // or a self-closed element would each be caught.
    const std::string xml = XmlText(map);
    EXPECT_EQ(std::string::npos, xml.find("DocumentGroup")) << xml;
}

// Cross-platform options are made first and must come out last, while the creator is made third
// and must come out first. The position in the text therefore follows the slot, not the time of
// making.
TEST_F(DocumentGroupTest, ChildrenAreWrittenInTheirSlotOrderWhateverTheOrderTheyWereMadeIn)
{
    CktMap* map = MakeDocumentMap();
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.SetValue(false);
    group->GetKeywordsProperty()->m_keywords.SetValue(CString(u"plans"));
    group->GetCreatorProperty()->m_userName.SetValue(CString(u"Ann"));
    group->GetAuthorProperty()->m_userName.SetValue(CString(u"Bob"));
    group->GetDocumentPathProperty()->m_documentPath.SetValue(CString(u"/tmp/a.tlap"));
    const std::string xml = XmlText(map);
    // The blank after each name matters: it keeps a longer element name with the same beginning
    // from matching. It also means the element must carry an attribute, which is why each child
    // was given a value above.
    const char* order[] = {"<ap:Creator ", "<ap:Author ", "<ap:Keywords ", "<ap:DocumentPath ", "<ap:CrossPlatformOptions "};
    size_t last = 0;
    for (const char* name : order) {
        const size_t at = xml.find(name);
        // The assertion has to stop the test here. A missing element gives npos, the largest
        // size_t, which would pass the "comes later" comparison below.
        ASSERT_NE(std::string::npos, at) << name << "\n" << xml;
        EXPECT_LT(last, at) << name;
        last = at;
    }

    // The editing callback changes nothing, so this is a plain write and read of the map.
    CktMap* read = ReadEdited(map, [](std::string&) {});
    ASSERT_NE(nullptr, read);
    CktDocumentGroupProperty* readGroup = read->GetDocumentGroupProperty();
    EXPECT_EQ("Bob", Utf8Of(readGroup->GetAuthorProperty()->m_userName.GetValue()));
    EXPECT_EQ("Ann", Utf8Of(readGroup->GetCreatorProperty()->m_userName.GetValue()));
    // False can only come from the text here: an absent attribute is completed to true on reading,
    // as the test of the empty option elements shows.
    EXPECT_FALSE(readGroup->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.GetValue());
    // Reading completed the option the map lacked; nothing else changed.
    std::string completed = xml;
    // The searched text SaveAlternateImages="false" is 27 characters long: 19 for the name, 1 for
    // the equals sign and 7 for the quoted value. The insertion thus lands right behind its
    // closing quote. Changing the name or the value means changing the 27 too.
    completed.insert(completed.find("SaveAlternateImages=\"false\"") + 27, " SaveChartPreviewImages=\"true\"");
    EXPECT_EQ(completed, XmlText(read));
}

// The setter has two uses: with an object it replaces the child, with null it empties the slot,
// after which the getter works as on first request.
TEST_F(DocumentGroupTest, TheVisibilityStyleIsReplacedAndMadeAfreshWhenTheSlotWasEmptied)
{
    CktMap* map = MakeDocumentMap();
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    CktVisibilityStyleProperty* first = group->GetVisibilityStyleProperty();
    EXPECT_EQ(first, group->GetVisibilityStyleProperty());
    auto* offered = CktVisibilityStyleProperty::New(m_pMapContext);
    offered->m_hideImages.SetValue(true);
    // The getter must then return this very object, not a copy. The pointer in first is not used
    // after this call.
    group->SetVisibilityStyleProperty(offered);
    EXPECT_EQ(offered, group->GetVisibilityStyleProperty());
    // Keywords and cross-platform options get values only so that they are written. They stand on
    // either side of the visibility style and show that a replaced child still takes its own
    // slot's place.
    group->GetKeywordsProperty()->m_keywords.SetValue(CString(u"k"));
    group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.SetValue(true);
    const std::string xml = XmlText(map);
    const size_t visibility = xml.find("<ap:VisibilityStyle ");
    ASSERT_NE(std::string::npos, visibility) << xml;
    EXPECT_LT(xml.find("<ap:Keywords "), visibility);
    EXPECT_LT(visibility, xml.find("<ap:CrossPlatformOptions "));
    CktMap* read = ReadEdited(map, [](std::string&) {});
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideImages.GetValue());

    // The offered style had hidden images set to true, so false below shows that the getter made a
    // new object and did not bring back the old one.
    group->SetVisibilityStyleProperty(nullptr);
    CktVisibilityStyleProperty* fresh = group->GetVisibilityStyleProperty();
    ASSERT_NE(nullptr, fresh);
    EXPECT_FALSE(fresh->m_hideImages.GetValue());
}

// The part takes its copy when it is made, so the change has to come afterwards to show that the
// two no longer affect each other.
TEST_F(DocumentGroupTest, AMapPartMadeFromAMapHoldsAnIndependentCopyOfItsGroup)
{
    CktMap* map = MakeDocumentMap();
    map->GetDocumentGroupProperty()->GetKeywordsProperty()->m_keywords.SetValue(CString(u"original"));
    CktMapPart* part = CktMapPart::New(m_pMapContext, map);
    Track(part);
    part->GetDocumentGroupProperty()->GetKeywordsProperty()->m_keywords.SetValue(CString(u"changed"));
    // The keyword check reaches one level deeper than the pointer check below: two different
    // groups could still share one keywords child, and then the map would read "changed".
    EXPECT_EQ("original", Utf8Of(map->GetDocumentGroupProperty()->GetKeywordsProperty()->m_keywords.GetValue()));
    EXPECT_NE(map->GetDocumentGroupProperty(), part->GetDocumentGroupProperty());
}

// An element that is present but bare gets its defaults while being read, and those become real
// values that are written out. This differs from a child made by a getter, which keeps its initial
// values.
TEST_F(DocumentGroupTest, EmptyOptionElementsReadWithTheirDefaultsAndAreWrittenWithAllOfThem)
{
    // The two fonts are given as bare elements as well, so that the completion of nested elements
    // is covered along with that of their parent.
    CktMap* read = ReadWithDocumentGroup(
        "<ap:HyperlinkOptions/><ap:PreviewOptions/><ap:CommentsOptions/>"
        "<ap:PrintingOptions><ap:HeaderFont/><ap:FooterFont/></ap:PrintingOptions><ap:PdfExportOptions/>"
        "<ap:DocumentSpellingOptions/><ap:CrossPlatformOptions/>");
    ASSERT_NE(nullptr, read);
    CktDocumentGroupProperty* group = read->GetDocumentGroupProperty();
    EXPECT_TRUE(group->GetCommentsOptionsProperty()->m_trackChanges.GetValue());
    EXPECT_FALSE(group->GetHyperlinkOptionsProperty()->m_defaultToAbsolute.GetValue());
    // A false result alone would not tell a completed value from a missing one, so null is checked
    // separately. The base address below has no default and must stay null.
    EXPECT_FALSE(group->GetHyperlinkOptionsProperty()->m_defaultToAbsolute.IsNull());
    EXPECT_TRUE(group->GetHyperlinkOptionsProperty()->m_baseUrl.IsNull());
    EXPECT_TRUE(group->GetDocumentSpellingOptionsProperty()->m_autoSpellingEnabled.GetValue());
    EXPECT_TRUE(group->GetPreviewOptionsProperty()->m_includeDocumentPreview.GetValue());
    EXPECT_TRUE(group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.GetValue());
    EXPECT_TRUE(group->GetCrossPlatformOptionsProperty()->m_saveChartPreviewImages.GetValue());

    CktPrintingOptionsProperty* printing = group->GetPrintingOptionsProperty();
    EXPECT_EQ(5.0f, printing->m_leftMargin.GetValue());
    EXPECT_EQ(5.0f, printing->m_bottomMargin.GetValue());
    EXPECT_EQ(kPageOrientationAutomatic, printing->m_pageOrientation.GetValue());
    EXPECT_EQ(1u, printing->m_verticalNumberOfPages.GetValue());
    EXPECT_EQ(1u, printing->m_horizontalNumberOfPages.GetValue());
    EXPECT_TRUE(printing->m_fitToPage.GetValue());
    EXPECT_FALSE(printing->m_printPageSeparators.GetValue());
    EXPECT_TRUE(printing->m_printBackground.GetValue());
    EXPECT_TRUE(printing->m_printBorder.GetValue());
    EXPECT_FALSE(printing->m_printHeader.GetValue());
    EXPECT_EQ(0xFF000000u, printing->m_borderColor.GetValue());
    EXPECT_EQ(kTextAlignmentCenter, printing->m_headerTextAlignment.GetValue());
    EXPECT_EQ(kTextAlignmentLeft, printing->m_footerTextAlignment.GetValue());
    // An empty header text is a value, not an absence: it is expected in the written text as
    // HeaderText="" further down.
    EXPECT_EQ("", Utf8Of(printing->m_headerText.GetValue()));
    EXPECT_EQ("Arial", Utf8Of(printing->GetFooterFontName()));
    EXPECT_EQ(8.0f, printing->GetHeaderFontSize());
    EXPECT_FALSE(printing->IsHeaderFontStrikethrough());

    CktPdfExportOptionsProperty* pdf = group->GetPdfExportOptionsProperty();
    EXPECT_EQ(kPdfVersion1_4, pdf->m_pdfVersion.GetValue());
    EXPECT_EQ(kPdfResolution300, pdf->m_pdfResolution.GetValue());
    EXPECT_EQ(kPdfUnitsInches, pdf->m_pdfUnits.GetValue());
    EXPECT_EQ(100u, pdf->m_scaling.GetValue());
    EXPECT_TRUE(pdf->m_isPageStandard.GetValue());
    EXPECT_TRUE(pdf->m_openPdfAfterExport.GetValue());
    EXPECT_TRUE(pdf->m_title.IsNull());
    EXPECT_TRUE(pdf->m_passwordOpenDocument.IsNull());

    const std::string xml = XmlText(read);
    // The counts pin how many attributes completion writes. An option that gains a default raises
    // the number here, and one that loses its default lowers it.
    EXPECT_EQ(19u, AttributesOf(xml, "ap:PrintingOptions").size()) << xml;
    EXPECT_EQ(7u, AttributesOf(xml, "ap:HeaderFont").size()) << xml;
    EXPECT_EQ(7u, AttributesOf(xml, "ap:FooterFont").size()) << xml;
    const std::vector<std::string> pdfAttributes = AttributesOf(xml, "ap:PdfExportOptions");
    EXPECT_EQ(13u, pdfAttributes.size()) << xml;
    // The name is taken by value because the loop body shortens it.
    for (std::string name : pdfAttributes) {
        // Drops a namespace prefix: "ap:Title" becomes "Title". For a name without a colon, find
        // returns npos, npos + 1 wraps to 0, and the whole name is kept.
        name = name.substr(name.find(':') + 1);
        // These options have no default, so they must stay out of the text instead of appearing
        // with empty values. Whole names are compared, so "Margin" would not match a longer name
        // that ends in it.
        for (const char* absent : {"Title", "Author", "Subject", "Creator", "Keyword", "Producer", "CustomWidth", "CustomHeight", "Margin",
                                   "PasswordOpenDocument", "PasswordChangePermissions", "AllowPrinting", "UseSecurity"})
            EXPECT_NE(absent, name);
    }
    EXPECT_NE(std::string::npos, xml.find("HeaderText=\"\"")) << xml;

    // Written again, the completed options read back as they are.
    CktMap* again = ReadEdited(read, [](std::string&) {});
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(xml, XmlText(again));
}

// Completion fills only what is absent: a value in the text wins over the default, and a text that
// names no known choice is kept beside the default that the getter reports.
TEST_F(DocumentGroupTest, ValuesAndUnknownTextsReadAreKeptAndWrittenBackAsTheyWere)
{
    CktMap* read = ReadWithDocumentGroup(
        "<ap:CommentsOptions TrackChanges=\"false\"/>"
        "<ap:PrintingOptions PageOrientation=\"urn:corvane:Sideways\" LeftMargin=\"12.5\"/>"
        "<ap:PdfExportOptions PdfResolution=\"urn:corvane:PdfResolution999\" PasswordOpenDocument=\" open &amp; shut \"/>"
        "<ap:CrossPlatformOptions SaveAlternateImages=\"false\"/>");
    ASSERT_NE(nullptr, read);
    CktDocumentGroupProperty* group = read->GetDocumentGroupProperty();
    EXPECT_FALSE(group->GetCommentsOptionsProperty()->m_trackChanges.GetValue());
    EXPECT_FALSE(group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.GetValue());
    EXPECT_TRUE(group->GetCrossPlatformOptionsProperty()->m_saveChartPreviewImages.GetValue());
    CktPrintingOptionsProperty* printing = group->GetPrintingOptionsProperty();
    // The unknown orientation reads as automatic, yet "urn:corvane:Sideways" is written back
    // below. Saving a map therefore does not replace such a text with the default.
    EXPECT_EQ(kPageOrientationAutomatic, printing->m_pageOrientation.GetValue());
    EXPECT_EQ(12.5f, printing->m_leftMargin.GetValue());
    // Completion works per attribute, not per element: the left margin keeps its 12.5 while the
    // right one, absent from the same element, becomes 5.
    EXPECT_EQ(5.0f, printing->m_rightMargin.GetValue());
    CktPdfExportOptionsProperty* pdf = group->GetPdfExportOptionsProperty();
    EXPECT_EQ(kPdfResolution300, pdf->m_pdfResolution.GetValue());
    // The escaped ampersand is decoded for the value and escaped again on writing, and the blanks
    // at both ends survive, since trimming would change the password.
    EXPECT_EQ(" open & shut ", Utf8Of(pdf->m_passwordOpenDocument.GetValue()));

    const std::string xml = XmlText(read);
    EXPECT_NE(std::string::npos, xml.find("\"urn:corvane:Sideways\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("\"urn:corvane:PdfResolution999\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("\" open &amp; shut \"")) << xml;
}

// The same options have two starting states. Made by a getter, the left margin is 0 and the
// scaling 0; read from a bare element they are 5 and 100. Code that makes options itself must set
// what it needs.
TEST_F(DocumentGroupTest, OptionsMadeByAGetterKeepTheInitialValuesAndTheirFontsTheReadDefaults)
{
    CktMap* map = MakeDocumentMap();
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    EXPECT_FALSE(group->GetPreviewOptionsProperty()->m_includeDocumentPreview.GetValue());
    EXPECT_FALSE(group->GetCommentsOptionsProperty()->m_trackChanges.GetValue());
    EXPECT_EQ(0u, group->GetPdfExportOptionsProperty()->m_scaling.GetValue());
    EXPECT_EQ(0u, group->GetVersionProperty()->m_major.GetValue());

    CktPrintingOptionsProperty* printing = group->GetPrintingOptionsProperty();
    EXPECT_EQ(0.0f, printing->m_leftMargin.GetValue());
    // The cast lets the check look at the plain number 0, without saying that it matches one of
    // the named choices.
    EXPECT_EQ(0, static_cast<int>(printing->m_pageOrientation.GetValue()));
    EXPECT_EQ(0, static_cast<int>(printing->m_headerTextAlignment.GetValue()));
    EXPECT_TRUE(printing->m_fitToPage.IsNull());
    // Both fonts exist from the start, without attributes.
    const std::string made = XmlText(printing);
    EXPECT_NE(std::string::npos, made.find("HeaderFont")) << made;
    EXPECT_NE(std::string::npos, made.find("FooterFont")) << made;
    EXPECT_TRUE(printing->GetHeaderFontInternal()->GetNameValue().IsNull());

    // The stored font name is still null, so "Arial" comes from the accessor, which answers with
    // the read default when no value is held. Asking stores nothing.
    EXPECT_EQ("Arial", Utf8Of(printing->GetHeaderFontName()));
    EXPECT_FALSE(printing->IsHeaderFontBold());
    EXPECT_FALSE(printing->IsFooterFontItalic());
    EXPECT_FALSE(printing->IsFooterFontUnderline());
    EXPECT_EQ(8.0f, printing->GetFooterFontSize());
    EXPECT_EQ(0xFF000000u, printing->GetFooterFontColor());

    // Header and footer are set to different things so that a mix-up would show: the footer must
    // stay not bold, and the header must keep "Arial".
    printing->SetHeaderFontSize(11.5f);
    printing->SetHeaderFontBold(true);
    printing->SetFooterFontName(CString(u"Liberation Serif"));
    EXPECT_EQ(11.5f, printing->GetHeaderFontSize());
    EXPECT_TRUE(printing->IsHeaderFontBold());
    EXPECT_FALSE(printing->IsFooterFontBold());
    EXPECT_EQ("Liberation Serif", Utf8Of(printing->GetFooterFontName()));
    EXPECT_EQ("Arial", Utf8Of(printing->GetHeaderFontName()));
    // Values held by a font count for its parent. Otherwise options with only a font changed would
    // be dropped on saving.
    EXPECT_FALSE(printing->IsEmpty());

    // A font value set to the value it holds reports nothing.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    printing->SetHeaderFontSize(11.5f);
    EXPECT_EQ(nullptr, m_pMapHost->GetLastEmittedRollforwardDelta());
    // A different size must emit a delta. This shows that the host was really recording, so the
    // null above comes from the unchanged value.
    printing->SetHeaderFontSize(12.0f);
    EXPECT_NE(nullptr, m_pMapHost->GetLastEmittedRollforwardDelta());
    m_pMapHost->SetEmittingDeltas(false);
}

// Each row holds one class and the answers expected from it, called through the base pointer so
// that the overrides are what is tested. A class used in several slots, such as the user, needs
// only one row.
TEST_F(DocumentGroupTest, EveryClassAnswersItsChangeHooks)
{
    CktMap* map = MakeDocumentMap();
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    CktReviewGroupProperty* review = map->GetReviewGroupProperty();
    CktReviewerSettingsGroupProperty* reviewer = review->AddReviewerSettings(CString(u"R"), CString(u"r@example.org"));
    CktTopic* central = Central(map);
    // This group is made on its own and not reached through the map, unlike the other objects in
    // the table, so it is handed to Track.
    CktAccessGroupProperty* access = CktAccessGroupProperty::New(m_pMapContext);
    Track(access);
    // The three flags are independent. Review options, for example, invalidate every defaults
    // cache without marking the document as modified, while keywords do the reverse. Only the
    // comments and the topic review, which belong to a topic, take part in rollback.
    const struct {
        const char* name;
        CktDataModelValueProperty* property;
        bool rollback;
        bool modifying;
        bool allCaches;
    } cases[] = {
        {"User", group->GetAuthorProperty(), false, true, false},
        {"Company", group->GetCreatorCompanyProperty(), false, true, false},
        {"Category", group->GetCategoryProperty(), false, true, false},
        {"Description", group->GetDescriptionProperty(), false, true, false},
        {"Keywords", group->GetKeywordsProperty(), false, true, false},
        {"DocumentPath", group->GetDocumentPathProperty(), false, false, false},
        {"DateTimeStamps", group->GetDateTimeStampsProperty(), false, true, false},
        {"Statistics", group->GetStatisticsProperty(), false, true, false},
        {"Version", group->GetVersionProperty(), false, true, false},
        {"Language", group->GetLanguageProperty(), false, true, false},
        {"CommentsOptions", group->GetCommentsOptionsProperty(), false, true, false},
        {"HyperlinkOptions", group->GetHyperlinkOptionsProperty(), false, true, false},
        {"DocumentSpellingOptions", group->GetDocumentSpellingOptionsProperty(), false, true, false},
        {"PreviewOptions", group->GetPreviewOptionsProperty(), false, true, false},
        {"CrossPlatformOptions", group->GetCrossPlatformOptionsProperty(), false, true, false},
        {"ModifiedProtected", group->GetModifiedProtectedProperty(), false, true, false},
        {"PreviewImageData", group->GetPreviewImageDataProperty(), false, false, false},
        {"PrintingOptions", group->GetPrintingOptionsProperty(), false, true, false},
        {"PdfExportOptions", group->GetPdfExportOptionsProperty(), false, true, false},
        {"Comments", central->GetCommentsProperty(), true, true, false},
        {"TopicReview", central->GetTopicReviewProperty(), true, true, true},
        {"ReviewStatus", review->GetReviewStatusProperty(), false, true, true},
        {"ReviewOptions", review->GetReviewOptionsProperty(), false, false, true},
        {"ReviewerFormatting", reviewer->GetReviewerFormattingProperty(), false, true, true},
        {"ReviewerIconData", reviewer->GetReviewerIconDataProperty(), false, true, true},
        {"Locked", map->GetLockedProperty(), false, false, false},
        {"Presence", map->GetPresenceGroupProperty()->CreateNewPresence(), false, false, false},
        {"Access", access->CreateNewAccess(), false, false, false},
    };
    for (const auto& c : cases) {
        // The three checks run on the same source lines for every row, so the trace is what names
        // the class in a failure message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rollback, c.property->IsEmittingChangeRollbackDeltas());
        EXPECT_EQ(c.modifying, c.property->IsModifyingDocument());
        EXPECT_EQ(c.allCaches, c.property->IsInvalidatingAllDefaultsCaches());
    }
}

// Settings emit rollforward deltas but no rollback ones, so a change is passed on while undo has
// nothing to restore. The classes changed here all answer false to the rollback hook in the table
// of the previous test.
TEST_F(DocumentGroupTest, UndoLeavesTheSettingsAsTheCommandLeftThem)
{
    CktMap* map = MakeDocumentMap();
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    CktPrintingOptionsProperty* printing = group->GetPrintingOptionsProperty();
    // The old name is set before recording starts, so that undo would have something to return to
    // if the change were recorded for rollback.
    group->GetAuthorProperty()->m_userName.SetValue(CString(u"Old"));

    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    group->GetAuthorProperty()->m_userName.SetValue(CString(u"New"));
    // The keywords child is first asked for while deltas are being recorded, so making a child
    // must leave no rollback entry either. The same goes for the other group children first
    // requested below.
    group->GetKeywordsProperty()->m_keywords.SetValue(CString(u"k"));
    printing->m_leftMargin.SetValue(20.0f);
    printing->SetFooterFontColor(0xFF112233);
    group->GetPdfExportOptionsProperty()->m_title.SetValue(CString(u"T"));
    group->GetLanguageProperty()->SetLanguageCode(CString(u"de"));
    group->GetPreviewOptionsProperty()->m_includeDocumentPreview.SetValue(true);
    map->GetLockedProperty()->m_isLocked.SetValue(true);
    map->GetReviewGroupProperty()->GetReviewOptionsProperty()->m_trackChanges.SetValue(true);
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());
    EXPECT_NE(nullptr, m_pMapHost->GetLastEmittedRollforwardDelta());
    const std::string after = Snapshot(map);
    // Undo still reports success with a rollback count of 0, so its result does not say that
    // anything was changed back.
    EXPECT_TRUE(m_pMapHost->Undo());
    m_pMapHost->SetEmittingDeltas(false);
    EXPECT_EQ(after, Snapshot(map));
    EXPECT_EQ("New", Utf8Of(group->GetAuthorProperty()->m_userName.GetValue()));
    EXPECT_EQ(0xFF112233u, printing->GetFooterFontColor());
}

// The property holds the tag text, and the numeric id is worked out from it. A tag without a known
// id therefore keeps its text.
TEST_F(DocumentGroupTest, TheLanguageIsKeptAsItsTag)
{
    CktMap* map = MakeDocumentMap();
    CktLanguageProperty* language = map->GetDocumentGroupProperty()->GetLanguageProperty();
    const unsigned short english = CktXmlLanguageAttribute::LangIDFromISO639Code(CString(u"en-us"));
    // Zero is also the id reported for an unknown tag. If the lookup failed, the comparisons with
    // this id below could pass without proving anything.
    ASSERT_NE(0, english);
    EXPECT_EQ("", Utf8Of(language->GetLanguageCode()));

    // Setting the id 0 stores the tag "neutral", which differs from the empty tag of an untouched
    // property. The id 0xFFFE ends up as the same tag.
    language->SetLanguage(0);
    EXPECT_EQ("neutral", Utf8Of(language->GetLanguageCode()));
    EXPECT_EQ(0, language->GetLanguage());
    language->SetLanguage(0xFFFE);
    EXPECT_EQ("neutral", Utf8Of(language->GetLanguageCode()));
    language->SetLanguage(english);
    EXPECT_EQ(english, language->GetLanguage());
    language->SetLanguageCode(CString(u"x-unknown"));
    // An id of 0 does not mean that no language is set: here it goes with the tag "x-unknown", and
    // with "neutral" above. Only the tag tells them apart.
    EXPECT_EQ(0, language->GetLanguage());
    EXPECT_EQ("x-unknown", Utf8Of(language->GetLanguageCode()));

    // The tag keeps its capitals in memory and the id lookup ignores case. After writing and
    // reading, the tag is in lower case, so tags should not be compared by exact spelling.
    language->SetLanguageCode(CString(u"EN-US"));
    EXPECT_EQ("EN-US", Utf8Of(language->GetLanguageCode()));
    EXPECT_EQ(english, language->GetLanguage());
    CktMap* read = ReadEdited(map, [](std::string&) {});
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("en-us", Utf8Of(read->GetDocumentGroupProperty()->GetLanguageProperty()->GetLanguageCode()));
}

// The name depends on two things: the argument, and whether the property sits in a document group.
// Only a picture in the group, asked with false, gets the fixed name.
TEST_F(DocumentGroupTest, ThePreviewPictureOfAGroupIsTheRootEntryPreviewPngOfAPlainArchive)
{
    CktMap* map = MakeDocumentMap();
    CktPreviewImageDataProperty* preview = map->GetDocumentGroupProperty()->GetPreviewImageDataProperty();
    EXPECT_EQ("Preview.png", Utf8Of(preview->CreateUniqueFileName(false)));
    // Asked twice on purpose: despite the method's name, this case must give the same name each
    // time, with no counter added.
    EXPECT_EQ("Preview.png", Utf8Of(preview->CreateUniqueFileName(false)));
    const CString first = preview->CreateUniqueFileName(true);
    const CString second = preview->CreateUniqueFileName(true);
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix "bin/".
    EXPECT_EQ(0, Utf8Of(first).rfind("bin/", 0));
    EXPECT_NE(std::string::npos, Utf8Of(first).find(".zencr"));
    // This property belongs to no group, so even with false it gets a name under "bin/" and cannot
    // take the root entry of the group's picture.
    CktPreviewImageDataProperty* loose = CktPreviewImageDataProperty::New(m_pMapContext);
    Track(loose);
    EXPECT_EQ(0, Utf8Of(loose->CreateUniqueFileName(false)).rfind("bin/", 0));

    CktXmlByteArray bytes;
    // The length 40 and the seed 3 must be the same in the check at the end, which compares the
    // bytes read with this pattern.
    FillTestBytes(bytes, 40, 3);
    preview->SetData(bytes);
    preview->m_imageType.SetValue(kImageTypePngImage);
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pMapHost, m_pMapContext, &archive);
    bool found = false;
    // A listed entry starts with its name followed by a bar. Matching both from position 0 rules
    // out a picture in a folder and a longer name with the same beginning.
    for (const std::string& entry : CktTestDocumentStorage::ListEntries(archive))
        found = found || entry.rfind("Preview.png|", 0) == 0;
    EXPECT_TRUE(found);
    CktXmlElement* read = OpenArchiveBack(archive);
    ASSERT_NE(nullptr, read);
    CktPreviewImageDataProperty* readPreview =
        static_cast<CktMap*>(read)->GetDocumentGroupProperty()->GetPreviewImageDataProperty();
    // The bytes must come back through the group of the map that was read, which shows that the
    // entry is found again under its fixed name and not merely written.
    EXPECT_TRUE(HoldsTestBytes(readPreview->GetData(), 40, 3));
}

}  // namespace
}  // namespace TlDataModelTest
