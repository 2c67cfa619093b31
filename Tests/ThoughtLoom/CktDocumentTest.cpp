#include "ApplicationTestSupport.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundaryProperty.h"
#include "CktCrc32.h"
#include "CktDataModelObjectCollection.h"
#include "CktDefaultLookupServices.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktDocumentImpl.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktIdAndPropertyEventFilter.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktModelDefaultLookupServices.h"
#include "CktSelectionChangedEvent.h"
#include "CktSelectionProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktCrossPlatformOptionsProperty.h"
#include "CktDocumentGroupProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicCollection.h"
#include "CktView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace ThoughtLoomTest {
namespace {

using Ids = std::vector<uint32_t>;

class CktDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.reset(MakeMapDocument(&m_host));
        // Made after the map is in place, so that the events of building the document are not in
        // the record.
        m_events = std::make_unique<CktEventRecorder>(m_document->GetEventPublisher());
        // Building a document already marks the window once it attaches its map. Clearing here
        // lets a test compare the whole list of marks with its own changes.
        m_host.m_marks.clear();
    }
    void TearDown() override
    {
        // The recorder was given the document's publisher, so it has to go while the document
        // still exists.
        m_events.reset();
        m_document.reset();
    }

    // Runs the change as a command, as every change runs.
    void Change(const std::function<void()>& change)
    {
        // The command sits on the stack and captures the change by reference, so both must stay
        // alive until Process returns. Tests read their results directly after Change, which
        // relies on the command having run by then.
        CktTestCommand command(m_document.get(), u"Change", [&](CktTestCommand&) { change(); });
        CktCommand::Process(&command);
    }

    // Declared before the document, which gets its address: members are destroyed in reverse
    // order, so the host outlives the document even without TearDown.
    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktEventRecorder> m_events;
};

TEST_F(CktDocumentTest, ModelChangesBecomeEventsWithTheirObjects)
{
    CktTopic* added = nullptr;
    Change([&] { added = AddSubTopic(m_document.get()); });
    // The two removal ids are in the filter although none is expected: an addition that also
    // reported a removal would then fail the comparison.
    const Ids objectEvents{kEventBeforeObjectAdded, kEventObjectAdded, kEventBeforeObjectRemoved, kEventObjectRemoved};
    EXPECT_EQ((Ids{kEventBeforeObjectAdded, kEventObjectAdded}), m_events->Ids(objectEvents));
    // The recorder's objects run parallel to its ids. Index 0 belongs to the start of the command,
    // so 1 and 2 are the events before and after the addition.
    EXPECT_EQ(added, m_events->m_objects[1]);
    EXPECT_EQ(added, m_events->m_objects[2]);

    m_events->Clear();
    Change([&] { SetText(added, u"Budget"); });
    CktTextProperty* text = added->GetTextProperty();
    // The whole record is compared, not a filtered part: setting a text gives one before and after
    // pair, enclosed by the start and end of its command, and nothing else.
    EXPECT_EQ((Ids{kEventCommandStarting, kEventBeforeValuePropertyModified, kEventValuePropertyModified,
                   kEventCommandProcessed}),
              m_events->m_ids);
    // A value change carries the property that changed, not the topic that owns it.
    EXPECT_EQ(static_cast<CObject*>(text), m_events->m_objects[1]);
    EXPECT_EQ(static_cast<CObject*>(text), m_events->m_objects[2]);
    // The window is marked edited for each change.
    EXPECT_FALSE(m_host.m_marks.empty());
    EXPECT_TRUE(m_host.m_marks.back());
}

