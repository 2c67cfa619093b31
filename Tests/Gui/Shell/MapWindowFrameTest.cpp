// The map window's frame kept in the map: its text form, written before each save only when it
// changed, and the window placed there when the map opens again.
#include "ApplicationTestSupport.h"
#include "CktCommandProcessor.h"
#include "CktCustomAttributeCommand.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktWindow.h"
#include "ShellTestSupport.h"

#include <AppKit/TlWindow.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace MapWindowFrameTests {

using ShellTest::Pump;

TEST(MapWindowFrameTextTest, FramesReadAndWriteInTheirBracedForm)
{
    EXPECT_EQ("{{10, 20}, {800, 600}}", OktMapWindowController::FrameToString(10, 20, 800, 600));
    EXPECT_EQ("{{-4.5, 0}, {1e+06, 2}}", OktMapWindowController::FrameToString(-4.5, 0, 1e6, 2));
    struct Case {
        const char* text;
        bool read;
        double x, y, w, h;
    };
    const Case cases[] = {
        {"{{10, 20}, {800, 600}}", true, 10, 20, 800, 600},
        {"{{10,20},{800,600}}", true, 10, 20, 800, 600},
        {" {{ -4.5 , 0 }, { 1e+06 , 2 }} ", true, -4.5, 0, 1e6, 2},
        {"{{0, 0}, {0, 0}}", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"{{1, 2}, {3}}", false, 0, 0, 0, 0},
        {"{{1, 2}, {3, 4}} tail", false, 0, 0, 0, 0},
        {"{{1, 2}, {3, 4}", false, 0, 0, 0, 0},
        {"{{1, 2}, {nan, 4}}", false, 0, 0, 0, 0},
        {"{{1; 2}, {3, 4}}", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1, w = -1, h = -1;
        ASSERT_EQ(c.read, OktMapWindowController::FrameFromString(c.text, x, y, w, h)) << c.text;
        if (c.read) {
            EXPECT_EQ(c.x, x) << c.text;
            EXPECT_EQ(c.y, y) << c.text;
            EXPECT_EQ(c.w, w) << c.text;
            EXPECT_EQ(c.h, h) << c.text;
        }
    }
}

TEST(MapWindowFrameTextTest, TheNamespaceSharesTheVocabularyHost)
{
    EXPECT_EQ("http://schemas.thoughtloom.org/ThoughtLoom/Mac/WindowSizePosition", OktMapWindowController::GetWindowFrameNamespace());
}

class MapWindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        m_controller.reset();
        Pump(10);
    }
    static std::string StoredFrame(OktMapDocument* document)
    {
        CktDocument* internal = document->GetInternalDocument();
        const CktCustomAttributeCommand lookup(internal, internal->GetCentralTopic());
        return lookup
            .GetCustomAttributeValue(CString(OktMapWindowController::GetWindowFrameNamespace().c_str()),
                                     CString(OktMapWindowController::kWindowFrameName))
            .GetUTF8();
    }
    static std::string ShownFrame(OktMapDocument* document)
    {
        int x = 0, y = 0, w = 0, h = 0;
        document->GetWindowController()->GetWindow()->GetFrame(x, y, w, h);
        return OktMapWindowController::FrameToString(x, y, w, h);
    }

    std::unique_ptr<OktDocumentController> m_controller;
};

TEST_F(MapWindowFrameTest, ASavedMapReopensWithItsWindowWhereItWas)
{
    const std::string path = ShellTest::CopyFixture("MapContent.tlap", "WindowFrame");
    OktMapDocument* document = m_controller->OpenPath(path);
    ASSERT_NE(nullptr, document);
    Pump();
    EXPECT_EQ("", StoredFrame(document));
    EXPECT_FALSE(document->GetWindowController()->GetDocumentWindow()->GetPreventCascade());
    document->GetWindowController()->GetWindow()->SetFrame(37, 41, 640, 480);
    Pump(100);
    const std::string frame = ShownFrame(document);
    EXPECT_EQ("{{37, 41}, {640, 480}}", frame);

    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ(frame, StoredFrame(document));
    EXPECT_FALSE(document->IsEdited());
    // Saved again with the window where it was: nothing new is written, no undo step is added.
    CktCommandProcessor* processor = document->GetInternalDocument()->GetCommandProcessor();
    const size_t steps = processor->GetUndoStack().GetCount();
    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ(steps, processor->GetUndoStack().GetCount());
    // Moved, the next save stores the new place.
    document->GetWindowController()->GetWindow()->SetFrame(50, 60, 700, 500);
    Pump(100);
    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ("{{50, 60}, {700, 500}}", StoredFrame(document));

    m_controller = std::make_unique<OktDocumentController>();
    Pump(10);
    OktMapDocument* reopened = m_controller->OpenPath(path);
    ASSERT_NE(nullptr, reopened);
    Pump(100);
    EXPECT_EQ("{{50, 60}, {700, 500}}", ShownFrame(reopened));
    // Placed from its stored frame, the window is not cascaded away from it.
    EXPECT_TRUE(reopened->GetWindowController()->GetDocumentWindow()->GetPreventCascade());
}

// Maps without a stored frame open on a diagonal from 4 points inside the work area's top-left
// corner (the whole screen without a window manager), each 22 points on from the one before.
TEST_F(MapWindowFrameTest, WindowsWithoutAStoredFrameCascadeFromTheScreensCorner)
{
    OktMapDocument* first = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "CascadeFirst"));
    OktMapDocument* second = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "CascadeSecond"));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    Pump(100);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0, height = 0;
    first->GetWindowController()->GetWindow()->GetFrame(x1, y1, width, height);
    second->GetWindowController()->GetWindow()->GetFrame(x2, y2, width, height);
    constexpr int inset = OktMapWindowController::kWindowInset, step = OktWindow::kCascadeStep;
    EXPECT_EQ(x1, y1);
    EXPECT_EQ(0, (x1 - inset) % step) << x1;
    // The second follows the first, or starts again at the corner when it would leave the screen.
    if (x2 != inset) {
        EXPECT_EQ(x1 + step, x2);
        EXPECT_EQ(y1 + step, y2);
    } else {
        EXPECT_EQ(inset, y2);
    }
    EXPECT_FALSE(second->GetWindowController()->GetDocumentWindow()->GetPreventCascade());
}

}  // namespace MapWindowFrameTests
