// The selection's fonts and attributes on real documents in windows: what the font manager and
// the font panel show, the panel's changes applied as one undo step, and the bottom bar's quick
// find and remove-filter button.
#include "CktApplyFilterCommand.h"
#include "CktBoundary.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCocoaTextUtilities.h"
#include "CktColorCommand.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktFilterOptionsCommand.h"
#include "CktFindInTopicsCommand.h"
#include "CktInsertBoundaryCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktMacMapViewController.h"
#include "CktSelectionCommand.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktView.h"
#include "OktBottomToolbarController.h"
#include "OktDocumentController.h"
#include "OktFieldEditor.h"
#include "OktFindPasteboard.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktSelectionAttributes.h"
#include "ShellTestSupport.h"

#include <AppKit/TlColorPanel.h>
#include <AppKit/TlFontManager.h>
#include <AppKit/TlFontPanel.h>
#include <AppKit/TlTextField.h>
#include <AppKit/TlToolbar.h>
#include <AppKit/TlToolbarItem.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ShellFontPanelTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

// Counts the text changes the document announces, by topic.
class TextChanges {
public:
    // Registers this object's address as the callback's context, so the counter has to stay where
    // it is until the destructor unsubscribes, and the document has to outlive it.
    explicit TextChanges(CktDocument* document) : m_document(document)
    {
        m_document->GetEventPublisher()->Subscribe(this, &TextChanges::OnEvent, kEventValuePropertyModified);
    }
    ~TextChanges() { m_document->GetEventPublisher()->Unsubscribe(this, &TextChanges::OnEvent); }
    // The publisher knows one address. A copy would never have subscribed, yet its destructor
    // would unsubscribe.
    TextChanges(const TextChanges&) = delete;
    TextChanges& operator=(const TextChanges&) = delete;
    // Matches by the address of the topic's text property, so a topic whose text was announced
    // twice counts 2 and an untouched one counts 0.
    int Count(CktTopic* topic) const
    {
        return static_cast<int>(std::count(m_changed.begin(), m_changed.end(), topic->GetTextProperty()));
    }

private:
    // The publisher calls back without an object, so the counter comes in through the context. An
    // event about something other than a text property is stored as null, which matches no topic
    // that has a text property.
    static void OnEvent(CktEvent* event, void* context)
    {
        static_cast<TextChanges*>(context)->m_changed.push_back(dynamic_cast<CktTextProperty*>(event->GetObject()));
    }
    CktDocument* m_document;
    std::vector<const CktTextProperty*> m_changed;
};

class ShellFontPanelTest : public ::testing::Test {
protected:
    // Each test works on its own copy of the fixture, so its edits never reach the original. The
    // document pointer is read after the assertion, because a fatal failure here makes gtest skip
    // the test body, while TearDown still runs.
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_mapDocument = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "FontPanel"));
        Settle();
        ASSERT_NE(nullptr, m_mapDocument);
        m_document = m_mapDocument->GetInternalDocument();
    }
    // The font manager is shared by the whole process and outlives the test's windows. Its target
    // is cleared before the controller goes, so that it can't be left pointing at something the
    // controller destroys.
    void TearDown() override
    {
        TlFontManager::Shared().SetTarget(nullptr);
        m_controller.reset();
        Settle();
    }

    // Adds a topic with this text under the central topic. The selection is cleared first, so
    // whatever a test had selected is gone afterwards; tests that depend on a selection make it
    // after their last insert.
    CktTopic* Insert(const char16_t* text)
    {
        CktSelectionCommand none(m_document);
        none.ClearSelection();
        CktCommand::Process(&none);
        CktInsertTopicCommand insert(m_document, m_document->GetCentralTopic());
        insert.SetText(CString(text));
        CktCommand::ProcessInDocument(&insert);
        return insert.GetNewTopic();
    }
    // The callback sets any number of attributes on one text command before it is processed, so a
    // name, bold and underline given together reach the document as a single command.
    void Format(CktTopic* topic, const std::function<void(CktTextCommand&)>& format)
    {
        CktTextCommand command(m_document, topic);
        format(command);
        CktCommand::ProcessInDocument(&command);
    }
    // Replaces the whole selection through one command; an empty list leaves nothing selected. It
    // then settles, so that the collection scheduled by the selection event has run before the
    // test goes on.
    void Select(const std::vector<CktDataModelObject*>& objects)
    {
        CktSelectionCommand selection(m_document);
        selection.ClearSelection();
        for (CktDataModelObject* object : objects)
            selection.AddToSelection(object);
        CktCommand::Process(&selection);
        Settle();
    }
    OktSelectionAttributes* Attributes() { return m_mapDocument->GetWindowController()->GetSelectionAttributes(); }
    // Collects at once instead of waiting for the scheduled run, then returns a reference into the
    // shared manager. Tests that hold on to a result copy it, since the next collection works on
    // the same manager.
    const TlFontManager::Summary& Summary()
    {
        Attributes()->SelectionChanged();
        return TlFontManager::Shared().GetSummary();
    }
    // Reads the font from the topic's own text, independently of the font manager, so it can serve
    // as the expected value. The callers dereference the result directly and so need a topic that
    // has a font.
    static std::optional<TlFont> FontOf(CktTopic* topic)
    {
        return CktCocoaTextUtilities::GetFont(nullptr, topic->GetTextProperty());
    }
    static TlTextAttributes AttributesOf(CktTopic* topic)
    {
        return CktCocoaTextUtilities::GetAttributes(nullptr, topic->GetTextProperty());
    }
    // Asks a fresh selection command for the primary topic on each call, so it reports the
    // selection as it is now. With no topic selected it returns an empty string.
    std::u16string SelectedText() const
    {
        CktSelectionCommand selection(m_document);
        auto* topic = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
        if (topic == nullptr)
            return {};
        return topic->GetTextProperty()->GetPlainText().GetUTF16Ptr();
    }

    // Owns the open document. The two raw pointers below are borrowed from it and are dead once
    // TearDown resets it.
    std::unique_ptr<OktDocumentController> m_controller;
    OktMapDocument* m_mapDocument = nullptr;
    CktDocument* m_document = nullptr;
};

