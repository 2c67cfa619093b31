// Collapsing in a view the document lacks is refused: the flag of such a view would be dropped
// when the map is written. The document's own view keeps its flag through edits, a save and a
// reopening.
#include "CktCollapseCommand.h"
#include "CktCollapsedProperty.h"
#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktId.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktStoredValue.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ThoughtLoomTest {
namespace {

using CktCollapseOutsideViewsTest = StorageTest;

// The topic's flag in the view, read without making a group.
bool CollapseOutsideViewsFlag(CktTopic* topic, uint32_t view)
{
    CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(view, false);
    CktCollapsedProperty* flag = group != nullptr ? group->FindCollapsedProperty() : nullptr;
    return flag != nullptr && CktStoredValue(flag->m_collapsed);
}

TEST_F(CktCollapseOutsideViewsTest, AViewPastTheDocumentsViewsIsRefusedAndTheOwnViewsFlagSurvivesEditsSaveAndReopening)
{
    const std::string path = Path("Collapsed.tlap");
    CktDocument* document = StoredMap(path);
    CktMacMapViewController view(document, nullptr, 0, false);
    document->AddView(&view);
    document->SetActiveView(&view);
    view.Initialize();
    CktTopic* central = document->GetMap()->GetTopicProperty()->GetTopic();
    CktTopic* main = central->AddSubTopic(nullptr);
    main->AddSubTopic(nullptr);

    // Index 0 is the document's view; 1 and 7 lie past its views.
    for (const uint32_t index : {1u, 7u, 0u}) {
        SCOPED_TRACE(index);
        const bool own = index == 0;
        CktCollapseCommand command(document, main, static_cast<int32_t>(index));
        command.m_unselectHidden = false;
        command.SetCollapsed(true);
        EXPECT_EQ(own, command.IsCollapseViewInDocument());
        EXPECT_EQ(own, command.IsExecutable());
        EXPECT_EQ(own, command.CanExecute());
        CktCommand::ProcessInDocument(&command);
        EXPECT_EQ(own, main->GetTopicViewGroupProperty(index, false) != nullptr);
        EXPECT_EQ(own, CollapseOutsideViewsFlag(main, index));
        // The static writer refuses such a view as well.
        EXPECT_FALSE(CktCollapseCommand::SetTopicCollapsed(main, 5, true));
        EXPECT_EQ(nullptr, main->GetTopicViewGroupProperty(5, false));
    }

    // Edited, saved, edited again and saved again: the flag stays, no other group appears.
    main->AddSubTopic(nullptr);
    ASSERT_TRUE(Store(document, path));
    central->AddSubTopic(nullptr);
    ASSERT_TRUE(Store(document, path));
    EXPECT_TRUE(CollapseOutsideViewsFlag(main, 0));
    EXPECT_EQ(1u, main->GetDataModelViewGroupPropertiesArraySize());

    CktDocument* reopened = EmptyDocument();
    ASSERT_TRUE(Open(reopened, path, false));
    auto* back = dynamic_cast<CktTopic*>(reopened->FindDataModelObjectById(main->GetObjectId()));
    ASSERT_NE(nullptr, back);
    EXPECT_TRUE(CollapseOutsideViewsFlag(back, 0));
    EXPECT_EQ(2u, back->GetSubTopics()->GetCount());
    for (const uint32_t index : {1u, 5u, 7u})
        EXPECT_EQ(nullptr, back->GetTopicViewGroupProperty(index, false)) << index;
    // The reopened document shows no view: collapsing there is refused too.
    CktCollapseCommand refused(reopened, back, 0);
    refused.SetCollapsed(false);
    EXPECT_FALSE(refused.IsExecutable());

    document->RemoveView(&view);
}

}  // namespace
}  // namespace ThoughtLoomTest
