// Topic comments, review data with the reviewer colours of review topics, and the lock,
// presence and access lists of shared maps.
#include "CMemFile.h"
#include "CTime.h"
#include "CktAccessGroupProperty.h"
#include "CktAccessProperty.h"
#include "CktComment.h"
#include "CktColorProperty.h"
#include "CktCommentsProperty.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktDelta.h"
#include "CktFont.h"
#include "CktLockedProperty.h"
#include "CktMap.h"
#include "CktPresenceGroupProperty.h"
#include "CktPresenceProperty.h"
#include "CktReviewColors.h"
#include "CktReviewGroupProperty.h"
#include "CktReviewerFormattingProperty.h"
#include "CktReviewerSettingsGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicReviewProperty.h"
#include "CktUserProperty.h"
#include "CktXmlElement.h"
#include "Settings/DocumentSettingsTestSupport.h"
#include "TlXmlConstants.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {
namespace {

using CommentsTest = DocumentSettingsTest;

// A fixed time keeps the written comments independent of the clock; the last argument, -1, leaves
// the daylight-saving decision to the C runtime.
const CTime kCommentsTestTime(2024, 3, 5, 10, 30, 0, -1);

// Joins the texts in list order, with "-" for a null entry, and on the way checks that each
// comment's array index equals its place. Callers therefore also test renumbering: after the first
// of "a,B,c" is removed, "B" must report 0 and "c" 1.
std::string CommentTexts(CktCommentsProperty* comments)
{
    std::string texts;
    for (uint32_t index = 0; index < comments->GetCommentsCount(); ++index) {
        CktComment* comment = comments->GetCommentAt(index);
        texts += (index > 0 ? "," : "") + (comment != nullptr ? Utf8Of(comment->m_text.GetValue()) : std::string("-"));
        if (comment != nullptr) {
            EXPECT_EQ(index, comment->GetArrayIndex());
        }
    }
    return texts;
}

TEST_F(CommentsTest, CommentsAreAddedChangedAndRemovedByIndex)
{
    CktMap* map = MakeDocumentMap();
    CktCommentsProperty* comments = Central(map)->GetCommentsProperty();
    EXPECT_TRUE(comments->IsEmpty());
    // AddComment returns the index of the new comment, which is the old count, so the three calls
    // give 0, 1 and 2.
    EXPECT_EQ(0u, comments->AddComment(CString(u"a"), kCommentsTestTime, CString(u"Ann"), CString(u"ann@example.org")));
    EXPECT_EQ(1u, comments->AddComment(CString(u"b"), kCommentsTestTime, CString(u"Bob"), CString()));
    EXPECT_EQ(2u, comments->AddComment(CString(u"c"), kCommentsTestTime, CString(u"Cy"), CString(u"cy@example.org")));
    EXPECT_EQ(3u, comments->GetCommentsCount());
    // With three comments the valid indices are 0 to 2; one past the end gives null.
    EXPECT_EQ(nullptr, comments->GetCommentAt(3));
    // An empty e-mail passed to AddComment is stored as an empty value, not as an absent one, and
    // so still appears as an attribute in the XML.
    EXPECT_FALSE(comments->GetCommentAt(1)->m_authorEmail.IsNull());
    EXPECT_NE(std::string::npos, XmlText(comments).find("AuthorEmail=\"\""));

    comments->SetCommentTextAt(1, CString(u"B"));
    comments->SetAuthorNameAt(1, CString(u"Bea"));
    // An index past the end is ignored and adds no comment, which the joined texts on the next
    // line confirm.
    comments->SetCommentTextAt(3, CString(u"ignored"));
    EXPECT_EQ("a,B,c", CommentTexts(comments));
    EXPECT_EQ("Bea", Utf8Of(comments->GetCommentAt(1)->m_authorName.GetValue()));

    comments->RemoveCommentAt(0);
    EXPECT_EQ("B,c", CommentTexts(comments));
    // The list now holds "B,c", so index 1 is "c". Removing from the back leaves the index of "B"
    // at 0 for the next call.
    comments->RemoveCommentAt(1);
    comments->RemoveCommentAt(0);
    EXPECT_EQ(0u, comments->GetCommentsCount());
    EXPECT_TRUE(comments->IsEmpty());
    // Removing the last comment also takes the list's element out of the map's XML, so no empty
    // "Comments" element stays behind.
    EXPECT_EQ(std::string::npos, XmlText(map).find("Comments")) << XmlText(map);
}

TEST_F(CommentsTest, EveryListChangeIsOneUndoStepThatRestoresTheCommentsByteForByte)
{
    // Each edit runs on a list of two comments, so indices 0 and 1 are valid. The last one clears
    // the list by copying from an empty property, which it deletes itself once SetFrom has
    // returned.
    const std::function<void(CktCommentsProperty*)> edits[] = {
        [](CktCommentsProperty* comments) { comments->AddComment(CString(u"third"), kCommentsTestTime, CString(u"Cy"), CString()); },
        [](CktCommentsProperty* comments) { comments->SetCommentTextAt(0, CString(u"changed")); },
        [](CktCommentsProperty* comments) { comments->SetDateTimeAt(1, CTime(2025, 1, 1, 0, 0, 0, -1)); },
        [](CktCommentsProperty* comments) { comments->RemoveCommentAt(0); },
        [](CktCommentsProperty* comments) { comments->RemoveAllComments(); },
        [this](CktCommentsProperty* comments) {
            CktCommentsProperty* empty = CktCommentsProperty::New(m_pMapContext);
            comments->SetFrom(empty);
            empty->Delete();
        },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        // A new map for each edit gives them all the same two comments to start from, whatever the
        // edit before did.
        CktMap* map = MakeDocumentMap();
        CktCommentsProperty* comments = Central(map)->GetCommentsProperty();
        comments->AddComment(CString(u"first"), kCommentsTestTime, CString(u"Ann"), CString(u"ann@example.org"));
        comments->AddComment(CString(u"second"), kCommentsTestTime, CString(u"Bob"), CString(u"bob@example.org"));
        ExpectUndoAndRedo(map, [&] {
            edits[i](comments);
            // Counted inside the change, right after the edit: removing both comments, or
            // replacing the whole list, must count as one rollback entry and not one for each
            // comment.
            EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
        });
    }
}

TEST_F(CommentsTest, ACommentReadWithoutItsTimeKeepsItAbsentAndSetFromCopiesEveryComment)
{
    CktMap* map = MakeDocumentMap();
    Central(map)->GetCommentsProperty()->AddComment(CString(u"x"), kCommentsTestTime, CString(u"A"), CString(u"a@b"));
    CktMap* read = ReadEdited(map, [](std::string& xml) {
        // Cuts the attribute out of the text. The search string is 11 characters long, so at + 11
        // is the first character of the time, the next quote closes the value, and the + 1 takes
        // that quote away too.
        const size_t at = xml.find(" DateTime=\"");
        ASSERT_NE(std::string::npos, at) << xml;
        xml.erase(at, xml.find('"', at + 11) + 1 - at);
    });
    ASSERT_NE(nullptr, read);
    CktComment* comment = Central(read)->GetCommentsProperty()->GetCommentAt(0);
    ASSERT_NE(nullptr, comment);
    // An absent time stays null after reading, while GetValue still returns a default CTime; only
    // IsNull tells an absent time from a stored one.
    EXPECT_TRUE(comment->m_dateTime.IsNull());
    EXPECT_EQ(CTime(), comment->m_dateTime.GetValue());

    CktCommentsProperty* copy = CktCommentsProperty::New(m_pMapContext);
    Track(copy);
    copy->SetFrom(Central(map)->GetCommentsProperty());
    EXPECT_EQ("x", CommentTexts(copy));
    // The copy holds a comment object of its own, so it does not share entries with the list it
    // was filled from.
    EXPECT_NE(Central(map)->GetCommentsProperty()->GetCommentAt(0), copy->GetCommentAt(0));
}

using ReviewTest = DocumentSettingsTest;

TEST_F(ReviewTest, ReviewersAreFoundByTheExactEmailAndTheFirstOfTwinsIsRemovedFirst)
{
    CktMap* map = MakeDocumentMap();
    CktReviewGroupProperty* review = map->GetReviewGroupProperty();
    // Two settings groups with the same name and e-mail are both kept: AddReviewerSettings does
    // not look for an existing entry first, and the count reaches 3 with Sam.
    CktReviewerSettingsGroupProperty* first = review->AddReviewerSettings(CString(u"Rae"), CString(u"rae@example.org"));
    CktReviewerSettingsGroupProperty* second = review->AddReviewerSettings(CString(u"Rae"), CString(u"rae@example.org"));
    review->AddReviewerSettings(CString(u"Sam"), CString(u"sam@example.org"));
    EXPECT_EQ(3u, review->GetReviewerSettingsCount());
    EXPECT_EQ(first, review->GetReviewerSettings(CString(u"rae@example.org")));
    // Only the first letter differs from the stored address, which is enough for the lookup to
    // give null.
    EXPECT_EQ(nullptr, review->GetReviewerSettings(CString(u"Rae@example.org")));
    EXPECT_EQ(nullptr, review->GetReviewerSettings(CString(u"nobody@example.org")));
    EXPECT_EQ("Rae", Utf8Of(first->GetReviewerProperty()->m_userName.GetValue()));

    // One call removes one entry. The second twin stays and is what the next lookup of the same
    // e-mail finds.
    review->RemoveReviewerSettings(CString(u"rae@example.org"));
    EXPECT_EQ(2u, review->GetReviewerSettingsCount());
    EXPECT_EQ(second, review->GetReviewerSettings(CString(u"rae@example.org")));
    review->RemoveReviewerSettings(CString(u"nobody@example.org"));
    EXPECT_EQ(2u, review->GetReviewerSettingsCount());
    // GetNextReviewerSettings returns the entry at the position and moves the position on; after
    // the second of the two entries it is null, which is how a loop knows where to stop.
    POSITION position = review->GetReviewerSettingsHeadPosition();
    EXPECT_EQ(second, review->GetNextReviewerSettings(position));
    EXPECT_EQ("sam@example.org", Utf8Of(review->GetNextReviewerSettings(position)->GetReviewerProperty()->m_userEmail.GetValue()));
    EXPECT_EQ(nullptr, position);
}

TEST_F(ReviewTest, ASettingsGroupReadWithoutAReviewerGainsAnEmptyOneWhenALookupPassesIt)
{
    CktMap* map = MakeDocumentMap();
    map->GetReviewGroupProperty()->AddReviewerSettings(CString(u"Rae"), CString(u"rae@example.org"));
    CktMap* read = ReadEdited(map, [](std::string& xml) {
        // The trailing space in the search text keeps it from matching "ReviewerSettingsGroup".
        // Once Rae's reviewer is erased, an empty group is inserted before hers, so the map read
        // back has two groups and neither has a reviewer.
        const size_t from = xml.find("<ap:Reviewer ");
        ASSERT_NE(std::string::npos, from) << xml;
        xml.erase(from, xml.find("/>", from) + 2 - from);
        xml.insert(xml.find("<ap:ReviewerSettingsGroup"), "<ap:ReviewerSettingsGroup/>");
    });
    ASSERT_NE(nullptr, read);
    CktReviewGroupProperty* review = read->GetReviewGroupProperty();
    ASSERT_EQ(2u, review->GetReviewerSettingsCount());
    // The lookup finds nobody, yet it is not a pure read: on its way it gives the groups it passes
    // an empty reviewer, and the checks below depend on that.
    EXPECT_EQ(nullptr, review->GetReviewerSettings(CString(u"rae@example.org")));
    POSITION position = review->GetReviewerSettingsHeadPosition();
    CktReviewerSettingsGroupProperty* settings = review->GetNextReviewerSettings(position);
    EXPECT_NE(std::string::npos, XmlText(settings).find("Reviewer")) << XmlText(settings);
    // An empty reviewer matches the empty e-mail.
    EXPECT_EQ(settings, review->GetReviewerSettings(CString()));
}

// Each test starts with one unmarked topic and one reviewer whose formatting has both colours.
// Tests then change the topic's mark or the formatting and watch which colour comes out.
class ReviewColorsTest : public DocumentSettingsTest {
protected:
    // The three colours differ from each other, so a result shows whether it is the default passed
    // in, the reviewer's fill or the reviewer's font colour.
    static constexpr uint32_t kOrdinary = 0xFF445566;
    static constexpr uint32_t kReviewerFill = 0xFFFFEE00;
    static constexpr uint32_t kReviewerFont = 0xFF0000CC;

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktReviewerFormattingProperty* m_pFormatting = nullptr;