TEST_F(ShellFontPanelTest, TheFontManagerShowsOneFontOrTheMixedAttributes)
{
    CktTopic* plain = Insert(u"Plain");
    CktTopic* same = Insert(u"Same");
    CktTopic* other = Insert(u"Other");
    // Family, bold and underline are made to differ while size, italic and strikethrough stay as
    // inserted. The mixed checks further down rest on exactly this split.
    Format(other, [](CktTextCommand& text) {
        text.SetFontName(CString("Liberation Serif"));
        text.SetFontBold(true);
        text.SetFontUnderline(true);
    });

    // Two topics with the same font and attributes show that font.
    Select({plain, same});
    // Taken as a copy, because later selections in this test change the manager's summary.
    const TlFontManager::Summary sameSummary = Summary();
    TlFontManager& manager = TlFontManager::Shared();
    ASSERT_TRUE(manager.GetSelectedFont().has_value());
    EXPECT_FALSE(manager.IsMultipleFont());
    EXPECT_FALSE(manager.IsMultipleAttributes());
    EXPECT_EQ(FontOf(plain)->GetFamilyName(), *sameSummary.family.value);
    EXPECT_FALSE(sameSummary.family.mixed);
    EXPECT_FALSE(sameSummary.bold.mixed);

    // Another font: multiple, with each attribute's own state.
    Select({plain, other});
    const TlFontManager::Summary mixed = Summary();
    EXPECT_TRUE(manager.IsMultipleFont());
    EXPECT_TRUE(manager.IsMultipleAttributes());
    EXPECT_TRUE(mixed.family.mixed);
    EXPECT_TRUE(mixed.bold.mixed);
    EXPECT_TRUE(mixed.underline.mixed);
    EXPECT_FALSE(mixed.italic.mixed);
    EXPECT_FALSE(mixed.strikethrough.mixed);
    EXPECT_FALSE(mixed.size.mixed);

    // An empty title has no runs: with the other topic it shows that topic's font alone.
    CktTopic* empty = Insert(u"");
    // Makes sure the raw text really is empty; with any text in it, the topic would bring a font
    // of its own and the checks below would prove nothing.
    ASSERT_TRUE(empty->GetTextProperty()->m_plainText.Get().IsEmpty());
    Select({empty, other});
    const TlFontManager::Summary withEmpty = Summary();
    EXPECT_FALSE(manager.IsMultipleFont());
    EXPECT_FALSE(manager.IsMultipleAttributes());
    ASSERT_TRUE(withEmpty.family.value.has_value());
    EXPECT_EQ(FontOf(other)->GetFamilyName(), *withEmpty.family.value);
    EXPECT_FALSE(withEmpty.bold.mixed);
    // Alone, the empty topic leaves nothing to show, so there is no font at all rather than a
    // default one.
    Select({empty});
    EXPECT_TRUE(Summary().IsEmpty());
    EXPECT_FALSE(manager.GetSelectedFont().has_value());

    // Goes back to the mixed pair, since the last collection was for the empty topic. The call is
    // made for its effect on the panel, so its result is dropped.
    Select({plain, other});
    Summary();
    // The panel shows it: an empty family, the bold and underline boxes marked mixed.
    TlFontPanel& panel = TlFontPanel::Shared();
    EXPECT_EQ("", panel.GetShownFamily());
    // The style boxes go by index: 0 is bold, 1 italic and 2 underline. Italic is the same in both
    // topics, so its box isn't mixed.
    EXPECT_TRUE(panel.IsStyleMixed(0));
    EXPECT_FALSE(panel.IsStyleMixed(1));
    EXPECT_TRUE(panel.IsStyleMixed(2));
    // Both topics have the same size and colour, so the panel can still show one value for each
    // although the family is blank.
    EXPECT_FALSE(panel.GetShownSize().empty());
    EXPECT_FALSE(panel.IsColorMixed());

    // Only a boundary: no font, no attributes, nothing multiple.
    CktInsertBoundaryCommand boundary(m_document, plain);
    ASSERT_TRUE(boundary.CanExecute());
    CktCommand::ProcessInDocument(&boundary);
    // The inserted boundary is fetched through the selection, which shows that inserting it also
    // selected it.
    CktSelectionCommand selection(m_document);
    ASSERT_TRUE(selection.HasBoundary());
    Select({selection.GetPrimaryBoundary()});
    const TlFontManager::Summary none = Summary();
    EXPECT_FALSE(manager.GetSelectedFont().has_value());
    EXPECT_FALSE(manager.GetSelectedAttributes().has_value());
    EXPECT_FALSE(manager.IsMultipleFont());
    EXPECT_FALSE(manager.IsMultipleAttributes());
    EXPECT_TRUE(none.IsEmpty());
}