TEST_F(CktDocumentTest, PropertyFilterHearsValueChangesOfOnePropertyTypeOnly)
{
    struct Counter {
        int calls = 0;
        static void Callback(CktEvent*, void* context) { ++static_cast<Counter*>(context)->calls; }
    } textChanges, otherChanges;
    CktTopic* topic = nullptr;
    Change([&] { topic = AddSubTopic(m_document.get()); });
    const CktXmlName textType = topic->GetTextProperty()->GetXmlTypeName();
    CktEventPublisher* publisher = m_document->GetEventPublisher();
    // Both parts of the filter must match, the event id and the XML type name of the property.
    publisher->SubscribeFiltered(&textChanges, &Counter::Callback,
                                 new CktIdAndPropertyEventFilter(kEventValuePropertyModified, textType));
    // This counter serves two subscriptions that must both stay silent, so a single zero at the
    // end covers them: one has the right id with the map's type name, the other has the right type
    // name with id 0.
    publisher->SubscribeFiltered(&otherChanges, &Counter::Callback,
                                 new CktIdAndPropertyEventFilter(kEventValuePropertyModified,
                                                                 m_document->GetMap()->GetXmlTypeName()));
    // Id 0 is no wildcard for this filter.
    publisher->SubscribeFiltered(&otherChanges, &Counter::Callback, new CktIdAndPropertyEventFilter(0, textType));
    Change([&] { SetText(topic, u"One"); });
    // Adding a topic is a change too, but it must not raise the text counter, which stays at 1
    // from the text set before.
    Change([&] { AddSubTopic(m_document.get()); });
    EXPECT_EQ(1, textChanges.calls);
    EXPECT_EQ(0, otherChanges.calls);
    // The counters live on this stack frame while the publisher lives on in the fixture, so the
    // subscriptions are removed before the pointers go stale.
    publisher->Unsubscribe(&textChanges, &Counter::Callback);
    publisher->Unsubscribe(&otherChanges, &Counter::Callback);
}

TEST_F(CktDocumentTest, StyleAndGroupNotificationsCarryTheDocument)
{
    // The notifications are called through the host interface and outside a command, so no command
    // events mix with the three expected ids.
    CktDataModelHostInternal* host = m_document.get();
    host->StyleModified(nullptr);
    host->MarkersSetGroupModified();
    host->DocumentGroupModified();
    EXPECT_EQ((Ids{kEventStyleModified, kEventMarkersSetGroupModified, kEventDocumentGroupModified}), m_events->m_ids);
    for (CObject* object : m_events->m_objects)
        EXPECT_EQ(static_cast<CObject*>(m_document.get()), object);
    // One edited mark for each of the three calls. The exact list holds only because SetUp emptied
    // the marks.
    EXPECT_EQ((std::vector<bool>{true, true, true}), m_host.m_marks);
}

TEST_F(CktDocumentTest, SelectingTwoObjectsAtOncePublishesOneEvent)
{
    CktTopic* first = nullptr;
    CktTopic* second = nullptr;
    Change([&] {
        first = AddSubTopic(m_document.get());
        second = AddSubTopic(m_document.get());
    });
    CktView view;
    // The selection belongs to the active view, so a view has to be added and made active before
    // the selection property can be fetched.
    m_document->AddView(&view);
    m_document->SetActiveView(&view);
    CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
    ASSERT_NE(nullptr, selection);
    struct Catcher {
        int count = 0;
        size_t selected = 0;
        size_t unselected = 0;
        static void Callback(CktEvent* event, void* context)
        {
            auto* self = static_cast<Catcher*>(context);
            // The cast is valid because this callback is subscribed for the selection event alone.
            auto* changed = static_cast<CktSelectionChangedEvent*>(event);
            // The two sizes below are overwritten by each event, so this count is what shows
            // whether there was more than one.
            ++self->count;
            self->selected = changed->GetSelectedObjects()->GetCount();
            self->unselected = changed->GetUnselectedObjects()->GetCount();
        }
    } catcher;
    m_document->GetEventPublisher()->Subscribe(&catcher, &Catcher::Callback, kEventSelectionChanged);
    CktDataModelObjectCollection both;
    both.AddTail(first);
    both.AddTail(second);
    const int64_t before = m_document->GetImpl()->GetSelectionTime();
    // Both topics go in with one call. The expected result is one event listing 2 selected and 0
    // unselected objects, not one event for each topic.
    selection->AddDataModelObjects(&both);
    EXPECT_EQ(1, catcher.count);
    EXPECT_EQ(2u, catcher.selected);
    EXPECT_EQ(0u, catcher.unselected);
    // Strictly greater: a selection that leaves the time unchanged fails here.
    EXPECT_GT(m_document->GetImpl()->GetSelectionTime(), before);
    m_document->GetEventPublisher()->Unsubscribe(&catcher, &Catcher::Callback);
    // The view is a local and is destroyed before the fixture's document, so it must be taken out
    // of the document first.
    m_document->RemoveView(&view);
}

