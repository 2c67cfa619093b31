/*
 * Builds and tears down a map document with an active map view, and supplies the helpers that
 * command tests use to edit, run and compare. Comparison rests on XML snapshots: Xml strips view
 * state that undo does not restore, Difference reports the first mismatch, and RunAndCheckUndo
 * compares snapshots around a run, an undo and a redo. The stripping is done by small matchers
 * that recognise one element at a given offset, and a shared scanner that replaces whatever they
 * match.
 */
#include "CommandTestFixture.h"

#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktIconsProperty.h"
#include "CktMacMapViewController.h"
#include "CktRedoCommand.h"
#include "CktSelectionProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktUndoCommand.h"

#include <string_view>

namespace ThoughtLoomTest {

CommandTestFixture::CommandTestFixture() = default;

CommandTestFixture::~CommandTestFixture() = default;

void CommandTestFixture::SetUp()
{
    SetUpDocument(&m_host);
}

void CommandTestFixture::SetUpDocument(CktHostDocument* host)
{
    m_document.reset(MakeMapDocument(host));
    // The document gets its own clone of the default style, so a command that changes the style
    // does not alter the default itself.
    m_document->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(m_document->GetDefaultStyleGroupProperty()->Clone()));
    m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
    m_document->AddView(m_controller.get());
    m_document->SetActiveView(m_controller.get());
    m_controller->Initialize();
    m_central = CentralTopic(m_document.get());
}

// The document is told first, while the controller still exists. Afterwards m_controller is null
// until ShowInMapView creates the next one.
void CommandTestFixture::RemoveMapView()
{
    m_document->RemoveView(m_controller.get());
    m_controller.reset();
}

// Call RemoveMapView first: assigning m_controller destroys the old controller, which the document
// would still list as a view. The host is passed as a plain pointer and must outlive the new
// controller.
void CommandTestFixture::ShowInMapView(CktHostView* host)
{
    m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), host, 0, false);
    m_document->AddView(m_controller.get());
    m_document->SetActiveView(m_controller.get());
    m_controller->Initialize();
    m_controller->Layout();
}

// Reverse of the set-up: the view leaves the document, then the controller goes, and the document
// last, because the controller was built on a pointer to it.
void CommandTestFixture::TearDown()
{
    m_document->RemoveView(m_controller.get());
    m_controller.reset();
    m_document.reset();
}

CktTopic* CommandTestFixture::Add(CktTopic* parent, const char16_t* text)
{
    CktTopic* topic = parent->AddSubTopic(nullptr);
    topic->GetTextProperty()->SetPlainText(CString(text));
    return topic;
}

std::string CommandTestFixture::Text(CktTopic* topic)
{
    return Utf8(topic->GetTextProperty()->GetPlainText());
}

std::string CommandTestFixture::Labels(CktTopic* topic)
{
    std::string labels;
    CktTextLabelsProperty* property = topic->FindTextLabelsProperty();
    for (uint32_t index = 0; property != nullptr && index < property->GetTextLabelsCount(); ++index)
        labels += (index > 0 ? "," : "") + Utf8(property->GetTextLabelNameAt(index));
    return labels;
}

std::string CommandTestFixture::Icons(CktTopic* topic)
{
    std::string text;
    CktIconsProperty* icons = topic->FindIconsProperty();
    for (uint32_t index = 0; icons != nullptr && index < icons->GetIconsCount(); ++index) {
        // Reset for each icon, so one without a stock type reads 0 and not the type of the icon
        // before it.
        EktIconType type{};
        icons->FindStockIconAt(index, type);
        text += (index > 0 ? "," : "") + std::to_string(static_cast<int>(type));
    }
    return text;
}