// Checks that several selection events lead to one update, then drives separate collectors with
// made-up clocks to pin down how a sliced walk ends: at once when reduced fidelity ends, or by its
// timer.
TEST_F(ShellFontPanelTest, ASelectionChangeIsCollectedOnceAfterTheEvent)
{
    CktTopic* first = Insert(u"First");
    CktTopic* second = Insert(u"Second");
    Format(second, [](CktTextCommand& text) { text.SetFontBold(true); });
    Settle();
    // Read after settling, so updates still pending from the inserts are already counted and can't
    // be mistaken for the ones under test.
    const unsigned before = TlFontManager::Shared().GetUpdateCount();
    CktSelectionCommand selection(m_document);
    selection.SelectTopic(first);
    // The command is processed twice without returning to the main loop. Both selection changes
    // must therefore fall into the one collection that is still scheduled.
    CktCommand::Process(&selection);
    selection.AddToSelection(second);
    CktCommand::Process(&selection);
    EXPECT_TRUE(Attributes()->IsScheduled());
    Settle();
    EXPECT_FALSE(Attributes()->IsScheduled());
    EXPECT_EQ(before + 1, TlFontManager::Shared().GetUpdateCount());

    // In reduced fidelity the walk goes in slices; ending it finishes at once.
    int64_t clock = 0;
    OktSelectionAttributes::Host host;
    host.document = [this] { return m_document; };
    // Every look at the clock moves it on by 20000, enough to use up the slice before the walk is
    // done. The lambda holds a reference, so the clock has to outlive the collector.
    host.now = [&clock] { return clock += 20000; };
    // A private manager starts with an update count of 0 and keeps the shared font panel out of
    // this part.
    TlFontManager manager;
    OktSelectionAttributes sliced(host, manager);
    sliced.BeginReducedUIFidelity();
    sliced.ProcessSelectionChanged();
    EXPECT_TRUE(sliced.IsCollecting());
    EXPECT_TRUE(sliced.HasSliceTimer());
    // A walk that is only partly done must not reach the manager, or the panel would show a font
    // judged from some of the topics.
    EXPECT_EQ(0u, manager.GetUpdateCount());
    // Nothing settles between this call and the checks, so the rest of the walk has to finish
    // inside the call and not on a later timer tick.
    sliced.EndReducedUIFidelity();
    EXPECT_FALSE(sliced.IsCollecting());
    EXPECT_FALSE(sliced.HasSliceTimer());
    EXPECT_EQ(1u, manager.GetUpdateCount());
    EXPECT_TRUE(manager.GetSummary().family.value.has_value());

    // A clock that leaves time for one topic a slice: the timer goes on with the walk to its
    // end, tells the manager once and stops.
    int64_t slowClock = 0;
    host.now = [&slowClock] { return slowClock += 5000; };
    TlFontManager slowManager;
    OktSelectionAttributes timed(host, slowManager);
    timed.BeginReducedUIFidelity();
    timed.ProcessSelectionChanged();
    ASSERT_TRUE(timed.HasSliceTimer());
    EXPECT_EQ(0u, slowManager.GetUpdateCount());
    // The slice timer needs the main loop to run, which this wait provides.
    WaitUntil([&] { return !timed.IsCollecting(); });
    EXPECT_FALSE(timed.IsCollecting());
    EXPECT_FALSE(timed.HasSliceTimer());
    // Gives a leftover timer tick the chance to fire. If one did and reported again, the count
    // below would be 2.
    Settle();
    EXPECT_EQ(1u, slowManager.GetUpdateCount());
    ASSERT_TRUE(slowManager.GetSummary().family.value.has_value());
    // First is regular and Second is bold, so mixed can come about only if the walk reached both
    // of them.
    EXPECT_TRUE(slowManager.GetSummary().bold.mixed) << "both topics were seen";
}

// Counts clock readings to measure how far the walk goes. It may stop early only when nothing it
// could still find would change the answer, that is when both font and attributes already differ.
TEST_F(ShellFontPanelTest, CollectionStopsOnceTheFontAndTheAttributesAreBothMultiple)
{
    CktTopic* plain = Insert(u"Plain");
    CktTopic* other = Insert(u"Other");
    Format(other, [](CktTextCommand& text) {
        text.SetFontName(CString("Liberation Serif"));
        text.SetFontUnderline(true);
    });
    // The order matters: the two topics that differ come first, so the walk can stop at the second
    // and leave the other four unvisited.
    std::vector<CktDataModelObject*> selected = {plain, other};
    for (const char16_t* title : {u"One", u"Two", u"Three", u"Four"})
        selected.push_back(Insert(title));
    Select(selected);

    // A clock that never runs out counts the topics walked: one look when the walk starts and
    // one a topic.
    int looks = 0;
    OktSelectionAttributes::Host host;
    host.document = [this] { return m_document; };
    host.now = [&looks] {
        ++looks;
        return int64_t{0};
    };
    TlFontManager manager;
    OktSelectionAttributes attributes(host, manager);
    attributes.BeginReducedUIFidelity();
    attributes.SelectionChanged();
    // The clock stands still, so the slice never runs out and the whole walk is over when the call
    // returns, even in reduced fidelity.
    EXPECT_FALSE(attributes.IsCollecting());
    // One look at the start and one each for Plain and Other make 3; walking all six topics would
    // make 7.
    EXPECT_EQ(1 + 2, looks) << "the walk ends with the second topic";
    EXPECT_TRUE(manager.IsMultipleFont());
    EXPECT_TRUE(manager.IsMultipleAttributes());
    EXPECT_TRUE(manager.GetSummary().family.mixed);
    EXPECT_TRUE(manager.GetSummary().underline.mixed);
    // Size is the same in the two topics that were seen, so it isn't reported as mixed.
    EXPECT_FALSE(manager.GetSummary().size.mixed);

    // A font that differs alone leaves the attributes to be checked on every topic.
    CktTopic* serif = Insert(u"Serif");
    Format(serif, [](CktTextCommand& text) { text.SetFontName(CString("Liberation Serif")); });
    // Here selected[2] and selected[3] are One and Two. Serif differs from Plain in family but not
    // in underline or colour.
    Select({plain, serif, selected[2], selected[3]});
    looks = 0;
    attributes.SelectionChanged();
    // The font is already multiple at the second topic, but the attributes could still differ at
    // the third or fourth, so all four are walked: 1 + 4 = 5 looks.
    EXPECT_EQ(1 + 4, looks);
    EXPECT_TRUE(manager.IsMultipleFont());
    EXPECT_FALSE(manager.IsMultipleAttributes());
}