TEST_F(CktDocumentTest, OnlyAnExternalDocumentHasAnExternalCache)
{
    ASSERT_FALSE(m_document->IsExternalDocument());
    EXPECT_EQ(nullptr, m_document->GetExternalDocumentCache());
    // The document cache still makes one on request.
    EXPECT_NE(nullptr, m_document->GetDocumentCache()->GetExternalDocumentCache());
}

TEST_F(CktDocumentTest, OnlyItsOwnMapIsTheDocumentObject)
{
    std::unique_ptr<CktDocument> other(MakeMapDocument());
    EXPECT_TRUE(m_document->IsDocumentDataModelObject(m_document->GetMap()));
    // The answer depends on identity, not on type: a map that belongs to another document is
    // refused, and so is a topic of this document's own map.
    EXPECT_FALSE(m_document->IsDocumentDataModelObject(other->GetMap()));
    EXPECT_FALSE(m_document->IsDocumentDataModelObject(CentralTopic(m_document.get())));
}

TEST_F(CktDocumentTest, ViewsKeepSlotsAndTheActiveOne)
{
    CktView first;
    CktView third;
    // Setting slot 2 of an empty array makes it three long and leaves slots 0 and 1 empty. An
    // empty slot counts in the size but is not a valid view.
    m_document->SetViewAt(&third, 2);
    EXPECT_EQ(3u, m_document->GetViewsArraySize());
    EXPECT_FALSE(m_document->IsValidView(0));
    EXPECT_FALSE(m_document->IsValidView(1));
    EXPECT_TRUE(m_document->IsValidView(2));
    EXPECT_EQ(0u, m_document->GetFreeViewIndex());
    // A new view goes into the lowest free slot, here 0, and is not appended as slot 3.
    m_document->AddView(&first);
    EXPECT_EQ(0u, first.GetViewIndex());
    // An index past the end gives null, just as an empty slot has no view.
    EXPECT_EQ(nullptr, m_document->GetView(7));

    // 48 only when the active view changes.
    m_document->SetActiveView(&third);
    m_document->SetActiveView(&third);
    m_document->SetActiveView(&first);
    // Three calls, two events: the second call names the view that is already active and publishes
    // nothing.
    EXPECT_EQ((Ids{kEventActiveViewChanged, kEventActiveViewChanged}), m_events->Ids({kEventActiveViewChanged}));
    EXPECT_EQ(&first, m_document->GetActiveView());
    EXPECT_EQ(CentralTopic(m_document.get()), m_document->GetFirstVisibleTopic(nullptr));

    // Removing the active view does not promote another one. The third view is still in slot 2,
    // yet there is no active view and the index is -1.
    m_document->RemoveView(&first);
    EXPECT_EQ(nullptr, m_document->GetActiveView());
    EXPECT_EQ(-1, m_document->GetActiveViewIndex());
    // With no active view the remaining one is enough to find a visible topic. Only when the last
    // view is gone does the answer become null.
    EXPECT_EQ(CentralTopic(m_document.get()), m_document->GetFirstVisibleTopic(nullptr));
    m_document->RemoveView(&third);
    EXPECT_EQ(nullptr, m_document->GetFirstVisibleTopic(nullptr));
}

TEST_F(CktDocumentTest, CentralTopicFlagFollowsTheCentralTopic)
{
    EXPECT_TRUE(m_document->IsMapAttached());
    CktTopic* central = CentralTopic(m_document.get());
    CktDataModelHostInternal* host = m_document.get();
    // Only the notification is sent and the topic stays in the map, which shows that the attached
    // flag follows the notifications and not the map's contents.
    host->BeforeObjectRemoved(central);
    EXPECT_FALSE(m_document->IsMapAttached());
    host->ObjectAdded(central);
    EXPECT_TRUE(m_document->IsMapAttached());
    // A sub-topic is no central topic.
    CktTopic* sub = nullptr;
    Change([&] { sub = AddSubTopic(m_document.get()); });
    // The flag must still be set after this, so the document has to check which topic the
    // notification names.
    host->BeforeObjectRemoved(sub);
    EXPECT_TRUE(m_document->IsMapAttached());
}

