// A script on a private session bus drives the program's open map: it lists documents and
// topics, adds a sub-topic with a margin and a boundary with a fill colour, reads the error of a
// bad index and of a refused setting; the window saves what the script changed, and undo in the
// window takes it back. The README's example, run as written, changes and saves the map it
// opens while another map is open.
#include "GuiProgram.h"
#include "TestFixtures.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;

class ScriptingBusWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("ThoughtLoomScripting-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // The private bus unsets the display, which the program needs, going up and again going
        // down, when the later tests of this process still need it.
        const char* display = std::getenv("DISPLAY");
        m_display = display != nullptr ? display : "";
        m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(m_bus);
        KeepDisplay();
    }
    void KeepDisplay() const
    {
        if (!m_display.empty())
            setenv("DISPLAY", m_display.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_client != nullptr)
            g_object_unref(m_client);
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
        KeepDisplay();
        if (!HasFailure())
            std::filesystem::remove_all(m_folder);
    }
    std::string Home() const { return (m_folder / "home").string(); }
    std::string Log() const
    {
        std::ifstream in(Home() + "/program.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The answer of a call, or null with the error's name and message in m_error.
    GVariant* Call(const std::string& path, const char* interface, const char* method, GVariant* parameters)
    {
        GError* error = nullptr;
        GVariant* answer = g_dbus_connection_call_sync(m_client, "org.thoughtloom.ThoughtLoom", path.c_str(), interface,
                                                       method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 20000,
                                                       nullptr, &error);
        m_error.clear();
        if (error != nullptr) {
            gchar* name = g_dbus_error_get_remote_error(error);
            g_dbus_error_strip_remote_error(error);
            m_error = std::string(name != nullptr ? name : "") + " " + error->message;
            g_free(name);
            g_error_free(error);
        }
        return answer;
    }
    GVariant* Scripting(const std::string& path, const char* method, GVariant* parameters = nullptr)
    {
        const std::string kind = path.find("_t") != std::string::npos   ? "Topic"
                                 : path.find("_b") != std::string::npos ? "Boundary"
                                                                        : "Document";
        return Call(path, ("org.thoughtloom.ThoughtLoom." + kind).c_str(), method, parameters);
    }
    GVariant* Property(const std::string& path, const char* interface, const char* name)
    {
        GVariant* answer = Call(path, "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interface, name));
        if (answer == nullptr)
            return nullptr;
        GVariant* value = nullptr;
        g_variant_get(answer, "(v)", &value);
        g_variant_unref(answer);
        return value;
    }
    // The one object path of an answer "(o)".
    static std::string PathOf(GVariant* answer)
    {
        if (answer == nullptr)
            return {};
        const char* path = nullptr;
        g_variant_get(answer, "(&o)", &path);
        std::string text(path);
        g_variant_unref(answer);
        return text;
    }
    // The script's end of the bus.
    void ConnectClient(const std::string& address)
    {
        m_client = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
    }
    // The path of the one open map, once the program lists exactly one; empty when it never does.
    std::string OnlyDocument()
    {
        std::string document;
        GuiTest::WaitUntil([&] {
            GVariant* answer = Call("/org/thoughtloom/ThoughtLoom/Scripting", "org.thoughtloom.ThoughtLoom.Scripting",
                                    "Documents", nullptr);
            if (answer == nullptr)
                return false;
            GVariant* list = g_variant_get_child_value(answer, 0);
            if (g_variant_n_children(list) == 1) {
                GVariant* first = g_variant_get_child_value(list, 0);
                document = g_variant_get_string(first, nullptr);
                g_variant_unref(first);
            }
            g_variant_unref(list);
            g_variant_unref(answer);
            return !document.empty();
        });
        return document;
    }
    size_t TopicCount(const std::string& document)
    {
        GVariant* answer = Scripting(document, "Topics");
        if (answer == nullptr)
            return 0;
        GVariant* list = g_variant_get_child_value(answer, 0);
        const size_t count = g_variant_n_children(list);
        g_variant_unref(list);
        g_variant_unref(answer);
        return count;
    }

    std::filesystem::path m_folder;
    std::string m_display;
    GTestDBus* m_bus = nullptr;
    GDBusConnection* m_client = nullptr;
    std::string m_error;
};

TEST_F(ScriptingBusWindowTest, AScriptChangesTheOpenMapWithErrorsAndUndo)
{
    const std::string map = (m_folder / "Scripted.xtlap").string();
    std::ofstream(map) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"><ap:OneTopic>"
                          "<ap:Topic><ap:Text PlainText=\"Centre\"><ap:Font/></ap:Text><ap:SubTopics><ap:Topic>"
                          "<ap:Text PlainText=\"One\"><ap:Font/></ap:Text></ap:Topic></ap:SubTopics></ap:Topic>"
                          "</ap:OneTopic></ap:Map>";
    const std::string address = g_test_dbus_get_bus_address(m_bus);
    GuiProgram program(Home(), {map}, false, {"DBUS_SESSION_BUS_ADDRESS=" + address});
    ASSERT_TRUE(program.WaitForWindow("Scripted")) << Log();
    ConnectClient(address);
    ASSERT_NE(m_client, nullptr);
    const std::string document = OnlyDocument();
    ASSERT_FALSE(document.empty()) << m_error << Log();
    EXPECT_EQ(TopicCount(document), 2u);
    GVariant* central = Property(document, "org.thoughtloom.ThoughtLoom.Document", "CentralTopic");
    ASSERT_NE(central, nullptr) << m_error;
    const std::string centralPath = g_variant_get_string(central, nullptr);
    g_variant_unref(central);
    GVariant* name = Property(centralPath, "org.thoughtloom.ThoughtLoom.Topic", "Name");
    ASSERT_NE(name, nullptr) << m_error;
    EXPECT_STREQ(g_variant_get_string(name, nullptr), "Centre");
    g_variant_unref(name);

    // A sub-topic with a margin, and a red boundary around it.
    const std::string created = PathOf(Scripting(centralPath, "CreateSubtopic",
                                                 g_variant_new_parsed("({'LeftMargin': <2.5>}, 100)")));
    ASSERT_FALSE(created.empty()) << m_error;
    EXPECT_EQ(TopicCount(document), 3u);
    GVariant* margin = Property(created, "org.thoughtloom.ThoughtLoom.Topic", "LeftMargin");
    ASSERT_NE(margin, nullptr) << m_error;
    EXPECT_DOUBLE_EQ(g_variant_get_double(margin), 2.5);
    g_variant_unref(margin);
    const std::string boundary = PathOf(
        Scripting(created, "CreateBoundary", g_variant_new_parsed("({'FillColor': <(1.0, 0.0, 0.0, 1.0)>},)")));
    ASSERT_FALSE(boundary.empty()) << m_error;
    GVariant* fill = Property(boundary, "org.thoughtloom.ThoughtLoom.Boundary", "FillColor");
    ASSERT_NE(fill, nullptr) << m_error;
    GVariant* color = g_variant_get_variant(fill);
    double red = 0, green = 0, blue = 0, alpha = 0;
    g_variant_get(color, "(dddd)", &red, &green, &blue, &alpha);
    EXPECT_EQ(red, 1.0);
    EXPECT_EQ(green + blue, 0.0);
    g_variant_unref(color);
    g_variant_unref(fill);

    // Errors carry their name, number and text.
    EXPECT_EQ(Scripting(document, "TopicAtIndex", g_variant_new("(i)", 7)), nullptr);
    EXPECT_EQ(m_error, "org.thoughtloom.ThoughtLoom.Error.NoSuchIndex -1719: There is no object at index 7");
    EXPECT_EQ(Call(centralPath, "org.freedesktop.DBus.Properties", "Set",
                   g_variant_new("(ssv)", "org.thoughtloom.ThoughtLoom.Topic", "Collapsed", g_variant_new_boolean(TRUE))),
              nullptr);
    EXPECT_EQ(m_error,
              "org.thoughtloom.ThoughtLoom.Error.CentralTopicNotCollapsible -1703: The central topic can not be collapsed");
    EXPECT_EQ(Scripting(document, "Zoom", g_variant_new("(i)", 401)), nullptr);
    EXPECT_EQ(m_error, "org.thoughtloom.ThoughtLoom.Error.ZoomOutOfRange 6: Zoom magnifications should be between 10 and 400");

    // The window's map holds what the script made: saving writes it.
    // A map opened from XML is saved through the Save As dialog.
    const std::string copy = (m_folder / "Saved.xtlap").string();
    program.FocusWindow("Scripted");
    program.Key("ctrl+s");
    ASSERT_TRUE(program.AnswerSaveAs(copy)) << Log();
    std::string saved;
    const auto topicsSaved = [&] {
        std::ifstream in(copy);
        saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        size_t count = 0;
        for (size_t at = saved.find("<ap:Topic"); at != std::string::npos; at = saved.find("<ap:Topic", at + 1))
            count += saved[at + 9] == '>' || saved[at + 9] == ' ' ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return topicsSaved() == 3; })) << saved << Log();
    EXPECT_NE(saved.find("Boundary"), std::string::npos) << saved;

    // Undo in the window: fill colour, boundary, margin, sub-topic.
    program.FocusWindow("Saved");
    for (int step = 0; step < 4; ++step) {
        program.Key("ctrl+z");
        program.Settle();
    }
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return TopicCount(document) == 2; }));
    EXPECT_EQ(Property(created, "org.thoughtloom.ThoughtLoom.Topic", "Name"), nullptr);
    EXPECT_EQ(m_error, "org.thoughtloom.ThoughtLoom.Error.DeletedObject -1728: The object no longer exists");
}