// Uses its own collector attached to the real document, with a switch standing in for the field
// editor's focus, so that both cases run without an actual edit.
TEST_F(ShellFontPanelTest, ChangingASelectedTopicsTextCollectsAgainUnlessTheFieldEditorHasTheKeyboard)
{
    CktTopic* topic = Insert(u"Topic");
    Select({topic});
    bool editing = false;
    OktSelectionAttributes::Host host;
    host.document = [this] { return m_document; };
    host.isFieldEditorFirstResponder = [&editing] { return editing; };
    TlFontManager manager;
    OktSelectionAttributes attributes(host, manager);
    // Attaching lets the collector hear the document's events; the direct call that follows fills
    // the manager with a known starting state.
    attributes.Attach(m_document);
    attributes.SelectionChanged();
    // The optional holds false, which means that every topic agrees on not being bold. A missing
    // value would mean something else, so the comparison is with a filled optional.
    ASSERT_EQ(std::optional<bool>(false), manager.GetSummary().bold.value);
    const unsigned before = manager.GetUpdateCount();

    // The selection stays; the topic's text turns bold: the manager hears it after the event.
    Format(topic, [](CktTextCommand& text) { text.SetFontBold(true); });
    // The event schedules a collection but doesn't run it, so the manager's count moves only after
    // settling.
    EXPECT_TRUE(attributes.IsScheduled());
    Settle();
    EXPECT_EQ(before + 1, manager.GetUpdateCount());
    EXPECT_EQ(std::optional<bool>(true), manager.GetSummary().bold.value);
    ASSERT_TRUE(manager.GetSelectedFont().has_value());
    EXPECT_NE(0u, manager.GetSelectedFont()->GetTraits() & TlFont::kBoldTrait);

    // While the field editor has the keyboard the change is its own business.
    editing = true;
    Format(topic, [](CktTextCommand& text) { text.SetFontItalic(true); });
    // The change must not even be scheduled; a run held back until later would still overwrite
    // what the field editor shows.
    EXPECT_FALSE(attributes.IsScheduled());
    Settle();
    EXPECT_EQ(before + 1, manager.GetUpdateCount());
    // Ends the listening begun by Attach while the document is still open.
    attributes.Detach();
}