TEST_F(CktDocumentTest, AttachingMarksTheWindowCleanAndAReplacementEdited)
{
    // A host of its own, because SetUp has already cleared the marks that the fixture's document
    // made while it was being built.
    CktTestHostDocument host;
    std::unique_ptr<CktDocument> document(MakeMapDocument(&host));
    ASSERT_FALSE(host.m_marks.empty());
    EXPECT_FALSE(host.m_marks.back());
    document->DetachMap();
    EXPECT_EQ(nullptr, document->GetMap());
    EXPECT_FALSE(document->IsMapAttached());
    // The replacement is made in the context of the document that will take it. The cast gives the
    // null argument the type of a style group pointer.
    CktMap* replacement = CktMap::New(document->GetContext(), static_cast<CktStyleGroupProperty*>(nullptr));
    document->AttachReplacementMap(replacement);
    EXPECT_EQ(replacement, document->GetMap());
    // The last mark is compared, since attaching may mark more than once. The first map leaves the
    // window clean, while a replacement is a change the user has to save.
    EXPECT_TRUE(host.m_marks.back());
}

TEST_F(CktDocumentTest, CountsTopicsAndWords)
{
    Change([&] {
        SetText(CentralTopic(m_document.get()), u"ab  cd");
        CktTopic* linked = AddSubTopic(m_document.get());
        SetText(linked, u"one");
        // Fetching the property through the Get form makes it in a topic that has none, which
        // gives exactly one topic with a link.
        linked->GetHyperlinkProperty()->m_url.Set(CString(u"https://example.org/"));
        SetText(AddSubTopic(m_document.get()), u"  ");
    });
    EXPECT_EQ(1u, m_document->GetHyperlinkCount());
    EXPECT_EQ(0u, m_document->GetImageCount());
    EXPECT_EQ(0u, m_document->GetNotesCount());
    // The central topic counts as well: it, the linked topic and the blank one make three.
    EXPECT_EQ(3u, m_document->GetTopicCount());
    EXPECT_EQ(0u, m_document->GetRelationshipCount());
    EXPECT_EQ(0u, m_document->GetBoundaryCount());
    // "ab  cd" counts three, "one" one, a blank text none.
    EXPECT_EQ(4u, m_document->GetWordCount());
    // Counting (as every save does) makes no property in a topic that has none.
    CktTopic* central = CentralTopic(m_document.get());
    // The Find form is used because it only looks. The Get form would make the missing property
    // itself, and the check would prove nothing.
    EXPECT_EQ(nullptr, central->FindHyperlinkProperty());
    EXPECT_EQ(nullptr, central->FindNotesGroupProperty());
    EXPECT_EQ(nullptr, central->FindImageProperty());
}

// Counts what style look-ups ask about a topic's place under its ancestors, and how often they
// ask with no pass keeping the ancestors' answers; answers as the model does.
class CountingLookupServices : public CktModelDefaultLookupServices {
public:
    // Installing returns the services that were in place, and the destructor puts them back.
    // Nested instances therefore have to end in the reverse order of their making.
    CountingLookupServices() : m_pPrevious(CktDefaultLookupServices::Install(this)) {}
    ~CountingLookupServices() override { CktDefaultLookupServices::Install(m_pPrevious); }
    // A copy would reinstall the previous services when it is destroyed, while the original still
    // counts on being in place.
    CountingLookupServices(const CountingLookupServices&) = delete;
    CountingLookupServices& operator=(const CountingLookupServices&) = delete;

    bool IsOrgChartIntegralSubTopic(CktDataModelObject* topic) override
    {
        Count();
        return CktModelDefaultLookupServices::IsOrgChartIntegralSubTopic(topic);
    }
    CktDataModelObject* GetParentTopic(CktDataModelObject* topic) override
    {
        Count();
        return CktModelDefaultLookupServices::GetParentTopic(topic);
    }

    size_t m_asked = 0;
    // The part of m_asked that came while no ancestry scope was active. Zero means that a pass was
    // keeping answers at each question.
    size_t m_askedUnkept = 0;

private:
    void Count()
    {
        ++m_asked;
        // Read at the moment of the question, since the scope may begin and end within a single
        // call of the document.
        m_askedUnkept += CktTopicAncestryScope::IsActive() ? 0 : 1;
    }