    void SetUp() override
    {
        DocumentSettingsTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        CktReviewerSettingsGroupProperty* settings =
            m_pMap->GetReviewGroupProperty()->AddReviewerSettings(CString(u"Rae"), CString(u"rae@example.org"));
        m_pFormatting = settings->GetReviewerFormattingProperty();
        m_pFormatting->m_topicFillColor.SetValue(kReviewerFill);
        m_pFormatting->m_topicFontColor.SetValue(kReviewerFont);
    }
    // Sets the topic's review mark to one of three states: flag true, flag false, or flag absent
    // when present is false, in which case reviewTopic is not used. The e-mail is written in all
    // three, so a mark without the flag still names an author.
    void Mark(bool present, bool reviewTopic, const char16_t* email)
    {
        CktTopicReviewProperty* mark = m_pTopic->GetTopicReviewProperty();
        if (present)
            mark->m_isReviewTopic.SetValue(reviewTopic);
        else
            mark->m_isReviewTopic.SetNull();
        mark->m_authorEmail.SetValue(CString(email));
    }
};

TEST_F(ReviewColorsTest, AReviewTopicTakesItsReviewersColoursAndEveryOtherCaseKeepsTheOrdinaryDefault)
{
    // The first case meets every condition, and each later one changes a single thing. In the last
    // only the fill is dropped, so the fill falls back to the default while the font colour still
    // follows the reviewer: the two are decided separately.
    const struct {
        const char* name;
        bool present;
        bool reviewTopic;
        const char16_t* email;
        bool dropFill;
        uint32_t fill;
        uint32_t font;
    } cases[] = {
        {"review topic of a reviewer", true, true, u"rae@example.org", false, kReviewerFill, kReviewerFont},
        {"no review topic", true, false, u"rae@example.org", false, kOrdinary, kOrdinary},
        {"mark without the flag", false, false, u"rae@example.org", false, kOrdinary, kOrdinary},
        {"author without settings", true, true, u"sam@example.org", false, kOrdinary, kOrdinary},
        {"e-mail in other case", true, true, u"RAE@example.org", false, kOrdinary, kOrdinary},
        {"formatting without a fill", true, true, u"rae@example.org", true, kOrdinary, kReviewerFont},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mark(c.present, c.reviewTopic, c.email);
        if (c.dropFill)
            m_pFormatting->m_topicFillColor.SetNull();
        EXPECT_EQ(c.fill, CktReviewColors::CustomizeTopicFillColor(m_pTopic, kOrdinary));
        EXPECT_EQ(c.font, CktReviewColors::CustomizeTopicFontColor(m_pTopic, kOrdinary));
        // 1 is none of the colours used here. A successful search must overwrite it and a failed
        // one must leave it alone, so callers can keep their own value in the variable when the
        // result is false.
        uint32_t found = 1;
        EXPECT_EQ(c.fill != kOrdinary, CktReviewColors::FindTopicFillColor(m_pTopic, found));
        EXPECT_EQ(c.fill != kOrdinary ? c.fill : 1u, found);
        // Undoes the dropped fill, so a case that follows starts with complete formatting again
        // and the order of the table does not matter.
        m_pFormatting->m_topicFillColor.SetValue(kReviewerFill);
    }
    // A map and a null pointer are both accepted in place of a topic and simply give back the
    // default.
    EXPECT_EQ(kOrdinary, CktReviewColors::CustomizeTopicFillColor(m_pMap, kOrdinary));
    EXPECT_EQ(kOrdinary, CktReviewColors::CustomizeTopicFillColor(nullptr, kOrdinary));
}

TEST_F(ReviewColorsTest, TheTextColourDefaultOfAReviewTopicFollowsItsReviewersFormatting)
{
    auto* font = dynamic_cast<CktFont*>(m_pTopic->GetTextProperty()->GetFontInternal());
    ASSERT_NE(nullptr, font);
    // The colour value asks the font itself.
    CktDataModelDirectValueDefaultsCustomizerInterface<uint32_t>& customizer = *font->GetColorValue().GetCustomizer();
    // The two pointers are converted to a common base type before they are compared, so equality
    // means the same object even where its base parts lie at different addresses.
    EXPECT_EQ(static_cast<CktFontInternal*>(font), &customizer);
    EXPECT_EQ(kOrdinary, customizer.CustomizeDefaultValue(kOrdinary, kDefaultSourceUsedStyle));

    Mark(true, true, u"rae@example.org");
    EXPECT_EQ(kReviewerFont, customizer.CustomizeDefaultValue(kOrdinary, kDefaultSourceUsedStyle));
    // The topic is not marked again after the formatting changes, so the answer has to come from
    // the formatting at the time of the call and not from a colour remembered earlier.
    m_pFormatting->m_topicFontColor.SetValue(0xFF00AA00);
    EXPECT_EQ(0xFF00AA00u, customizer.CustomizeDefaultValue(kOrdinary, kDefaultSourceUsedStyle));
    m_pFormatting->m_topicFontColor.SetNull();
    EXPECT_EQ(kOrdinary, customizer.CustomizeDefaultValue(kOrdinary, kDefaultSourceUsedStyle));

    // A font that is not a topic's own text font keeps the ordinary default.
    m_pFormatting->m_topicFontColor.SetValue(kReviewerFont);
    // The reviewer's colour has been set again and the topic is still marked, so the default
    // returned here is due only to the font belonging to no topic.
    CktFont* loose = CktFont::New(m_pMapContext);
    Track(loose);
    EXPECT_EQ(kOrdinary, loose->GetColorValue().GetCustomizer()->CustomizeDefaultValue(kOrdinary, kDefaultSourceUsedStyle));
}

TEST_F(ReviewColorsTest, OnAStyledMapTheTopicFillAndTextDefaultsFollowTheReviewer)
{
    CktMap* map = MakeStyledDocumentMap();
    CktTopic* topic = Central(map)->AddSubTopic(nullptr);
    CktColorProperty* color = topic->GetColorProperty();
    auto* font = dynamic_cast<CktFont*>(topic->GetTextProperty()->GetFontInternal());
    ASSERT_NE(nullptr, font);
    // Both colours come from the map's style and are not known in advance, so they are recorded
    // before the reviewer and the mark exist and serve as the expected values afterwards.
    const uint32_t ordinaryFill = color->m_fillColor.Get();
    const uint32_t ordinaryFont = font->m_color.Get();

    CktReviewerFormattingProperty* formatting =
        map->GetReviewGroupProperty()->AddReviewerSettings(CString(u"Rae"), CString(u"rae@example.org"))->GetReviewerFormattingProperty();
    // Only the fill is set at first, which lets the next checks show a reviewer's fill together
    // with an ordinary text colour.
    formatting->m_topicFillColor.SetValue(kReviewerFill);
    CktTopicReviewProperty* mark = topic->GetTopicReviewProperty();
    mark->m_authorEmail.SetValue(CString(u"rae@example.org"));
    mark->m_isReviewTopic.SetValue(true);
    EXPECT_EQ(kReviewerFill, color->m_fillColor.Get());
    // A formatting without a text colour keeps the ordinary one, not 0.
    EXPECT_EQ(ordinaryFont, font->m_color.Get());

    formatting->m_topicFontColor.SetValue(kReviewerFont);
    EXPECT_EQ(kReviewerFont, font->m_color.Get());
    // With its fill null again, the formatting stops supplying one and the style's fill returns,
    // although the topic is still marked.
    formatting->m_topicFillColor.SetNull();
    EXPECT_EQ(ordinaryFill, color->m_fillColor.Get());
    // The formatting still has a text colour here; clearing the flag on the topic alone is enough
    // to bring the ordinary colour back.
    mark->m_isReviewTopic.SetValue(false);
    EXPECT_EQ(ordinaryFont, font->m_color.Get());
}

TEST_F(ReviewColorsTest, ATopicReviewMarkRecordsUndo)
{
    // Mark writes both the flag and the e-mail, so undo and redo have to carry the two values.
    ExpectUndoAndRedo(m_pMap, [&] { Mark(true, true, u"rae@example.org"); });
}

using SharedUseTest = DocumentSettingsTest;

TEST_F(SharedUseTest, ALockWithOnlyAUserIsEmptyAndSetFromCopiesAnAbsentFlagAsFalse)
{
    CktMap* map = MakeDocumentMap();
    CktLockedProperty* lock = map->GetLockedProperty();
    // Emptiness goes by the flag and not by the user: an id without a flag still counts as no
    // lock.
    lock->m_userId.SetValue(7);
    EXPECT_TRUE(lock->IsEmpty());
    lock->m_isLocked.SetValue(true);
    EXPECT_FALSE(lock->IsEmpty());

    CktLockedProperty* other = CktLockedProperty::New(m_pMapContext);
    Track(other);
    other->m_userId.SetValue(9);
    // The other lock never had its flag set. SetFrom copies the value that reads as false, so this
    // flag goes from true to a stored false and not to null, and the user goes from 7 to 9.
    lock->SetFrom(other);
    EXPECT_EQ(9u, lock->GetUserId());
    EXPECT_FALSE(lock->m_isLocked.IsNull());
    EXPECT_FALSE(lock->m_isLocked.GetValue());
    // Empty clears the flag only; user 9 stays, so an empty lock may still carry an id.
    lock->Empty();
    EXPECT_TRUE(lock->m_isLocked.IsNull());
    EXPECT_EQ(9u, lock->GetUserId());
}

TEST_F(SharedUseTest, EntriesMatchByUserAndEmptyOnesAreRemovedFromTheLastToTheFirst)
{
    CktMap* map = MakeDocumentMap();
    CktPresenceGroupProperty* presences = map->GetPresenceGroupProperty();
    // Called on a group without entries, to show that the removal copes with an empty list.
    presences->RemoveEmptyPresences();
    EXPECT_TRUE(presences->IsPresenceGroupEmpty());
    // User 2 has a stored false and user 3 no flag at all. Both count as empty, so the removal
    // below keeps users 1 and 4 only.
    const struct {
        uint32_t user;
        int flag;  // -1 absent
    } entries[] = {{1, 1}, {2, 0}, {3, -1}, {4, 1}};
    for (const auto& e : entries) {
        CktPresenceProperty* entry = presences->CreateNewPresence();
        entry->m_userId.SetValue(e.user);
        if (e.flag >= 0)
            entry->m_isPresent.SetValue(e.flag == 1);
    }
    EXPECT_EQ(nullptr, presences->GetPresence(4));
    EXPECT_TRUE(presences->GetPresence(2)->IsEmpty());
    EXPECT_TRUE(presences->GetPresence(0)->Match(presences->GetPresence(0)));
    EXPECT_FALSE(presences->GetPresence(0)->Match(presences->GetPresence(3)));
    CktPresenceProperty* twin = CktPresenceProperty::New(m_pMapContext);
    Track(twin);
    // The twin has the same user as the fourth entry but no flag; it matches all the same, since
    // the flag takes no part in Match.
    twin->m_userId.SetValue(4);
    EXPECT_TRUE(twin->Match(presences->GetPresence(3)));
    CktAccessProperty* access = CktAccessProperty::New(m_pMapContext);
    Track(access);
    access->m_userId.SetValue(4);
    // The access entry has user 4 as well, but it is of another class, so an equal id alone does
    // not make a match.
    EXPECT_FALSE(twin->Match(access));

    presences->RemoveEmptyPresences();
    ASSERT_EQ(2u, presences->GetPresenceCount());
    EXPECT_EQ(1u, presences->GetPresence(0)->GetUserId());
    EXPECT_EQ(4u, presences->GetPresence(1)->GetUserId());
    // The entry of user 4 moves from index 3 to 1: the indices are closed up after the two entries
    // between are gone.
    EXPECT_EQ(1u, presences->GetPresence(1)->GetArrayIndex());

    // A new entry goes to the end of the list and has user 0 until one is set.
    CktPresenceProperty* made = presences->CreateNewPresence();
    EXPECT_EQ(2u, made->GetArrayIndex());
    EXPECT_EQ(0u, made->GetUserId());
    CktPresenceProperty* created = CktPresenceProperty::New(m_pMapContext);
    Track(created);
    // AfterMatchCreated takes over the user of the entry it was made to match, here 4, so later
    // matching by user finds the new entry.
    created->AfterMatchCreated(twin);
    EXPECT_EQ(4u, created->GetUserId());
    presences->RemoveAllPresences();
    EXPECT_TRUE(presences->IsPresenceGroupEmpty());
}

TEST_F(SharedUseTest, ARecordedChangeOfAPresenceFindsTheEntryByItsUserNotByItsPlace)
{
    CktMap* map = MakeDocumentMap();
    CktPresenceGroupProperty* presences = map->GetPresenceGroupProperty();
    for (uint32_t user : {1u, 2u, 3u}) {
        CktPresenceProperty* entry = presences->CreateNewPresence();
        entry->m_userId.SetValue(user);
        entry->m_isPresent.SetValue(true);
    }
    // Recording covers the one change of user 2's flag to false, made while that user stands at
    // index 1.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    presences->GetPresence(1)->m_isPresent.SetValue(false);
    m_pMapHost->SetEmittingDeltas(false);
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());
    CktDelta* change = m_pMapHost->GetLastEmittedRollforwardDelta();
    ASSERT_NE(nullptr, change);

