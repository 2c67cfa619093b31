// Every key of the menus, pressed on the X server's keyboard in a map window, reaches its own
// action: the key values a keyboard gives (shifted digits, the keypad) and not only the names
// the accelerators are written with.
#include "ShellTestSupport.h"

#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"

#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace MenuKeysWindowTestDetail {

void Record(GSimpleAction* action, GVariant*, gpointer activated)
{
    *static_cast<std::string*>(activated) = std::string("app.") + g_action_get_name(G_ACTION(action));
}

}  // namespace MenuKeysWindowTestDetail

TEST(MenuKeysWindowTest, EveryAcceleratorOfTheMenusReachesItsActionFromTheKeyboard)
{
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = ShellTest::OpenInWindow(*controller, "MapContent.tlap", "MenuKeys");
    ASSERT_NE(nullptr, document);
    TlWindow* window = document->GetWindowController()->GetWindow();
    // The program's keys on an application of the test's own, whose actions, like the
    // window's, say which of them ran.
    GtkApplication* application = gtk_application_new("org.thoughtloom.MenuKeysTest", G_APPLICATION_NON_UNIQUE);
    ASSERT_TRUE(g_application_register(G_APPLICATION(application), nullptr, nullptr));
    gtk_window_set_application(window->GetGtkWindow(), application);
    std::string activated;
    const auto& accelerators = OktApplicationDelegate::Accelerators();
    for (const auto& [name, keys] : accelerators) {
        const std::string bare = name.substr(4);
        if (name.rfind("app.", 0) == 0) {
            GSimpleAction* action = g_simple_action_new(bare.c_str(), nullptr);
            g_signal_connect(action, "activate", G_CALLBACK(&MenuKeysWindowTestDetail::Record), &activated);
            g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action));
            g_object_unref(action);
        } else {
            window->AddAction(bare, false, [&activated, name = name] { activated = name; });
        }
        std::vector<const char*> list;
        for (const std::string& key : keys)
            list.push_back(key.c_str());
        list.push_back(nullptr);
        gtk_application_set_accels_for_action(application, name.c_str(), list.data());
    }
    size_t pressed = 0;
    for (const auto& [name, keys] : accelerators) {
        for (const std::string& key : keys) {
            activated.clear();
            ASSERT_TRUE(ShellTest::PressWithKeyboard(GTK_WIDGET(window->GetGtkWindow()), key)) << key;
            ShellTest::WaitUntil([&] { return !activated.empty(); });
            EXPECT_EQ(name, activated) << key;
            ++pressed;
        }
    }
    EXPECT_GE(pressed, accelerators.size());
    gtk_window_set_application(window->GetGtkWindow(), nullptr);
    g_object_unref(application);
    ShellTest::CloseWithoutSaving(controller);
}