    CktDefaultLookupServices* m_pPrevious;
};

// A topic's words follow its style, which its ancestors decide: counting the words of a branch
// (alone, or with the rest as every save does) is one pass that keeps what each ancestor
// answered, so that a deep branch does not have its ancestors asked again for every topic below.
TEST_F(CktDocumentTest, CountingWordsKeepsWhatTheAncestorsAnswer)
{
    Change([&] {
        CktTopic* topic = AddSubTopic(m_document.get());
        for (int level = 0; level < 50; ++level) {
            // Each topic becomes the parent of the next, so this builds one chain with 50 texts
            // and not 50 siblings. Depth is what would make repeated questions to ancestors
            // costly.
            topic = topic->AddSubTopic(nullptr);
            SetText(topic, u"word");
        }
    });
    // Installed only after the branch is built, so that questions asked while adding topics and
    // setting texts are not counted.
    const CountingLookupServices counting;
    // A lower bound, because the 50 texts are certain while the topics above them may add words of
    // their own.
    EXPECT_GE(m_document->GetWordCount(), 50u);
    EXPECT_GE(m_document->GetStatistics().words, 50u);
    // Guards the next check: if no question had reached these services, zero unkept ones would say
    // nothing.
    EXPECT_GT(counting.m_asked, 0u);
    EXPECT_EQ(0u, counting.m_askedUnkept);
}

TEST_F(CktDocumentTest, StatisticsFromOneWalkEqualTheSeparateCounts)
{
    Change([&] {
        CktTopic* central = CentralTopic(m_document.get());
        // The texts give 3, 2 and 1 words, which is the 6 expected at the end.
        SetText(central, u"a b c");
        CktTopic* first = AddSubTopic(m_document.get());
        SetText(first, u"one two");
        first->GetHyperlinkProperty()->m_url.Set(CString(u"https://example.org/"));
        CktTopic* second = AddSubTopic(m_document.get());
        SetText(second, u"three");
        second->GetBoundaryProperty()->AddBoundary(nullptr);
        // Two relationships, one of them ending at the central topic, so that a line between
        // sub-topics and one to the centre are both counted.
        m_document->GetMap()->AddRelationship(first, second, nullptr);
        m_document->GetMap()->AddRelationship(second, central, nullptr);
    });
    const CktDocument::Statistics statistics = m_document->GetStatistics();
    // First the single walk is compared with the separate counts, then with fixed numbers below,
    // since two counts that share a mistake would still agree. Images and notes are only compared
    // with each other, as none are added here.
    EXPECT_EQ(m_document->GetTopicCount(), statistics.topics);
    EXPECT_EQ(m_document->GetRelationshipCount(), statistics.relationships);
    EXPECT_EQ(m_document->GetBoundaryCount(), statistics.boundaries);
    EXPECT_EQ(m_document->GetImageCount(), statistics.images);
    EXPECT_EQ(m_document->GetNotesCount(), statistics.notes);
    EXPECT_EQ(m_document->GetHyperlinkCount(), statistics.hyperlinks);
    EXPECT_EQ(m_document->GetWordCount(), statistics.words);
    EXPECT_EQ(3u, statistics.topics);
    EXPECT_EQ(2u, statistics.relationships);
    EXPECT_EQ(1u, statistics.boundaries);
    EXPECT_EQ(1u, statistics.hyperlinks);
    EXPECT_EQ(6u, statistics.words);
}

TEST_F(CktDocumentTest, TitleIsTheCentralTopicsOwnText)
{
    // The central topic's text has not been set yet, so the title falls back to the default name.
    EXPECT_EQ("Untitled", Utf8(m_document->GetTitle()));
    Change([&] { SetText(CentralTopic(m_document.get()), u"Project Plan"); });
    EXPECT_EQ("Project Plan", Utf8(m_document->GetTitle()));

    CktApplicationOptions* options = CktApplication::GetOptions();
    options->SetFlag(kOptionFlagTabShowFilename, true);
    // With the file name option on, the central topic's text is ignored, and a document that has
    // no path yet gets the default name again.
    EXPECT_EQ("Untitled", Utf8(m_document->GetTitle()));
    m_host.m_path = CString(u"/maps/Plan.tlap");
    EXPECT_EQ("Plan.tlap", Utf8(m_document->GetTitle()));
    // The folder keeps its trailing slash, and the title above is the rest of the path with its
    // extension.
    EXPECT_EQ("/maps/", Utf8(m_document->GetFolder()));
    // The options belong to the application and outlive this test, so the flag is set back for the
    // tests that follow.
    options->SetFlag(kOptionFlagTabShowFilename, false);
    m_host.m_path = CString();
    // With no path the folder is the document directory from the options.
    EXPECT_EQ(Utf8(options->GetDocumentDirectory()), Utf8(m_document->GetFolder()));
}

