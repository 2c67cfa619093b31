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

#include <regex>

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
    m_document->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(m_document->GetDefaultStyleGroupProperty()->Clone()));
    m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
    m_document->AddView(m_controller.get());
    m_document->SetActiveView(m_controller.get());
    m_controller->Initialize();
    m_central = CentralTopic(m_document.get());
}

void CommandTestFixture::RemoveMapView()
{
    m_document->RemoveView(m_controller.get());
    m_controller.reset();
}

void CommandTestFixture::ShowInMapView(CktHostView* host)
{
    m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), host, 0, false);
    m_document->AddView(m_controller.get());
    m_document->SetActiveView(m_controller.get());
    m_controller->Initialize();
    m_controller->Layout();
}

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
        EktIconType type{};
        icons->FindStockIconAt(index, type);
        text += (index > 0 ? "," : "") + std::to_string(static_cast<int>(type));
    }
    return text;
}

std::string CommandTestFixture::Tree(CktTopic* topic)
{
    std::string tree = Text(topic);
    std::string children;
    CktTopicCollection* list = topic->GetSubTopics();
    for (POSITION position = list != nullptr ? list->GetHeadPosition() : nullptr; position != nullptr;)
        children += (children.empty() ? "" : ",") + Tree(list->GetNext(position));
    return children.empty() ? tree : tree + "(" + children + ")";
}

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

std::string CommandTestFixture::WithoutViewState(const std::string& xml)
{
    static const std::regex viewState(
        "<ap:(Selection|ZoomFactor|ScrollPosition)( [^>]*)?/>|<ap:(Selection|ZoomFactor|ScrollPosition)( [^>]*)?>.*?</ap:\\3>");
    static const std::regex emptyElement("<(ap:\\w+)(\\s[^>]*[^/>])?></\\1>");
    // A view makes an object's (empty) view group when it first looks at the object.
    static const std::regex emptyViewGroup("<ap:(Topic|Relationship|Boundary)ViewGroup ViewIndex=\"\\d+\"/>");
    const std::string cleaned = std::regex_replace(std::regex_replace(xml, viewState, ""), emptyElement, "<$1$2/>");
    return std::regex_replace(std::regex_replace(cleaned, emptyViewGroup, ""), emptyElement, "<$1$2/>");
}

size_t CommandTestFixture::UndoCount()
{
    return m_document->GetCommandProcessor()->GetUndoStack().GetCount();
}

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
    const size_t from = at > 200 ? at - 200 : 0;
    return "expected ..." + expected.substr(from, 400) + "\n  actual ..." + actual.substr(from, 400);
}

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
