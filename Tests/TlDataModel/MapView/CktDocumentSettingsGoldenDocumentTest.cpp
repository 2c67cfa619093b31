// A small map with every document setting, comments and review data, checked in as written by
// the program: a map archive and the same map as plain XML (Tests/Fixtures/Documents/
// DocumentSettings.*). Each opens and is written back as it was, so files users saved keep
// opening.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='DocumentSettingsGoldenDocumentTest.*'
// and check in what it wrote.
#include "CMemFile.h"
#include "CTime.h"
#include "CktCategoryProperty.h"
#include "CktCommentsOptionsProperty.h"
#include "CktCommentsProperty.h"
#include "CktCompanyProperty.h"
#include "CktCrossPlatformOptionsProperty.h"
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
#include "CktModifiedProtectedProperty.h"
#include "CktPdfExportOptionsProperty.h"
#include "CktPresenceGroupProperty.h"
#include "CktPresenceProperty.h"
#include "CktPreviewImageDataProperty.h"
#include "CktPreviewOptionsProperty.h"
#include "CktPrintingOptionsProperty.h"
#include "CktReviewGroupProperty.h"
#include "CktReviewOptionsProperty.h"
#include "CktReviewStatusProperty.h"
#include "CktReviewerFormattingProperty.h"
#include "CktReviewerIconDataProperty.h"
#include "CktReviewerSettingsGroupProperty.h"
#include "CktStatisticsProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktTopicReviewProperty.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlByteArray.h"
#include "EktImageType.h"
#include "MapModel/MapContentTestSupport.h"
#include "MapView/GoldenDocumentTestSupport.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {
namespace {

// The same map in two forms. The test that writes the files and the tests that read them share
// these names, so they cannot drift apart.
const char DocumentSettingsArchiveName[] = "Documents/DocumentSettings.tlap";
const char DocumentSettingsXmlName[] = "Documents/DocumentSettings.xtlap";

// One builder serves the writing test, the archive comparison and the preview test. A value
// changed in it therefore belongs together with newly written documents, and everything it sets
// has to come out the same on each run.
class DocumentSettingsGoldenDocumentTest : public GoldenDocumentTest {
protected:
    // Creator, last modificator, author and manager share one property type, so one helper fills
    // them all. It sets the name and the address and touches nothing else.
    static void SetUser(CktUserProperty* user, const char16_t* name, const char16_t* email)
    {
        user->m_userName.SetValue(CString(name));
        user->m_userEmail.SetValue(CString(email));
    }