TEST_F(CktDocumentTest, DefaultStyleIsReadOnceFromTheBundle)
{
    CktStyleGroupProperty* style = m_document->GetDefaultStyleGroupProperty();
    ASSERT_NE(nullptr, style);
    // The same pointer on the second call shows that the style is kept and not read again.
    EXPECT_EQ(style, m_document->GetDefaultStyleGroupProperty());
    EXPECT_NE(nullptr, style->GetRootTopicDefaultsGroupProperty());
    // Each document reads its own, in its own context.
    std::unique_ptr<CktDocument> other(MakeMapDocument());
    EXPECT_NE(style, other->GetDefaultStyleGroupProperty());
}

TEST_F(CktDocumentTest, StyleSheetGetsTheTopicDefaultsItLacksFromTheDefaultStyle)
{
    CktStyleGroupProperty* defaults = m_document->GetDefaultStyleGroupProperty();
    ASSERT_NE(nullptr, defaults);
    ASSERT_NE(nullptr, defaults->GetCalloutTopicDefaultsGroupProperty());
    // A sheet with only a root topic group keeps it and gets the other three with their levels.
    auto* partial = CktStyleGroupProperty::New(m_document->GetContext());
    // A clone is attached, so the default style keeps its own root group and can still be compared
    // with the sheet below.
    auto* root = static_cast<CktTopicDefaultsGroupProperty*>(defaults->GetRootTopicDefaultsGroupProperty()->Clone());
    partial->AttachRootTopicDefaultsGroupProperty(root);
    m_document->SetStyleGroupProperty(partial);
    CktStyleGroupProperty* sheet = m_document->GetMap()->GetStyleGroupProperty();
    // The sheet is filled in place: the map holds the very object that was passed in, not a merged
    // copy.
    ASSERT_EQ(partial, sheet);
    EXPECT_EQ(root, sheet->GetRootTopicDefaultsGroupProperty());
    // Filling goes by whole groups. The root group is present, so its missing sub-topic levels
    // stay missing.
    EXPECT_EQ(nullptr, sheet->GetRootSubTopicDefaultsGroupProperty(0));
    // Runs the same checks through pointers to the three getters.
    for (auto get : {&CktStyleGroupProperty::GetCalloutTopicDefaultsGroupProperty,
                     &CktStyleGroupProperty::GetLabelTopicDefaultsGroupProperty,
                     &CktStyleGroupProperty::GetOrgChartTopicDefaultsGroupProperty}) {
        ASSERT_NE(nullptr, (sheet->*get)());
        // A different object with the same XML: the sheet gets a copy, so that a later edit of it
        // does not reach the default style.
        EXPECT_NE((defaults->*get)(), (sheet->*get)());
        EXPECT_EQ(Utf8((defaults->*get)()->WriteToXmlString(false, nullptr)), Utf8((sheet->*get)()->WriteToXmlString(false, nullptr)));
    }
    // Levels 0 to 4 must exist in the sheet exactly where the default style has them. Level 5 is
    // expected to be absent, and the test on the level comes first so that the default style is
    // not asked for it.
    for (uint32_t level = 0; level <= 5; ++level)
        EXPECT_EQ(level <= 4 && defaults->GetCalloutSubTopicDefaultsGroupProperty(level) != nullptr,
                  sheet->GetCalloutSubTopicDefaultsGroupProperty(level) != nullptr)
            << level;

    // A complete sheet is given to the map as it is.
    auto* complete = static_cast<CktStyleGroupProperty*>(defaults->Clone());
    // Taken before the sheet is handed over, to show afterwards that nothing was added to a sheet
    // that lacks nothing.
    const std::string before = Utf8(complete->WriteToXmlString(false, nullptr));
    m_document->SetStyleGroupProperty(complete);
    EXPECT_EQ(complete, m_document->GetMap()->GetStyleGroupProperty());
    EXPECT_EQ(before, Utf8(complete->WriteToXmlString(false, nullptr)));
}