// Follows a change from the panel's boxes through Apply to the topics and the undo stack. The
// panel keeps each change as an optional, where no value means leave every topic as it is.
TEST_F(ShellFontPanelTest, ThePanelChangesOnlyWhatTheUserChangedInOneUndoStep)
{
    CktTopic* a = Insert(u"Alpha");
    CktTopic* b = Insert(u"Beta");
    CktTopic* c = Insert(u"Gamma");
    Format(b, [](CktTextCommand& text) { text.SetFontBold(true); });
    Format(c, [](CktTextCommand& text) {
        text.SetFontItalic(true);
        text.SetFontSize(18.0f);
    });
    // Alpha is plain, Beta bold, and Gamma italic at 18 points. Bold, italic and size are
    // therefore all mixed, and the size field is blank.
    Select({a, b, c});
    Summary();
    TlFontPanel& panel = TlFontPanel::Shared();
    EXPECT_TRUE(panel.IsStyleMixed(0));
    EXPECT_TRUE(panel.IsStyleMixed(1));
    EXPECT_EQ("", panel.GetShownSize());
    const std::string aFamily = FontOf(a)->GetFamilyName();
    const std::string cFamily = FontOf(c)->GetFamilyName();

    // A mixed box goes on, off and back to mixed, which changes nothing.
    panel.ClickStyle(0);
    EXPECT_TRUE(panel.IsStyleChecked(0) && !panel.IsStyleMixed(0));
    EXPECT_EQ(std::optional<bool>(true), panel.GetChanges().bold);
    panel.ClickStyle(0);
    EXPECT_FALSE(panel.IsStyleChecked(0) || panel.IsStyleMixed(0));
    EXPECT_EQ(std::optional<bool>(false), panel.GetChanges().bold);
    panel.ClickStyle(0);
    EXPECT_TRUE(panel.IsStyleMixed(0));
    EXPECT_FALSE(panel.GetChanges().bold.has_value());
    // Three more clicks go on, off and back to mixed, so the panel again holds no bold change when
    // the size is chosen.
    panel.ClickStyle(0);
    EXPECT_EQ(std::optional<bool>(true), panel.GetChanges().bold);
    panel.ClickStyle(0);
    panel.ClickStyle(0);
    ASSERT_TRUE(panel.IsStyleMixed(0));

    // The user picks 18 points and nothing else: the mixed bold and italic stay as they were.
    panel.ChooseSize(18.0f);
    // This is a reference to the panel's own changes and not a copy, so it is read before Apply.
    const TlFontManager::Changes& changes = panel.GetChanges();
    ASSERT_TRUE(changes.size.has_value());
    EXPECT_FALSE(changes.bold || changes.italic || changes.family || changes.underline || changes.color);
    CktCommandProcessor* processor = m_document->GetCommandProcessor();
    const size_t undoBefore = processor->GetUndoStack().GetCount();
    m_mapDocument->GetWindowController()->WindowDidBecomeMain();
    // Subscribed just before Apply, so the edits that set the topics up aren't counted.
    TextChanges textChanges(m_document);
    panel.Apply();
    // Two topics change, yet the stack grows by one, so a single undo takes back the whole choice.
    EXPECT_EQ(undoBefore + 1, processor->GetUndoStack().GetCount());
    // The topic that already had that size gets no text command at all.
    EXPECT_EQ(1, textChanges.Count(a));
    EXPECT_EQ(1, textChanges.Count(b));
    EXPECT_EQ(0, textChanges.Count(c));
    for (CktTopic* topic : {a, b, c})
        EXPECT_FLOAT_EQ(18.0f, FontOf(topic)->GetPointSize());
    // Traits are compared whole, not bit by bit, so this also catches bold or italic spreading
    // from one topic to another.
    EXPECT_EQ(0u, FontOf(a)->GetTraits());
    EXPECT_EQ(static_cast<unsigned>(TlFont::kBoldTrait), FontOf(b)->GetTraits());
    EXPECT_EQ(static_cast<unsigned>(TlFont::kItalicTrait), FontOf(c)->GetTraits());
    EXPECT_EQ(aFamily, FontOf(a)->GetFamilyName());
    EXPECT_EQ(cFamily, FontOf(c)->GetFamilyName());
    // The topic that already had that size was left out: undo gives the others their size back.
    CktDocumentCommandBinder(m_document).OnUndo();
    EXPECT_FLOAT_EQ(18.0f, FontOf(c)->GetPointSize());
    EXPECT_NE(18.0f, FontOf(a)->GetPointSize());
    EXPECT_NE(18.0f, FontOf(b)->GetPointSize());
    EXPECT_EQ(static_cast<unsigned>(TlFont::kBoldTrait), FontOf(b)->GetTraits());

    // Underline and colour together, one step; a change that changes nothing runs nothing.
    Select({a, b});
    Summary();
    panel.ClickStyle(2);
    panel.ChooseColor({1.0, 0.0, 0.0, 1.0});
    panel.Apply();
    // The undo above took the stack back to its starting count, so one new step makes it
    // undoBefore + 1 again. Two separate steps for underline and colour would give undoBefore + 2.
    EXPECT_EQ(undoBefore + 1, processor->GetUndoStack().GetCount());
    for (CktTopic* topic : {a, b}) {
        EXPECT_EQ(1, AttributesOf(topic).underlineStyle.value_or(0));
        // The packed value has alpha in its top byte, then red, green and blue: opaque red {1, 0,
        // 0, 1} becomes 0xFFFF0000.
        EXPECT_EQ(0xFFFF0000u, CktCocoaTextUtilities::PackedFromColor(*AttributesOf(topic).foregroundColor));
    }
    Summary();
    // The box is on and not mixed, so two clicks turn it off and on again. The panel now holds
    // underline = true, which both topics already have, and Apply must find nothing to do.
    panel.ClickStyle(2);
    panel.ClickStyle(2);
    EXPECT_TRUE(*panel.GetChanges().underline);
    panel.Apply();
    EXPECT_EQ(undoBefore + 1, processor->GetUndoStack().GetCount());
}

// A selection handed over again unchanged (the window becoming main again, an event that
// changes nothing the panel shows) keeps the colour the user chose until Apply.
TEST_F(ShellFontPanelTest, AChosenColourOutlivesTheSameSelectionHandedOverAgain)
{
    CktTopic* topic = Insert(u"Alpha");
    Select({topic});
    Summary();
    TlFontPanel& panel = TlFontPanel::Shared();
    panel.ChooseColor({0.0, 0.0, 1.0, 1.0});
    // This and the collection that follows hand the same selection to the manager again while the
    // chosen blue has not yet been applied.
    m_mapDocument->GetWindowController()->WindowDidBecomeMain();
    Summary();
    Settle();
    ASSERT_TRUE(panel.GetChanges().color.has_value());
    panel.Apply();
    // Opaque blue {0, 0, 1, 1} packs to 0xFF0000FF. The fallback colour keeps a missing attribute
    // from being dereferenced, so that case ends in a failed comparison.
    EXPECT_EQ(0xFF0000FFu, CktCocoaTextUtilities::PackedFromColor(AttributesOf(topic).foregroundColor.value_or(TlTextColor())));
}