    // Every child of the document group set, a preview picture, comments and review marks on
    // topics, two reviewers, a lock and a presence list.
    CktMap* BuildDocumentSettings()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        // Fixed times instead of the current one, so that a map built today matches the documents
        // checked in earlier. The final -1 leaves it to the runtime to decide whether daylight
        // saving applies. The second time is 2 days, 8 hours, 45 minutes and 30 seconds after the
        // first, so a mix-up of the two shows, and its seconds are not zero, so losing them shows
        // too.
        const CTime created(2024, 2, 1, 9, 0, 0, -1);
        const CTime saved(2024, 2, 3, 17, 45, 30, -1);
        CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
        SetUser(group->GetCreatorProperty(), u"Ann Author", u"ann@example.org");
        SetUser(group->GetLastModificatorProperty(), u"Bob Editor", u"bob@example.org");
        SetUser(group->GetAuthorProperty(), u"Ann Author", u"ann@example.org");
        SetUser(group->GetManagerProperty(), u"Cy Lead", u"cy@example.org");
        group->GetLanguageProperty()->SetLanguageCode(CString(u"en-us"));
        // Major and minor differ, so 3.1 written back as 1.3 would be noticed.
        group->GetVersionProperty()->m_major.SetValue(3);
        group->GetVersionProperty()->m_minor.SetValue(1);
        // These figures are set by hand and not counted from the map. The 3 topics agree with the
        // central topic and the two subtopics added further down, but the 1 hyperlink has no
        // counterpart on any topic here. Zeros are set explicitly as well, so that they are stored
        // values and not just absent ones.
        CktStatisticsProperty* statistics = group->GetStatisticsProperty();
        statistics->m_numberOfWords.SetValue(12);
        statistics->m_numberOfHyperlinks.SetValue(1);
        statistics->m_numberOfNotes.SetValue(0);
        statistics->m_numberOfTopics.SetValue(3);
        statistics->m_numberOfRelationships.SetValue(0);
        statistics->m_numberOfPictures.SetValue(1);
        statistics->m_numberOfBoundaries.SetValue(0);
        group->GetDateTimeStampsProperty()->m_created.SetValue(created);
        group->GetDateTimeStampsProperty()->m_lastModified.SetValue(saved);
        group->GetDateTimeStampsProperty()->m_printed.SetValue(saved);
        group->GetDescriptionProperty()->m_subject.SetValue(CString(u"Quarterly plan"));
        group->GetDescriptionProperty()->m_comments.SetValue(CString(u"Draft for review"));
        group->GetKeywordsProperty()->m_keywords.SetValue(CString(u"plan; budget"));
        group->GetCreatorCompanyProperty()->m_name.SetValue(CString(u"Example Ltd"));
        group->GetCategoryProperty()->m_name.SetValue(CString(u"Planning"));
        // A value as an older file holds it: the program writes hashes with a random salt.
        group->GetModifiedProtectedProperty()->m_password.SetValue(CString(u"legacy-password"));
        // This buffer is filled again for the reviewer's icon further down; FillTestBytes replaces
        // its contents, so nothing of the preview is carried over.
        CktXmlByteArray bytes;
        FillTestBytes(bytes, "PIC preview 4 3");
        group->GetPreviewImageDataProperty()->SetData(bytes);
        // The bytes are plain text and no real PNG, so the type cannot be worked out from them and
        // has to be set. The preview test expects this picture in the archive as Preview.png.
        group->GetPreviewImageDataProperty()->m_imageType.SetValue(kImageTypePngImage);
        group->GetHyperlinkOptionsProperty()->m_baseUrl.SetValue(CString(u"https://example.org/plans/"));
        group->GetHyperlinkOptionsProperty()->m_defaultToAbsolute.SetValue(true);
        group->GetPreviewOptionsProperty()->m_includeDocumentPreview.SetValue(true);
        // The review options further down have a setting of the same name, which is set to true.
        // The opposite values show up a mix-up between the two.
        group->GetCommentsOptionsProperty()->m_trackChanges.SetValue(false);

