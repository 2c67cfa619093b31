#include "CommandTestFixture.h"

#include "CktAddStyleCommand.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktThreeDLookCommand.h"
#include "CktThreeDLookProperty.h"
#include "CktTopic.h"
#include "CktUpdateFloatingSubTopicsOffsetCommand.h"

#include <gtest/gtest.h>

#include <utility>

namespace ThoughtLoomTest {
namespace {

class CktStyleManagementCommandsTest : public CommandTestFixture {
protected:
    CktStyleGroupProperty* Style() { return m_document->GetMap()->GetStyleGroupProperty(); }
};

TEST_F(CktStyleManagementCommandsTest, ThreeDLookOnAndOff)
{
    CktThreeDLookProperty* look = Style()->GetThreeDLookProperty();
    ASSERT_FALSE(CktThreeDLookCommand::IsEnabled(look));
    CktThreeDLookCommand nothing(m_document.get());
    EXPECT_FALSE(Run(&nothing));
    CktThreeDLookCommand on(m_document.get());
    on.SetEnabled(true);
    RunAndCheckUndo(&on, [&] {
        CktThreeDLookProperty* now = Style()->GetThreeDLookProperty();
        EXPECT_TRUE(CktThreeDLookCommand::IsEnabled(now));
        EXPECT_FLOAT_EQ(0.2f, now->m_alpha.GetValue());
        float x = 0;
        float y = 0;
        now->GetOffset(x, y);
        EXPECT_EQ(1.0f, x);
        EXPECT_EQ(1.0f, y);
    });
    CktThreeDLookCommand again(m_document.get());
    again.SetEnabled(true);
    EXPECT_FALSE(Run(&again)) << "already on with the same values";
    CktThreeDLookCommand off(m_document.get());
    off.SetEnabled(false);
    RunAndCheckUndo(&off, [&] { EXPECT_FALSE(CktThreeDLookCommand::IsEnabled(Style()->GetThreeDLookProperty())); });
}

TEST_F(CktStyleManagementCommandsTest, AddStyleOnlyForAMissingGroup)
{
    // The default style holds a group for every kind and level: adding one does nothing.
    for (auto [kind, level] : {std::pair{kStyleDefaultsRootTopic, 0xFFFFFFFFu}, std::pair{kStyleDefaultsRootSubTopic, 9u},
                               std::pair{kStyleDefaultsCalloutTopic, 0xFFFFFFFFu}}) {
        ASSERT_NE(nullptr, Style()->GetDefaultsGroupProperty(kind, kind == kStyleDefaultsRootSubTopic ? 4 : level));
        CktAddStyleCommand add(m_document.get(), kind, level);
        EXPECT_FALSE(add.CanExecute()) << kind;
        EXPECT_FALSE(Run(&add)) << kind;
    }
}

TEST_F(CktStyleManagementCommandsTest, FloatingTopicsTakeTheirGrowthAgain)
{
    m_central->AddFloatingTopic(nullptr);
    CktUpdateFloatingSubTopicsOffsetCommand update(m_document.get());
    const std::string before = Xml();
    Run(&update);
    EXPECT_EQ("", Difference(before, Xml())) << "nothing to move in a fresh map";
}

}  // namespace
}  // namespace ThoughtLoomTest