// Recurses depth first in list order: a topic C with sub-topics A and B, where A has a child X,
// gives "C(A(X),B)". A missing or empty list gives the bare text. Floating topics are left out
// unless GetSubTopics lists them.
std::string CommandTestFixture::Tree(CktTopic* topic)
{
    std::string tree = Text(topic);
    std::string children;
    CktTopicCollection* list = topic->GetSubTopics();
    for (POSITION position = list != nullptr ? list->GetHeadPosition() : nullptr; position != nullptr;)
        children += (children.empty() ? "" : ",") + Tree(list->GetNext(position));
    return children.empty() ? tree : tree + "(" + children + ")";
}

// Null for an unknown id and also for an object of another kind; the kind is tested before the
// cast because ids are not limited to topics.
CktTopic* CommandTestFixture::FindTopic(const CktId& id)
{
    CktDataModelObject* object = m_document->FindDataModelObjectById(id);
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

void CommandTestFixture::Select(std::initializer_list<CktDataModelObject*> objects)
{
    CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    for (CktDataModelObject* object : objects)
        selection->AddDataModelObject(object);
}

std::string CommandTestFixture::Xml()
{
    return WithoutViewState(Snapshot(m_document.get()));
}

namespace {

// Plain range tests accept every char value, including the negative ones that UTF-8 bytes have
// where char is signed; std::isdigit must not be given those.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordCharacter(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The view state's elements, each self-closing or with its content on one line.
bool ViewStateElementAt(const std::string& xml, size_t at, size_t& end)
{
    // The offset points at "<ap:", so the name starts four characters on.
    for (const std::string_view name : {"Selection", "ZoomFactor", "ScrollPosition"}) {
        if (xml.compare(at + 4, name.size(), name) != 0)
            continue;
        const size_t after = at + 4 + name.size();
        const size_t close = xml.find('>', after);
        if (after >= xml.size() || close == std::string::npos)
            return false;
        // The slash must follow the name directly or the name must be followed by a space, so a
        // longer name that merely begins with "Selection" is not taken.
        if (xml[close - 1] == '/' && (close - 1 == after || xml[after] == ' ')) {
            end = close + 1;
            return true;
        }
        if (close != after && xml[after] != ' ')
            return false;
        const std::string closing = "</ap:" + std::string(name) + ">";
        const size_t last = xml.find(closing, close + 1);
        // Without a line break the search gives npos, the largest size_t, which is not below last;
        // a break inside the content therefore rejects the element.
        if (last == std::string::npos || xml.find_first_of("\n\r", close + 1) < last)
            return false;
        end = last + closing.size();
        return true;
    }
    return false;
}

bool ViewGroupAt(const std::string& xml, size_t at, size_t& end)
{
    for (const std::string_view name : {"Topic", "Relationship", "Boundary"}) {
        const std::string start = std::string(name) + "ViewGroup ViewIndex=\"";
        if (xml.compare(at + 4, start.size(), start) != 0)
            continue;
        // Only the exact self-closing form with at least one digit matches, such as
        // <ap:TopicViewGroup ViewIndex="0"/>. A group with content or further attributes stays.
        size_t digits = at + 4 + start.size();
        const size_t first = digits;
        while (digits < xml.size() && IsDigit(xml[digits]))
            ++digits;
        if (digits == first || xml.compare(digits, 3, "\"/>") != 0)
            return false;
        end = digits + 3;
        return true;
    }
    return false;
}

// An element without content written with a closing tag, as its self-closing form.
bool EmptyElementAt(const std::string& xml, size_t at, size_t& end, std::string& shortened)
{
    size_t after = at + 4;
    while (after < xml.size() && IsWordCharacter(xml[after]))
        ++after;
    const size_t close = xml.find('>', after);
    if (after == at + 4 || close == std::string::npos)
        return false;
    // Attributes are accepted only after whitespace and with at least one character of their own;
    // a slash before the bracket means the element is already short.
    if (close != after && !(IsSpace(xml[after]) && close >= after + 2 && xml[close - 1] != '/'))
        return false;
    // The name keeps its prefix. For <ap:Foo></ap:Foo> it is "ap:Foo", close is 7, and end becomes
    // 8 + 6 + 3 = 17, just past the closing tag.
    const std::string name = xml.substr(at + 1, after - at - 1);
    if (xml.compare(close + 1, name.size() + 3, "</" + name + ">") != 0)
        return false;
    shortened = xml.substr(at, close - at) + "/>";
    end = close + 1 + name.size() + 3;
    return true;
}

// Each element of "<ap:" the finder matches, left to right, replaced by what it gives.
template <typename Finder>
std::string ReplaceElements(const std::string& xml, Finder&& found)
{
    std::string result;
    result.reserve(xml.size());
    // Everything before this offset is already in the result or was replaced. For
    // x<ap:Selection/>y with an empty replacement, the match runs from 1 to 16, "x" is appended,
    // and the final append adds "y".
    size_t copied = 0;
    for (size_t at = xml.find("<ap:"); at != std::string::npos;) {
        size_t end = 0;
        std::string replacement;
        if (found(at, end, replacement)) {
            result.append(xml, copied, at - copied).append(replacement);
            copied = at = end;
            at = xml.find("<ap:", at);
        } else {
            // Without a match the scan moves on by one character, so elements nested inside this
            // one are still examined.
            at = xml.find("<ap:", at + 1);
        }
    }
    return result.append(xml, copied, std::string::npos);
}

std::string WithEmptyElementsShortened(const std::string& xml)
{
    return ReplaceElements(xml, [&](size_t at, size_t& end, std::string& replacement) { return EmptyElementAt(xml, at, end, replacement); });
}

}  // namespace

// A scan rather than regular expressions: the menu walk cleans large maps hundreds of times.
std::string CommandTestFixture::WithoutViewState(const std::string& xml)
{
    // The order matters: a view group emptied of its view state is left as an opening and a
    // closing tag, and ViewGroupAt matches only the self-closing form, so shortening comes first.
    // Removing groups can empty their parent in turn, hence the second shortening. Each finder
    // must read the same string that is scanned, since its offsets belong to it.
    const std::string cleaned = WithEmptyElementsShortened(
        ReplaceElements(xml, [&](size_t at, size_t& end, std::string&) { return ViewStateElementAt(xml, at, end); }));
    return WithEmptyElementsShortened(
        ReplaceElements(cleaned, [&](size_t at, size_t& end, std::string&) { return ViewGroupAt(cleaned, at, end); }));
}

size_t CommandTestFixture::UndoCount()
{
    return m_document->GetCommandProcessor()->GetUndoStack().GetCount();
}

// False means only that the stack did not grow, so tests check separately whether a command can
// execute.
bool CommandTestFixture::Run(CktCommand* command)
{
    const size_t before = UndoCount();
    CktCommand::ProcessInDocument(command);
    return UndoCount() > before;
}

void CommandTestFixture::Undo()
{
    CktUndoCommand command(m_document.get());
    CktCommand::Process(&command);
}

void CommandTestFixture::Redo()
{
    CktRedoCommand command(m_document.get());
    CktCommand::Process(&command);
}

std::string CommandTestFixture::Difference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return {};
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // Up to 200 characters of shared text lead in: a mismatch at 250 shows both strings from 50
    // on. When one string is a prefix of the other, at stops at the shorter length, so substr
    // stays within both.
    const size_t from = at > 200 ? at - 200 : 0;
    return "expected ..." + expected.substr(from, 400) + "\n  actual ..." + actual.substr(from, 400);
}

// A failed ASSERT leaves only this helper, and the calling test goes on. The check should just
// look at the document, because its changes would enter the "after" snapshot that redo has to
// reproduce.
void CommandTestFixture::RunAndCheckUndo(CktCommand* command, const std::function<void()>& check)
{
    const std::string before = Xml();
    ASSERT_TRUE(Run(command)) << "no undo entry";
    if (check)
        check();
    const std::string after = Xml();
    Undo();
    EXPECT_EQ("", Difference(before, Xml())) << "undo";
    Redo();
    EXPECT_EQ("", Difference(after, Xml())) << "redo";
}

}  // namespace ThoughtLoomTest