        CktPrintingOptionsProperty* printing = group->GetPrintingOptionsProperty();
        // The side margins differ from the top and bottom ones, so exchanging the two pairs would
        // show. Both 10 and 12.5 are exact as floats, so rounding cannot alter their written form.
        printing->m_leftMargin.SetValue(10.0f);
        printing->m_rightMargin.SetValue(10.0f);
        printing->m_topMargin.SetValue(12.5f);
        printing->m_bottomMargin.SetValue(12.5f);
        printing->m_pageOrientation.SetValue(kPageOrientationLandscape);
        // Two pages across and one down; unequal counts reveal an exchange of the two directions.
        printing->m_verticalNumberOfPages.SetValue(1);
        printing->m_horizontalNumberOfPages.SetValue(2);
        printing->m_fitToPage.SetValue(false);
        printing->m_printPageSeparators.SetValue(false);
        printing->m_printPageNumbers.SetValue(true);
        printing->m_printBackground.SetValue(true);
        printing->m_printBorder.SetValue(false);
        printing->m_printHeader.SetValue(true);
        printing->m_printFooter.SetValue(true);
        printing->m_borderColor.SetValue(0xFF336699);
        printing->m_headerTextAlignment.SetValue(kTextAlignmentRight);
        printing->m_headerText.SetValue(CString(u"Plan"));
        printing->m_footerTextAlignment.SetValue(kTextAlignmentCenter);
        printing->m_footerText.SetValue(CString(u"Confidential"));
        // The page setup writes every value back, so a saved document holds them all.
        printing->SetHeaderFontName(CString(u"Liberation Sans"));
        printing->SetHeaderFontBold(true);
        printing->SetHeaderFontItalic(false);
        printing->SetHeaderFontUnderline(true);
        printing->SetHeaderFontStrikethrough(false);
        printing->SetHeaderFontSize(10.0f);
        printing->SetHeaderFontColor(0xFF000000);
        // The footer is the reverse of the header in all four font switches: the header is bold
        // and underlined, the footer italic and struck through. Name, size and colour differ too,
        // so a footer value stored in the header's place, or the other way round, cannot go
        // unnoticed.
        printing->SetFooterFontName(CString(u"Arial"));
        printing->SetFooterFontBold(false);
        printing->SetFooterFontItalic(true);
        printing->SetFooterFontUnderline(false);
        printing->SetFooterFontStrikethrough(true);
        printing->SetFooterFontSize(8.0f);
        printing->SetFooterFontColor(0xFF808080);

        CktPdfExportOptionsProperty* pdf = group->GetPdfExportOptionsProperty();
        pdf->m_title.SetValue(CString(u"Plan"));
        pdf->m_author.SetValue(CString(u"Ann Author"));
        pdf->m_keyword.SetValue(CString(u"plan"));
        pdf->m_pdfVersion.SetValue(kPdfVersion1_5);
        pdf->m_pdfUnits.SetValue(kPdfUnitsMilimeter);
        pdf->m_pdfResolution.SetValue(kPdfResolution150);
        pdf->m_scaling.SetValue(90);
        pdf->m_allowingChangingDocument.SetValue(false);
        pdf->m_useSecurity.SetValue(true);
        pdf->m_pdfPrintingDocument.SetValue(kPdfPrintingDocumentLowResolution);
        pdf->m_openPdfAfterExport.SetValue(false);
        pdf->m_preserveCompatibility.SetValue(true);
        // The standard page type is stored although the next line says the page is not standard,
        // and the custom size follows. The document thus holds both descriptions of the page, and
        // writing it back must keep the one not in use as well.
        pdf->m_standardPageType.SetValue(4);
        pdf->m_isPageStandard.SetValue(false);
        pdf->m_customWidth.SetValue(210.0f);
        pdf->m_customHeight.SetValue(148.5f);
        pdf->m_margin.SetValue(5.0f);
        pdf->m_pdfPagePerSheet.SetValue(kPdfPagePerSheet2);
        pdf->m_pdfPageOrder.SetValue(kPdfPageOrderLeftToRight);
        pdf->m_pdfEncryptionLevel.SetValue(kPdfEncryptionLevel128Bit);
        pdf->m_pdfChangesAllowed.SetValue(kPdfChangesAllowedCommentAuthoring);