// The toolbar's Colors item shows the colour panel, whose colour goes to the selected topics'
// fill in one undo step, or, while a topic's text is edited, to its selected characters.
TEST_F(ShellFontPanelTest, TheColourPanelColoursTheSelectionOrTheEditedText)
{
    CktTopic* a = Insert(u"Alpha");
    CktTopic* b = Insert(u"Beta");
    CktTopic* c = Insert(u"Gamma");
    Select({a, b});
    OktMapWindowController* window = m_mapDocument->GetWindowController();
    TlColorPanel& colors = TlColorPanel::Shared();
    // The font panel is shared between tests and may be in either state here, so its state is
    // remembered and compared, not assumed to be hidden.
    const bool fontsShown = TlFontPanel::Shared().IsVisible();
    ASSERT_TRUE(window->PerformAction("toggleColorsPanel:", 0));
    Settle();
    EXPECT_TRUE(colors.IsVisible());
    EXPECT_EQ(fontsShown, TlFontPanel::Shared().IsVisible()) << "the font panel is another item's";
    const auto fill = [this](CktTopic* topic) { return CktColorCommand(m_document, topic).GetFillColor(); };
    // Gamma isn't selected for the first colour, so its fill serves as the untouched reference
    // both there and after the text edit.
    const uint32_t cFill = fill(c);

    CktCommandProcessor* processor = m_document->GetCommandProcessor();
    const size_t undoBefore = processor->GetUndoStack().GetCount();
    // This panel has no Apply step: choosing the colour sends it on. Opaque green {0, 1, 0, 1}
    // packs to 0xFF00FF00.
    colors.ChooseColor({0.0, 1.0, 0.0, 1.0});
    Settle();
    EXPECT_EQ(undoBefore + 1, processor->GetUndoStack().GetCount());
    EXPECT_EQ(0xFF00FF00u, fill(a));
    EXPECT_EQ(0xFF00FF00u, fill(b));
    EXPECT_EQ(cFill, fill(c));
    // The text colour is checked too, because the same panel colours text during an edit; outside
    // one, the colour must go to the fill alone.
    const TlTextColor textBefore = AttributesOf(a).foregroundColor.value_or(TlTextColor());
    EXPECT_NE(0xFF00FF00u, CktCocoaTextUtilities::PackedFromColor(textBefore));

    // Editing Gamma with its first two characters selected: they take the colour, not the fill.
    OktMapView* view = window->GetMapView();
    CktMacMapViewController* controller = view->GetController();
    controller->SelectObject(c);
    controller->StartEditMode();
    Settle();
    ASSERT_TRUE(view->GetFieldEditor()->IsEditing());
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view->GetFieldEditor()->GetField()->GetWidget()));
    GtkTextIter start, end;
    // Offsets count characters and the end is exclusive, so 0 to 2 selects the first two letters,
    // "Ga".
    gtk_text_buffer_get_iter_at_offset(buffer, &start, 0);
    gtk_text_buffer_get_iter_at_offset(buffer, &end, 2);
    gtk_text_buffer_select_range(buffer, &start, &end);
    Settle();
    colors.ChooseColor({1.0, 0.0, 0.0, 1.0});
    Settle();
    // This key ends the edit, as the assertion below confirms. The topic and the saved file are
    // looked at after that, once the edited text is back in the topic.
    view->DeliverKey(13, 0);
    Settle();
    ASSERT_FALSE(view->GetFieldEditor()->IsEditing());
    EXPECT_EQ(cFill, fill(c));
    EXPECT_EQ(CString(u"Gamma"), c->GetTextProperty()->m_plainText.Get());
    const std::string path = ShellTest::CopyFixture("MapContent.tlap", "ColourPanel");
    ASSERT_TRUE(m_mapDocument->SaveToPath(path));
    // The saved map is a zip archive, and its Document.xml is streamed out as text. If the unzip
    // tool fails the string is empty and the search below fails with it.
    std::string xml = ShellTest::CommandOutput("unzip -p '" + path + "' Document.xml 2>/dev/null");
    // Lower-cased so that the search finds the colour whichever case its hex digits were written
    // in.
    std::transform(xml.begin(), xml.end(), xml.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    EXPECT_NE(std::string::npos, xml.find("ff0000")) << "the edited characters' colour";

    // The colour panel is shared by the process, so it is hidden again before the next test.
    ASSERT_TRUE(window->PerformAction("toggleColorsPanel:", 0));
    EXPECT_FALSE(colors.IsVisible());
}

TEST_F(ShellFontPanelTest, QuickFindGoesRoundTheMapInEitherDirection)
{
    Insert(u"alpha one");
    Insert(u"Beta");
    Insert(u"ALPHABET");
    Insert(u"notes only");
    // Builds a new command for every search, so the place to go on from can't be kept in the
    // command. The result pairs the match's number, counted from 1, with the total.
    const auto find = [this](const char16_t* text, bool forward) {
        CktFindInTopicsCommand command(m_document);
        command.SetFindText(CString(text));
        command.SetForward(forward);
        CktCommand::ProcessInDocument(&command);
        return std::make_pair(command.GetMatchNumber(), command.GetMatchCount());
    };
    CktSelectionCommand none(m_document);
    // With nothing selected the first search has no match to go on from, so it begins with the
    // first one.
    none.ClearSelection();
    CktCommand::Process(&none);

    // Any letter case, inside longer words; forward from the last match wraps to the first.
    EXPECT_EQ(std::make_pair(1, 2), find(u"alpha", true));
    EXPECT_EQ(u"alpha one", SelectedText());
    EXPECT_EQ(std::make_pair(2, 2), find(u"alpha", true));
    EXPECT_EQ(u"ALPHABET", SelectedText());
    EXPECT_EQ(std::make_pair(1, 2), find(u"alpha", true));
    // Backward from the first wraps to the last.
    EXPECT_EQ(std::make_pair(2, 2), find(u"alpha", false));
    EXPECT_EQ(std::make_pair(1, 2), find(u"alpha", false));
    // One match: every run selects it again.
    EXPECT_EQ(std::make_pair(1, 1), find(u"eta", true));
    EXPECT_EQ(std::make_pair(1, 1), find(u"eta", true));
    EXPECT_EQ(u"Beta", SelectedText());
    // No match: nothing selected.
    EXPECT_EQ(std::make_pair(0, 0), find(u"zebra", true));
    EXPECT_EQ(u"Beta", SelectedText());

    // The bottom bar: the text goes to the find pasteboard; an empty field leaves it.
    OktBottomToolbarController* bar = m_mapDocument->GetWindowController()->GetBottomToolbarController();
    bar->SetFindText("one");
    bar->DoFindNext(false);
    EXPECT_EQ(u"alpha one", SelectedText());
    EXPECT_EQ("one", OktFindPasteboard::GetString());
    const unsigned writes = OktFindPasteboard::GetChangeCount();
    bar->SetFindText("");
    bar->DoFindNext(false);
    // The change count is compared as well as the string, since writing the same text again would
    // leave the string equal.
    EXPECT_EQ(writes, OktFindPasteboard::GetChangeCount());
    EXPECT_EQ("one", OktFindPasteboard::GetString());
    EXPECT_EQ(u"alpha one", SelectedText());

    // The keys as they reach the find field: Return searches on, Shift+Return back.
    Insert(u"alpha three");
    none.ClearSelection();
    CktCommand::Process(&none);
    GtkWidget* field = ShellTest::FindWidgetNamed(bar->GetWidget(), "find-field");
    ASSERT_NE(nullptr, field);
    gtk_widget_grab_focus(field);
    bar->SetFindText("alpha");
    ShellTest::PressKey(field, GDK_KEY_Return);
    EXPECT_EQ(u"alpha one", SelectedText());
    ShellTest::PressKey(field, GDK_KEY_Return);
    EXPECT_EQ(u"ALPHABET", SelectedText());
    // From ALPHABET, the second of three, back is "alpha one" and on would be "alpha three".
    ShellTest::PressKey(field, GDK_KEY_Return, GDK_SHIFT_MASK);
    EXPECT_EQ(u"alpha one", SelectedText()) << "backwards, not on to the third";
    // The keypad's Enter has to act as Return does. Going back from the first match wraps to the
    // third.
    ShellTest::PressKey(field, GDK_KEY_KP_Enter, GDK_SHIFT_MASK);
    EXPECT_EQ(u"alpha three", SelectedText()) << "backwards round the map";
}