TEST_F(CktDocumentTest, AlternateImagesAreSavedAsTheDocumentSays)
{
    CktCrossPlatformOptionsProperty* options = m_document->GetDocumentGroupProperty()->GetCrossPlatformOptionsProperty();
    options->m_saveAlternateImages.Set(true);
    EXPECT_TRUE(m_document->IsSavingAlternateImages());
    // The second value shows that the answer is read from the option at each call and not
    // remembered from the first.
    options->m_saveAlternateImages.Set(false);
    EXPECT_FALSE(m_document->IsSavingAlternateImages());
}

TEST_F(CktDocumentTest, LibraryPicturesAreFoundByChecksumInsideTheImagesFolderOnly)
{
    const std::string images = Utf8(CktApplication::GetOptions()->GetImagesDirectory());
    std::filesystem::create_directories(images + "/Nature");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the document reads it.
    std::ofstream(images + "/Nature/tree.png", std::ios::binary) << "TREEBYTES";
    std::ofstream(TestHome() + "/secret.png", std::ios::binary) << "SECRET!!!";
    // Creating a link throws if one with that name exists, so the test needs an images folder
    // without leftovers from an earlier run.
    std::filesystem::create_symlink(TestHome() + "/secret.png", images + "/link.png");
    const CktCrc32 tree("TREEBYTES", 9);
    // Three lines of the list below carry this checksum, each with another way out of the images
    // folder.
    const CktCrc32 secret("SECRET!!!", 9);
    const CktCrc32 other("unlisted", 8);
    // Builds one line of the list: name, checksum in hex, length in bytes and path, parted by
    // tabs. The tree gives "Tree", its checksum, 9 and "Nature/tree.png". A 32-bit checksum needs
    // at most 8 hex digits and the closing zero, which fits the buffer.
    auto line = [](const char* name, const CktCrc32& crc, const std::string& path) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", crc.GetCrc());
        return std::string(name) + "\t" + hex + "\t" + std::to_string(crc.GetLength()) + "\t" + path + "\n";
    };
    std::ofstream(images + "/ImageLibraryChecksums.txt", std::ios::binary)
        << line("Tree", tree, "Nature/tree.png") << line("Up", secret, "../secret.png")
        << line("Absolute", secret, TestHome() + "/secret.png") << line("Link", secret, "link.png");

    CObject* image = m_document->GetLibraryImageObjectForChecksum(tree);
    ASSERT_NE(nullptr, image);
    // The image belongs to the caller, who has to delete it.
    delete image;
    EXPECT_EQ((std::vector<std::string>{"TREEBYTES"}), m_host.m_imageBytes);
    // Paths that leave the folder, by "..", from the root or through a link, are not followed.
    EXPECT_EQ(nullptr, m_document->GetLibraryImageObjectForChecksum(secret));
    // This checksum is in no line of the list, so the look-up ends without a file to read.
    EXPECT_EQ(nullptr, m_document->GetLibraryImageObjectForChecksum(other));
    // Still only the tree's bytes: the two failed look-ups did not hand anything to the host.
    EXPECT_EQ(1u, m_host.m_imageBytes.size());
}

TEST_F(CktDocumentTest, UnknownImageIsMadeFromTheOneByteMarker)
{
    CObject* unknown = m_document->GetUnknownImageObject();
    delete unknown;
    // The host receives a single byte of value 1 in place of picture data.
    EXPECT_EQ((std::vector<std::string>{std::string(1, '\1')}), m_host.m_imageBytes);
    std::unique_ptr<CktDocument> withoutWindow(MakeMapDocument());
    // The host makes the image from the bytes, so a document without one returns null.
    EXPECT_EQ(nullptr, withoutWindow->GetUnknownImageObject());
}

}  // namespace
}  // namespace ThoughtLoomTest