        // Every switch set, as the visibility command leaves it.
        CktVisibilityStyleProperty* visibility = group->GetVisibilityStyleProperty();
        visibility->m_hideAttachmentIcons.SetValue(false);
        visibility->m_hideBookmarkIcons.SetValue(false);
        visibility->m_hideCalloutFloatingTopics.SetValue(false);
        // True means hidden. Four switches are true: code icons, images, the map version number
        // and the year in task information. The task information itself stays visible while its
        // year is hidden, so these two similarly named switches hold different values.
        visibility->m_hideCodeIcons.SetValue(true);
        visibility->m_hideCommentsIcons.SetValue(false);
        visibility->m_hideControlStrip.SetValue(false);
        visibility->m_hideHyperlinkIcons.SetValue(false);
        visibility->m_hideIcons.SetValue(false);
        visibility->m_hideImages.SetValue(true);
        visibility->m_hideLabelFloatingTopics.SetValue(false);
        visibility->m_hideMapVersionNumber.SetValue(true);
        visibility->m_hideNotesIcons.SetValue(false);
        visibility->m_hideRelationships.SetValue(false);
        visibility->m_hideTaskInformation.SetValue(false);
        visibility->m_hideTaskInformationYear.SetValue(true);
        visibility->m_hideTextLabelGroupName.SetValue(false);
        visibility->m_hideTextLabelMarkers.SetValue(false);
        visibility->m_hideTicklerIcons.SetValue(false);
        visibility->m_hideTopicComments.SetValue(false);
        visibility->m_hideTopicPins.SetValue(false);
        visibility->m_hideTopicTags.SetValue(false);
        // A fixed text, so the document does not depend on the folder or machine the tests run on.
        group->GetDocumentPathProperty()->m_documentPath.SetValue(CString(u"/home/ann/Plan.tlap"));
        group->GetDocumentSpellingOptionsProperty()->m_autoSpellingEnabled.SetValue(true);
        // The two image switches hold opposite values, so one read in place of the other would
        // show.
        group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.SetValue(true);
        group->GetCrossPlatformOptionsProperty()->m_saveChartPreviewImages.SetValue(false);

        CktTopic* central = map->GetTopicProperty()->GetTopic();
        // The first subtopic is kept in a variable because it receives the review mark below. The
        // second gets no content, so the map has a subtopic with a mark beside one without.
        CktTopic* added = central->AddSubTopic(nullptr);
        central->AddSubTopic(nullptr);
        // Both comments carry the same time, so their order cannot be recovered from it; the file
        // has to keep the order in which they are added here.
        central->GetCommentsProperty()->AddComment(CString(u"Looks good"), saved, CString(u"Bob Editor"), CString(u"bob@example.org"));
        central->GetCommentsProperty()->AddComment(CString(u"Check the budget"), saved, CString(u"Rae Reviewer"), CString());
        CktTopicReviewProperty* mark = added->GetTopicReviewProperty();
        mark->m_isReviewTopic.SetValue(true);
        // The same address as that of the last reviewer and of the first reviewer settings below,
        // so the review data all speak of one person. Change them together.
        mark->m_authorEmail.SetValue(CString(u"rae@example.org"));
        mark->m_dateTime.SetValue(saved);

        CktReviewGroupProperty* review = map->GetReviewGroupProperty();
        review->GetReviewStatusProperty()->m_isReviewing.SetValue(true);
        review->GetReviewStatusProperty()->m_lastReviewerEmail.SetValue(CString(u"rae@example.org"));
        review->GetReviewOptionsProperty()->m_trackChanges.SetValue(true);
        // This reviewer gets formatting and an icon, while the one added last has only a name and
        // an address. The document so covers reviewer settings with and without these parts.
        CktReviewerSettingsGroupProperty* rae = review->AddReviewerSettings(CString(u"Rae Reviewer"), CString(u"rae@example.org"));
        CktReviewerFormattingProperty* formatting = rae->GetReviewerFormattingProperty();
        formatting->m_topicFillColor.SetValue(0xFFFFF2CC);
        formatting->m_topicFontColor.SetValue(0xFF7F6000);
        // The prefix ends in a space, which has to survive reading and writing; trimming the text
        // would change the document.
        formatting->m_topicPrefix.SetValue(CString(u"[Rae] "));
        formatting->m_isTopicFillColorAutomatic.SetValue(false);
        FillTestBytes(bytes, "PIC reviewer 1 1");
        rae->GetReviewerIconDataProperty()->SetData(bytes);
        rae->GetReviewerIconDataProperty()->m_imageType.SetValue(kImageTypePngImage);
        review->AddReviewerSettings(CString(u"Sam Second"), CString(u"sam@example.org"));