// Quick find edits its match while the find field keeps the keyboard, its text selected: the
// match stays selected in the edited text, so a font chosen then goes to it and stays once the
// edit ends.
TEST_F(ShellFontPanelTest, AFontChosenWhileQuickFindEditsItsMatchReachesTheTopic)
{
    CktTopic* topic = Insert(u"quartz text");
    OktMapWindowController* window = m_mapDocument->GetWindowController();
    window->WindowDidBecomeMain();
    OktBottomToolbarController* bar = window->GetBottomToolbarController();
    GtkWidget* field = ShellTest::FindWidgetNamed(bar->GetWidget(), "find-field");
    ASSERT_NE(nullptr, field);
    gtk_widget_grab_focus(field);
    bar->SetFindText("quartz");
    // An end of -1 means the end of the text, so the whole search word is selected in the find
    // field.
    gtk_editable_select_region(GTK_EDITABLE(field), 0, -1);
    ShellTest::PressKey(field, GDK_KEY_Return);
    Settle();
    OktMapView* view = window->GetMapView();
    ASSERT_TRUE(view->GetFieldEditor()->IsEditing());
    ASSERT_EQ(topic, view->GetFieldEditor()->GetTopicBeingEdited());
    ASSERT_TRUE(gtk_widget_has_focus(field));
    int start = 0;
    int end = 0;
    EXPECT_TRUE(gtk_editable_get_selection_bounds(GTK_EDITABLE(field), &start, &end));
    // "quartz" has six characters, so both the field's selection and the match run from 0 to 6.
    EXPECT_EQ(std::make_pair(0, 6), std::make_pair(start, end)) << "the find field's selection";
    int caret = 0;
    int anchor = 0;
    view->GetFieldEditor()->GetField()->GetSelection(caret, anchor);
    // The caret may sit at either end of the selection, so the two are put in order before
    // comparing.
    EXPECT_EQ(std::make_pair(0, 6), std::make_pair(std::min(caret, anchor), std::max(caret, anchor))) << "the match in the edited text";

    TlFontPanel& panel = TlFontPanel::Shared();
    panel.Show();
    Settle();
    // The click below toggles the box; it turns bold on only if the match starts out regular.
    ASSERT_FALSE(panel.IsStyleChecked(0));
    panel.ClickStyle(0);
    panel.Apply();
    Settle();
    // The edit is ended before the topic is read, because the point is that the bold survives
    // being written back to it.
    view->GetController()->StopEditMode();
    Settle();
    ASSERT_FALSE(view->GetFieldEditor()->IsEditing());
    CktTextProperty* text = topic->GetTextProperty();
    EXPECT_EQ(CString(u"quartz text"), text->GetPlainText());
    // In "quartz text" the match takes positions 0 to 5, the space is 6 and the second word takes
    // 7 to 10.
    EXPECT_TRUE(text->IsFontBold(0, 5)) << "the match";
    EXPECT_FALSE(text->IsFontBold(7, 10)) << "the rest of the text";
    // Hidden again because the panel is shared with the other tests.
    panel.Hide();
}

TEST_F(ShellFontPanelTest, TheRemoveFilterButtonFollowsTheFilter)
{
    CktTopic* hidden = Insert(u"Hidden");
    Insert(u"Shown");
    OktBottomToolbarController* bar = m_mapDocument->GetWindowController()->GetBottomToolbarController();
    ASSERT_TRUE(bar->IsListening());
    EXPECT_FALSE(bar->IsRemoveFilterButtonEnabled());

    Select({hidden});
    EXPECT_TRUE(m_mapDocument->GetWindowController()->PerformAction("filterHideSelected:", 0));
    Settle();
    EXPECT_TRUE(bar->IsRemoveFilterButtonEnabled());
    bar->RemoveFilter();
    Settle();
    EXPECT_FALSE(bar->IsRemoveFilterButtonEnabled());

    // Another view becoming active re-evaluates the button.
    Select({hidden});
    EXPECT_TRUE(m_mapDocument->GetWindowController()->PerformAction("filterHideSelected:", 0));
    Settle();
    // Forces the button off while the filter is still in place, so only a fresh look at the filter
    // can turn it on again.
    bar->SetRemoveFilterButtonEnabled(false);
    CktEvent activeViewChanged(kEventActiveViewChanged, m_document->GetActiveView());
    m_document->PublishEvent(&activeViewChanged);
    // Checked without settling: the bar has to respond while the event is being published.
    EXPECT_TRUE(bar->IsRemoveFilterButtonEnabled());
    bar->RemoveFilter();
    Settle();
    EXPECT_FALSE(bar->IsRemoveFilterButtonEnabled());

    // After Uninitialize the button keeps its last state.
    Select({hidden});
    // The button is off at this point. The filter applied next would turn it on if the bar were
    // still listening.
    bar->Uninitialize();
    m_mapDocument->GetWindowController()->PerformAction("filterHideSelected:", 0);
    Settle();
    EXPECT_FALSE(bar->IsRemoveFilterButtonEnabled());
}