// The README's example, as a user runs it: against a program started normally, whose new untitled
// map is open and listed first, it changes the map it opens and saves that map to its file.
TEST_F(ScriptingBusWindowTest, TheReadmeExampleChangesAndSavesTheMapItOpens)
{
    std::ifstream readme(std::string(TestSourceDir()) + "/README.md");
    std::string script;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("With the program running, this opens a map", 0) == 0)
            inside = true;
        else if (inside && line.rfind("Other calls", 0) == 0)
            break;
        else if (inside && line.rfind("    ", 0) == 0)
            script += line.substr(4) + "\n";
    }
    ASSERT_NE(script.find("$HOME/Plans.tlap"), std::string::npos) << script;
    std::filesystem::create_directories(Home());
    const std::string plans = Home() + "/Plans.tlap";
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", plans);
    const std::string before = GuiTest::DocumentXml(plans);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.find("Q3 "), std::string::npos);

    const std::string address = g_test_dbus_get_bus_address(m_bus);
    GuiProgram program(Home(), {}, false, {"DBUS_SESSION_BUS_ADDRESS=" + address});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    ConnectClient(address);
    ASSERT_NE(m_client, nullptr);
    // The untitled map is on the bus before the script runs.
    const std::string untitled = OnlyDocument();
    ASSERT_FALSE(untitled.empty()) << m_error << Log();

    std::string output;
    const int status = GuiTest::RunCommand({"env", "HOME=" + Home(), "DBUS_SESSION_BUS_ADDRESS=" + address, "sh", "-c", script},
                                           &output);
    EXPECT_EQ(status, 0) << script << output;
    std::string after;
    EXPECT_TRUE(GuiTest::WaitUntil([&] {
        after = GuiTest::DocumentXml(plans);
        return after.find("Q3 ") != std::string::npos;
    })) << script << output << Log();
    EXPECT_EQ(TopicCount(untitled), 1u);
    GVariant* central = Property(untitled, "org.thoughtloom.ThoughtLoom.Document", "CentralTopic");
    ASSERT_NE(central, nullptr) << m_error;
    GVariant* name = Property(g_variant_get_string(central, nullptr), "org.thoughtloom.ThoughtLoom.Topic", "Name");
    g_variant_unref(central);
    ASSERT_NE(name, nullptr) << m_error;
    EXPECT_EQ(std::string(g_variant_get_string(name, nullptr)).find("Q3 "), std::string::npos) << "the untitled map is left alone";
    g_variant_unref(name);
    // A map without a file is not saved by a script, and no dialog asks for one.
    EXPECT_EQ(Scripting(untitled, "Save"), nullptr);
    EXPECT_EQ(m_error, "org.thoughtloom.ThoughtLoom.Error.NoFileToSave 6: The map has no file it can be saved to: save it from "
                       "its window");
    program.Settle();
    EXPECT_EQ(program.FindWindow("Save"), 0u);
}

}  // namespace ThoughtLoomGuiTest