        // The lock and the presence entry are set although the saved XML is expected to have
        // neither. Without them the last test would look for something that was never in the map,
        // and its checks for absence would prove nothing.
        map->GetLockedProperty()->m_userId.SetValue(501);
        map->GetLockedProperty()->m_isLocked.SetValue(true);
        CktPresenceProperty* presence = map->GetPresenceGroupProperty()->CreateNewPresence();
        presence->m_userId.SetValue(501);
        presence->m_isPresent.SetValue(true);
        return map;
    }
};

TEST_F(DocumentSettingsGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    // The skip leaves the test body at once, so an ordinary run never reaches WriteGolden and the
    // checked-in documents stay as they are. The run then reports the test as skipped, not as
    // passed.
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildDocumentSettings(), DocumentSettingsArchiveName, DocumentSettingsXmlName);
}

TEST_F(DocumentSettingsGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    // Works from the checked-in file alone and builds no map, so a changed value in
    // BuildDocumentSettings does not affect this test.
    ExpectPlainXmlWrittenBack(DocumentSettingsXmlName);
}

TEST_F(DocumentSettingsGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    // Unlike the plain XML check, this one is also given a freshly built map, which ties the
    // checked-in archive to the current values of BuildDocumentSettings.
    ExpectArchiveWrittenBack(DocumentSettingsArchiveName, BuildDocumentSettings());
}

TEST_F(DocumentSettingsGoldenDocumentTest, TheArchiveHoldsThePreviewAtItsRootAndLeavesLockAndPresenceOut)
{
    CktMap* map = BuildDocumentSettings();
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pViewHost, m_pViewContext, &archive);
    bool preview = false;
    // With a start position of 0, rfind matches only at the beginning of the entry, which makes
    // this a test for a prefix. An entry beginning "Images/Preview.png|" fails because of its
    // folder, and one beginning "Preview.png.bak|" fails because the bar must follow the name
    // directly. Once an entry has matched, the flag stays true.
    for (const std::string& entry : CktTestDocumentStorage::ListEntries(archive))
        preview = preview || entry.rfind("Preview.png|", 0) == 0;
    EXPECT_TRUE(preview);

    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    // Read starts at the current file position, which writing moves forward. Without going back to
    // the start, the string could keep the zero bytes it was created with, and the searches for
    // absent names below would succeed on an empty text.
    raw.SeekToBegin();
    std::string expected(static_cast<size_t>(raw.GetLength()), '\0');
    raw.Read(expected.data(), static_cast<unsigned>(expected.size()));
    // The searches cover the whole XML and respect case, so no text set in BuildDocumentSettings
    // may contain "Locked" or "PresenceGroup". On failure the XML is printed to show where the
    // name occurs.
    EXPECT_EQ(std::string::npos, expected.find("Locked")) << expected;
    EXPECT_EQ(std::string::npos, expected.find("PresenceGroup")) << expected;

    CktXmlContext* context = nullptr;
    // Opened with the fixture's read host and not the view host the map was built on, so the
    // document has to come from the archive and not from state held by the first host.
    CktXmlElement* read = CktTestDocumentStorage::OpenArchive(&archive, m_pReadHost, kDocumentTypeMapArchive, nullptr, context);
    // Both are handed to the fixture before the assertion, because a failed ASSERT leaves the test
    // at once and would skip any tracking placed after it.
    TrackContext(context);
    Track(read);
    ASSERT_NE(nullptr, read);
    // The map read from the archive goes through the same raw writer as the original, so a
    // difference between the two texts points to the way through the archive and not to the form
    // of output.
    CMemFile again;
    CktTestDocumentStorage::SaveRaw(read, &again);
    again.SeekToBegin();
    std::string written(static_cast<size_t>(again.GetLength()), '\0');
    again.Read(written.data(), static_cast<unsigned>(written.size()));
    EXPECT_EQ(expected, written);
}

}  // namespace
}  // namespace TlDataModelTest