    // User 2 moves to the front; the change still reaches user 2, not the entry now second.
    presences->GetPresence(1)->m_isPresent.SetValue(true);
    // The list is now 2, 3 and both flags are true. Applied by place, the change would reach index
    // 1 and clear user 3's flag, which the last checks rule out.
    presences->RemovePresence(0);
    ASSERT_EQ(2u, presences->GetPresence(0)->GetUserId());
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    EXPECT_TRUE(change->Apply(false, context, kDeltaApplicationRollforward, nullptr));
    EXPECT_FALSE(presences->GetPresence(0)->m_isPresent.GetValue());
    EXPECT_TRUE(presences->GetPresence(1)->m_isPresent.GetValue());
    EXPECT_EQ(3u, presences->GetPresence(1)->GetUserId());
}

// The same two properties are written twice, first by a plain save and then with a storage context
// that asks for them; only the second file has them.
TEST_F(SharedUseTest, LockAndPresenceAreWrittenOnlyWhenTheStorageAsksForThem)
{
    CktMap* map = MakeDocumentMap();
    map->GetLockedProperty()->m_userId.SetValue(7);
    map->GetLockedProperty()->m_isLocked.SetValue(true);
    CktPresenceProperty* entry = map->GetPresenceGroupProperty()->CreateNewPresence();
    entry->m_userId.SetValue(8);
    entry->m_isPresent.SetValue(true);

    CMemFile plain;
    CktTestDocumentStorage::SaveRaw(map, &plain);
    plain.SeekToBegin();
    // The string is given the file's full length first because Read fills the buffer in place and
    // does not enlarge it; SeekToBegin makes the read start at the first byte.
    std::string written(static_cast<size_t>(plain.GetLength()), '\0');
    plain.Read(written.data(), static_cast<unsigned>(written.size()));
    EXPECT_EQ(std::string::npos, written.find("Locked")) << written;
    EXPECT_EQ(std::string::npos, written.find("Presence")) << written;

    CMemFile shared;
    CktDataModelReadingWritingContext storage(nullptr, nullptr);
    // This switch belongs to the context passed to WriteToFile, not to the map, so the same map
    // can be written either way.
    storage.SetNonSerializablePropertiesEnabled(true);
    map->WriteToFile(&shared, XmlUtf8Encoding, false, &storage);
    CktXmlContext* context = nullptr;
    auto* read = dynamic_cast<CktMap*>(Track(CktTestDocumentStorage::OpenRaw(&shared, MakeMapHost(), context)));
    // The context is handed over before the assertion, so it is tracked even when the cast gives
    // null and the test ends there.
    TrackContext(context);
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->GetLockedProperty()->m_isLocked.GetValue());
    EXPECT_EQ(7u, read->GetLockedProperty()->GetUserId());
    ASSERT_EQ(1u, read->GetPresenceGroupProperty()->GetPresenceCount());
    EXPECT_EQ(8u, read->GetPresenceGroupProperty()->GetPresence(0)->GetUserId());
}

}  // namespace
}  // namespace TlDataModelTest