// Checks the toolbar's items and their order, then runs the window's actions by name, passing the
// number that picks the variant.
TEST_F(ShellFontPanelTest, TheMapWindowsToolbarComesFromTheBundlesDescription)
{
    OktMapWindowController* window = m_mapDocument->GetWindowController();
    TlToolbar* toolbar = window->GetToolbar();
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ("MapDocumentToolbar", toolbar->GetIdentifier());
    std::vector<std::string> identifiers;
    for (const auto& item : toolbar->GetItems())
        identifiers.push_back(item->GetIdentifier());
    ASSERT_EQ(12u, identifiers.size());
    EXPECT_EQ("Add Topic Popup Button Toolbar Item", identifiers.front());
    EXPECT_EQ(TlToolbar::kShowColorsItemIdentifier, identifiers.back());
    // The standard fonts item goes to the window, with the window's tooltip.
    TlToolbarItem* fonts = toolbar->FindItem(TlToolbar::kShowFontsItemIdentifier);
    ASSERT_NE(nullptr, fonts);
    // The target is held as a different type, so it is cast to the window's class before the two
    // are compared.
    EXPECT_EQ(window, dynamic_cast<OktMapWindowController*>(fonts->GetTarget()));
    EXPECT_EQ("toggleFontsPanel:", fonts->GetAction());
    EXPECT_EQ("Show the fonts of the selection", fonts->GetToolTip());

    // Validation: the boundary item needs a selected topic; the zoom item zooms.
    TlToolbarItem* boundary = toolbar->FindItem("Add Boundary Popup Button Toolbar Item");
    CktTopic* topic = Insert(u"Boxed");
    // Clears the selection, including anything the insert may have left selected, to get the
    // disabled case first.
    Select({});
    toolbar->ValidateVisibleItems();
    EXPECT_FALSE(boundary->IsEnabled());
    Select({topic});
    toolbar->ValidateVisibleItems();
    EXPECT_TRUE(boundary->IsEnabled());
    // The number picks the shape: 3 gives the waves here, and 2 gives the arc for the summary
    // action below.
    EXPECT_TRUE(window->PerformAction("addBoundaryShape:", 3));
    CktSelectionCommand selection(m_document);
    ASSERT_TRUE(selection.HasBoundary());
    // The static cast is sound because the assertion above has established that a boundary is
    // selected.
    auto* added = static_cast<CktBoundary*>(selection.GetPrimaryBoundary());
    EXPECT_EQ(kBoundaryShapeWaves, added->GetBoundaryShapeProperty()->m_boundaryShape.GetValue());
    // A summary shape on another topic.
    CktTopic* summarized = Insert(u"Summed up");
    Select({summarized});
    EXPECT_TRUE(window->PerformAction("addBoundarySummaryShape:", 2));
    CktSelectionCommand summary(m_document);
    ASSERT_TRUE(summary.HasBoundary());
    EXPECT_EQ(kBoundaryShapeSummaryArc,
              static_cast<CktBoundary*>(summary.GetPrimaryBoundary())->GetBoundaryShapeProperty()->m_boundaryShape.GetValue());
    // With a map view the starting zoom is taken as 1.0, which makes the text "100%"; after
    // zooming in, the window must show something else.
    const float zoom = window->GetMapView() != nullptr ? 1.0f : 0.0f;
    EXPECT_TRUE(window->PerformAction("zoomIn:", 0));
    Settle();
    EXPECT_NE(std::to_string(static_cast<int>(zoom * 100)) + "%", window->GetZoomText());
    // An unknown name is reported as false, which gives the true results of the other actions
    // their meaning.
    EXPECT_FALSE(window->PerformAction("noSuchAction:", 0));

    // The topic pop-up inserts around the selected topic; layout and detail run on it.
    Select({topic});
    // Boxed sits directly under the central topic, so a sibling inserted after it raises the
    // central topic's count by one.
    const size_t children = m_document->GetCentralTopic()->GetSubTopics()->GetCount();
    EXPECT_TRUE(window->PerformAction("insertSiblingTopicAfter:", 0));
    EXPECT_EQ(children + 1, m_document->GetCentralTopic()->GetSubTopics()->GetCount());
    // The topic is selected anew before each action, so the outcome doesn't depend on what the
    // insert before it left selected.
    Select({topic});
    EXPECT_TRUE(window->PerformAction("insertSubtopic:", 0));
    EXPECT_EQ(1u, topic->GetSubTopics()->GetCount());
    Select({topic});
    EXPECT_TRUE(window->PerformAction("layoutTopicAction:", 2));
    EXPECT_TRUE(window->PerformAction("levelOfDetail:", 1));
}

}  // namespace ShellFontPanelTests
