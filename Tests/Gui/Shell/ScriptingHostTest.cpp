// The scripting objects on a bus of their own, called by `gdbus` as a script would: the open
// map's descriptive texts, a topic's title edited as text with undo, a relationship found by its
// identifier, and a call from another user refused.
#include "CktCommandProcessor.h"
#include "CktCommandStack.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktDocumentPropertyCommand.h"
#include "CktInsertRelationshipCommand.h"
#include "CktMapViewController.h"
#include "CktRelationship.h"
#include "CktScriptDocument.h"
#include "CktScriptTopic.h"
#include "CktScriptingBase.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "GuiTime.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktScriptingHost.h"
#include "ShellTestSupport.h"
#include "TestFixtures.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace ThoughtLoomShellTest {
namespace {

// Each test gets a private bus with its own dbus-daemon, a map opened in a window, and a scripting
// host serving that map on m_connection. Calls go out through a child `gdbus` process or through a
// second connection, come back over the bus to the host in this same process, and are then
// compared with the model reached through m_document. Because caller and host share the process, a
// test must keep the main loop turning while it waits for an answer. SetUp builds in the order
// daemon, connection, document, host, and TearDown undoes it in reverse.
class ScriptingHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Any user may connect to this bus, so that the host's own check is what refuses. A caller
    // may wait for many answers at once, as on the desktop's session bus.
        // Directly in /tmp, which the other user can pass through to the socket.
        char folder[] = "/tmp/ThoughtLoomScriptingHost-XXXXXX";
        // The call writes the chosen name over the X's, so the template has to be a writable array
        // and not a string literal. Mode 0755 leaves the folder open to passing through but not to
        // writing by others.
        ASSERT_NE(nullptr, g_mkdtemp_full(folder, 0755));
        m_folder = folder;
        const std::string config = m_folder + "/bus.conf";
        const std::string text = "<busconfig><type>session</type><listen>unix:path=" + m_folder
                                 + "/bus</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                                   "</policy><limit name=\"max_replies_per_connection\">50000</limit></busconfig>";
        ASSERT_TRUE(g_file_set_contents(config.c_str(), text.c_str(), -1, nullptr));
        const std::string configArgument = "--config-file=" + config;
        // With --nofork the daemon stays the very process that m_daemon refers to, so TearDown can
        // kill it. --print-address=1 makes it write its address to standard output, which is the
        // pipe read next.
        m_daemon = g_subprocess_new(static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), nullptr, "dbus-daemon", configArgument.c_str(), "--nofork",
                                    "--print-address=1", nullptr);
        ASSERT_NE(nullptr, m_daemon);
        GDataInputStream* lines = g_data_input_stream_new(g_subprocess_get_stdout_pipe(m_daemon));
        // This blocks until the daemon prints its address, so no sleep or retry is needed before
        // connecting. Null means the output ended without a line, as when the daemon could not
        // start.
        char* address = g_data_input_stream_read_line(lines, nullptr, nullptr, nullptr);
        g_object_unref(lines);
        ASSERT_NE(nullptr, address);
        m_address = address;
        g_free(address);
        m_connection = Connect();
        ASSERT_NE(nullptr, m_connection);

        m_controller = std::make_unique<OktDocumentController>();
        OktMapDocument* map = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "Scripting");
        ASSERT_NE(nullptr, map);
        m_document = map->GetInternalDocument();
        // The host asks this function for the open documents, so m_document must be set before a
        // call arrives, and the host must be gone before the document is closed.
        m_host = std::make_unique<OktScriptingHost>(
            m_connection, [this] { return std::vector<CktDocument*>{m_document}; }, std::string(TestSourceDir()) + "/Resources/DBus");
        ASSERT_TRUE(m_host->IsRegistered());
    }
    // GoogleTest runs this even when an assertion in SetUp failed, so the members that SetUp may
    // not have reached are tested for null first.
    void TearDown() override
    {
        // The host goes first because it works on both the document and the connection released
        // below.
        m_host.reset();
        if (m_controller != nullptr)
            ShellTest::CloseWithoutSaving(m_controller);
        if (m_connection != nullptr) {
            g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
            g_object_unref(m_connection);
        }
        if (m_daemon != nullptr) {
            g_subprocess_force_exit(m_daemon);
            // Waiting reaps the killed daemon before its socket file is removed.
            g_subprocess_wait(m_daemon, nullptr, nullptr);
            g_object_unref(m_daemon);
        }
        for (const char* name : {"/bus", "/bus.conf"})
            g_remove((m_folder + name).c_str());
        // A folder can be removed only when it is empty, hence the socket and the configuration go
        // before it.
        g_rmdir(m_folder.c_str());
        ShellTest::Settle();
    }

    struct Answer {
        // True only when the command ran to its end with exit status zero; it stays false when the
        // command could not be started or ran out of time.
        bool ok = false;
        std::string out;
        std::string err;
    };
    // Runs the command while this process answers the bus.
    static Answer Run(const std::vector<std::string>& command)
    {
        // These pointers refer into the strings of the command, which outlive the call, and the
        // list must end with a null pointer as argv does.
        std::vector<const char*> argv;
        for (const std::string& part : command)
            argv.push_back(part.c_str());
        argv.push_back(nullptr);
        Answer answer;
        GSubprocess* process = g_subprocess_newv(
            argv.data(), static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE), nullptr);
        if (process == nullptr)
            return answer;
        struct Pending {
            bool done = false;
            char* out = nullptr;
            char* err = nullptr;
        } pending;
        // Both pipes are read asynchronously, so the child cannot stall on a full pipe and the
        // main loop stays free to serve the call that the child is making. A blocking read here
        // would wait for an answer that this same thread has to give.
        g_subprocess_communicate_utf8_async(
            process, nullptr, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                auto* waiting = static_cast<Pending*>(data);
                g_subprocess_communicate_utf8_finish(G_SUBPROCESS(source), result, &waiting->out, &waiting->err, nullptr);
                waiting->done = true;
            },
            &pending);
        // The monotonic clock counts microseconds, so the milliseconds are multiplied by 1000: 30
        // seconds unscaled are 30000 ms, or 30000000 µs.
        const gint64 deadline = g_get_monotonic_time() + GuiTest::Scaled(std::chrono::seconds(30)).count() * 1000;
        while (!pending.done && g_get_monotonic_time() < deadline)
            g_main_context_iteration(nullptr, TRUE);
        if (pending.done) {
            // The exit status may be asked for only after the process is known to have ended.
            g_subprocess_wait(process, nullptr, nullptr);
            answer.ok = g_subprocess_get_successful(process);
        } else {
            g_subprocess_force_exit(process);
        }
        answer.out = pending.out != nullptr ? pending.out : "";
        answer.err = pending.err != nullptr ? pending.err : "";
        g_free(pending.out);
        g_free(pending.err);
        g_object_unref(process);
        return answer;
    }
    // `gdbus call` of a method of the object (a full path, or one below the root), as this user
    // or as another one through setpriv.
    Answer Call(const std::string& path, const std::string& method, const std::vector<std::string>& arguments = {},
                const char* asUser = nullptr)
    {
        // For another user the command becomes `setpriv ... gdbus call ...`: setpriv changes the
        // user and group ids, drops the supplementary groups and then runs gdbus in its place, so
        // the bus sees that user's credentials.
        std::vector<std::string> command;
        if (asUser != nullptr)
            command = {"setpriv", std::string("--reuid=") + asUser, std::string("--regid=") + asUser, "--clear-groups"};
        // An empty path yields the root object itself, since path[0] of an empty string is the
        // null character and not a slash. A path taken from an earlier answer starts with a slash
        // and is used as it is.
        const std::string objectPath = path[0] == '/' ? path : std::string(OktScriptingHost::kRootPath) + path;
        // The host is addressed by the unique name of its connection, so these calls do not depend
        // on a well-known name being owned.
        command.insert(command.end(), {"gdbus", "call", "--address", m_address, "--dest", g_dbus_connection_get_unique_name(m_connection),
                                       "--object-path", objectPath, "--method", method});
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Run(command);
    }
    // A connection to the bus of the test's own, as another program's.
    GDBusConnection* Connect() const
    {
        // The message bus flag makes the connection introduce itself to the daemon and so receive
        // a unique name; the authentication flag makes it the client side of the handshake. The
        // connection is not shared with other users of GIO, so closing it affects nobody else. The
        // caller owns the reference, and null means the connection failed.
        return g_dbus_connection_new_for_address_sync(
            m_address.c_str(), static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                                                 | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
    }
    // Reads a property through the standard Properties interface. The value comes back as a
    // variant inside a tuple, so a text is printed by gdbus as (<'Ann Lee'>,) with a line end,
    // which is the form the tests compare with.
    Answer Get(const std::string& path, const char* interface, const char* name)
    {
        return Call(path, "org.freedesktop.DBus.Properties.Get", {std::string(OktScriptingHost::kInterfacePrefix) + interface, name});
    }
    // The first object path of an answer.
    static std::string PathIn(const std::string& out)
    {
        // Takes what stands between the first two quotes: in ('/m/d',) they are at 1 and 6, so
        // four characters from 2 give /m/d. With no quote, or only one, the result is empty, which
        // callers assert against.
        const size_t start = out.find('\'');
        // The test for npos matters because npos + 1 wraps to 0 and would start the second search
        // at the beginning.
        const size_t end = start != std::string::npos ? out.find('\'', start + 1) : std::string::npos;
        return end != std::string::npos ? out.substr(start + 1, end - start - 1) : std::string();
    }

    std::string m_folder;
    std::string m_address;
    // The fixture owns a reference to the daemon and to the connection below. Both start as null
    // so that TearDown can tell how far SetUp came.
    GSubprocess* m_daemon = nullptr;
    GDBusConnection* m_connection = nullptr;
    std::unique_ptr<OktDocumentController> m_controller;
    // A plain pointer to the document of the map that m_controller opened; the fixture never
    // deletes it, and it must not be used once the controller has closed the map.
    CktDocument* m_document = nullptr;
    std::unique_ptr<OktScriptingHost> m_host;
};

// Sets an author, tries the same kinds of call as another user and as the owner, and then compares
// the document's properties as gdbus prints them. Without root the refusals are skipped, while the
// checks for the owner still run.
TEST_F(ScriptingHostTest, AnotherUsersCallIsRefusedAndTheOwnersReachesTheMap)
{
    {
        CktDocumentPropertyCommand properties(m_document, true);
        properties.m_authorName = CString(u"Ann Lee");
        CktCommand::Process(&properties);
    }
    const std::string scripting = std::string(OktScriptingHost::kInterfacePrefix) + "Scripting.Documents";
    // Only root can call as another user.
    const bool asOthers = geteuid() == 0;
    if (asOthers) {
        const Answer other = Call("", scripting, {}, "65534");
        EXPECT_FALSE(other.ok) << other.out;
        // This also carries the comparison after it: find and rfind agree when the name occurs
        // once, but they agree as well when it is absent, so its presence has to be checked
        // separately.
        EXPECT_NE(std::string::npos, other.err.find("AccessDenied")) << other.err << other.out;
        // The error's name once, then why.
        EXPECT_EQ(other.err.find("AccessDenied"), other.err.rfind("AccessDenied")) << other.err;
        EXPECT_NE(std::string::npos, other.err.find("Only the user's own programs may script maps")) << other.err;
    }
    // The root object lists the open documents, and the path in this answer is what the later
    // calls are addressed to.
    const Answer own = Call("", scripting);
    ASSERT_TRUE(own.ok) << own.err;
    const std::string document = PathIn(own.out);
    ASSERT_FALSE(document.empty()) << own.out;
    // Refused for a document too.
    if (asOthers) {
        EXPECT_FALSE(Call(document, std::string(OktScriptingHost::kInterfacePrefix) + "Document.SelectAll", {}, "65534").ok);
        // A property too, its error named once.
        const Answer property = Call(document, "org.freedesktop.DBus.Properties.Get",
                                     {std::string(OktScriptingHost::kInterfacePrefix) + "Document", "Author"}, "65534");
        EXPECT_FALSE(property.ok) << property.out;
        EXPECT_EQ(property.err.find("AccessDenied"), property.err.rfind("AccessDenied")) << property.err;
        EXPECT_NE(std::string::npos, property.err.find("Only the user's own programs may script maps")) << property.err;
    }

    // Texts are plain strings, empty when none.
    EXPECT_EQ("(<'Ann Lee'>,)\n", Get(document, "Document", "Author").out);
    const Answer company = Get(document, "Document", "Company");
    EXPECT_EQ("(<''>,)\n", company.out) << company.err;
    // The name and the file tell documents apart.
    const std::string file = m_document->GetPath().GetUTF8();
    // The name is what follows the last slash. A path without one would be taken whole, since npos
    // + 1 is 0.
    const std::string name = file.substr(file.rfind('/') + 1);
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(file.empty());
    EXPECT_EQ("(<'" + name + "'>,)\n", Get(document, "Document", "Name").out);
    EXPECT_EQ("(<'" + file + "'>,)\n", Get(document, "Document", "File").out);
    EXPECT_TRUE(Get(document, "Document", "StoresPreviewImage").ok);
}

// Edits go in over the bus and are checked in the model, while undo and the relationship go in
// through the model and are checked from both sides. That shows scripted edits land on the same
// undo stack as those made in the window.
TEST_F(ScriptingHostTest, ATitleIsEditedAsTextAndARelationshipFoundByItsId)
{
    const std::string prefix = OktScriptingHost::kInterfacePrefix;
    const std::string document = PathIn(Call("", prefix + "Scripting.Documents").out);
    ASSERT_FALSE(document.empty());
    CktTopicCollection* mains = m_document->GetCentralTopic()->GetSubTopics();
    // A main topic with text, related to the central topic.
    std::vector<CktTopic*> named;
    // GetNext returns the topic at the position and moves the position on, so the loop has no step
    // of its own.
    for (POSITION at = mains->GetHeadPosition(); at != nullptr;) {
        CktTopic* main = mains->GetNext(at);
        // Topics without text are passed over, so the old title is known to be there to survive
        // the insertion below.
        if (!main->GetTextProperty()->GetPlainText().IsEmpty())
            named.push_back(main);
    }
    ASSERT_FALSE(named.empty());
    CktTopic* first = named[0];
    CktTopic* second = m_document->GetCentralTopic();
    const std::string before = first->GetTextProperty()->GetPlainText().GetUTF8();
    const std::string topic = PathIn(Call(document, prefix + "Document.TopicWithUniqueId",
                                          {CktScripting::UniqueIdText(first->GetObjectId())}).out);
    ASSERT_FALSE(topic.empty());

    // Taken as a base, so that the later checks count only the steps of this test: steps + 1 after
    // the title edit, steps + 2 after the attributes, and still steps + 2 after the refused edit.
    const size_t steps = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
    // Start 0 and length 0 replace nothing, so the text is inserted in front of the title.
    const Answer edit = Call(topic, prefix + "Topic.ReplaceTitleCharacters", {"0", "0", "Big "});
    ASSERT_TRUE(edit.ok) << edit.err;
    EXPECT_EQ("Big " + before, first->GetTextProperty()->GetPlainText().GetUTF8());
    // Read as a plain string, as the document's texts are.
    EXPECT_EQ("(<'Big " + before + "'>,)\n", Get(topic, "Topic", "Title").out);
    // The range of 3 characters from 0 covers "Big" without its space. Index 1, asked for below,
    // lies inside it.
    ASSERT_TRUE(Call(topic, prefix + "Topic.SetTitleAttributes", {"0", "3", "{'Bold': <true>}"}).ok);
    EXPECT_TRUE(first->GetTextProperty()->IsFontBold(0, 3));
    EXPECT_NE(std::string::npos, Call(topic, prefix + "Topic.TitleAttributes", {"1"}).out.find("'Bold': <true>"));
    // The start lies far beyond the end of the title; the call must fail with the index error and
    // leave no undo step behind.
    const Answer beyond = Call(topic, prefix + "Topic.ReplaceTitleCharacters", {"900", "1", "x"});
    EXPECT_NE(std::string::npos, beyond.err.find("NoSuchIndex")) << beyond.err;
    EXPECT_EQ(steps + 2, m_document->GetCommandProcessor()->GetUndoStack().GetCount()) << "one step per edit";
    // Undo as the window's menu does.
    CktDocumentCommandBinder(m_document).OnUndo();
    // The first undo takes back only the bold, so the inserted text must still be there; the
    // second takes back the text too.
    EXPECT_FALSE(first->GetTextProperty()->IsFontBold(0, 3));
    EXPECT_EQ("Big " + before, first->GetTextProperty()->GetPlainText().GetUTF8());
    CktDocumentCommandBinder(m_document).OnUndo();
    EXPECT_EQ(steps, m_document->GetCommandProcessor()->GetUndoStack().GetCount());
    EXPECT_EQ(before, first->GetTextProperty()->GetPlainText().GetUTF8());

    // The relationship starts at the topic whose path is already known, so that it can be looked
    // up through that topic.
    CktInsertRelationshipCommand insert(m_document, first, second);
    insert.SetAddCallout(false);
    CktCommand::Process(&insert);
    ASSERT_NE(nullptr, insert.GetNewRelationship());
    const std::string id = CktScripting::UniqueIdText(insert.GetNewRelationship()->GetObjectId());
    const Answer found = Call(topic, prefix + "Topic.RelationshipWithUniqueId", {id});
    EXPECT_NE(std::string::npos, PathIn(found.out).find("_r")) << found.out << found.err;
    // The identifier is well formed and belongs to an object of the map, but to a topic, so the
    // lookup must also tell the kinds of object apart.
    const Answer missing = Call(topic, prefix + "Topic.RelationshipWithUniqueId", {CktScripting::UniqueIdText(first->GetObjectId())});
    EXPECT_NE(std::string::npos, missing.err.find("NoRelationshipWithId")) << missing.err;

    // A topic without text has an empty title.
    const std::string untitled = PathIn(Call(topic, prefix + "Topic.CreateSubtopic", {"{}", "0"}).out);
    ASSERT_FALSE(untitled.empty());
    const Answer empty = Get(untitled, "Topic", "Title");
    EXPECT_EQ("(<''>,)\n", empty.out) << empty.err;
}

// A second connection listens as another program would, while the change is made directly in this
// process and not by a call. Two changes in a row must produce one round of signals, not two.
TEST_F(ScriptingHostTest, AChangedTopicIsToldOnceOnItsPath)
{
    const std::string prefix = OktScriptingHost::kInterfacePrefix;
    const std::string document = PathIn(Call("", prefix + "Scripting.Documents").out);
    ASSERT_FALSE(document.empty());
    CktTopic* central = m_document->GetCentralTopic();
    const std::string topic = PathIn(Get(document, "Document", "CentralTopic").out);
    GDBusConnection* listener = Connect();
    ASSERT_NE(nullptr, listener);
    // The two lists are filled together, so the same index in both belongs to the same signal.
    struct Heard {
        std::vector<std::string> paths;
        std::vector<std::string> interfaces;
        bool margin = false;
    } heard;
    // Neither sender nor object path is given, so signals for any object are heard, and one sent
    // on a wrong path would be recorded too.
    const unsigned subscription = g_dbus_connection_signal_subscribe(
        listener, nullptr, "org.freedesktop.DBus.Properties", "PropertiesChanged", nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        +[](GDBusConnection*, const char*, const char* path, const char*, const char*, GVariant* parameters, gpointer data) {
            auto* into = static_cast<Heard*>(data);
            const char* interface = nullptr;
            GVariantIter* names = nullptr;
            // The interface name is borrowed from the parameters and not freed. The dictionary of
            // changed values is skipped, and the last part, the names of properties told without
            // their values, comes as an iterator that has to be freed.
            g_variant_get(parameters, "(&sa{sv}as)", &interface, nullptr, &names);
            const char* name = nullptr;
            while (g_variant_iter_next(names, "&s", &name))
                into->margin = into->margin || std::string(name) == "LeftMargin";
            g_variant_iter_free(names);
            into->paths.emplace_back(path);
            into->interfaces.emplace_back(interface);
        },
        &heard, nullptr);
    // The match rule reaches the bus before the change.
    Call("", prefix + "Scripting.Documents");

    // The main loop does not turn between the two changes, which gives the host the chance to tell
    // them together. The script name "leftMargin" appears on the bus as "LeftMargin".
    for (float margin : {3.5f, 4.5f}) {
        CktScriptReply reply;
        CktScriptTopic(central).SetProperty("leftMargin", margin, &reply);
    }
    ShellTest::WaitUntil([&] { return heard.paths.size() >= 3; });
    // The wait ends at the third signal, so the loop is given more time here; a surplus signal can
    // then arrive and fail the exact count.
    ShellTest::Settle();
    ASSERT_EQ(3u, heard.paths.size()) << "one signal per interface of the topic, for two changes";
    const size_t at = std::find(heard.interfaces.begin(), heard.interfaces.end(), prefix + "Topic") - heard.interfaces.begin();
    // An interface that was not heard gives an index equal to the size, which must not be used to
    // read the path.
    ASSERT_LT(at, heard.paths.size());
    EXPECT_EQ(topic, heard.paths[at]);
    EXPECT_TRUE(heard.margin);
    // The handler writes to a local variable, so it is taken off before the function ends.
    g_dbus_connection_signal_unsubscribe(listener, subscription);
    g_dbus_connection_close_sync(listener, nullptr, nullptr);
    g_object_unref(listener);
}

// Every call in the table must fail with its own error and leave text, topics, undo stack and
// selection as they were. The over-long arguments after it must be refused with a short message.
TEST_F(ScriptingHostTest, BadInputIsRefusedWithTheScriptingErrorsAndTheCallsAreDocumented)
{
    const std::string prefix = OktScriptingHost::kInterfacePrefix;
    const std::string document = PathIn(Call("", prefix + "Scripting.Documents").out);
    ASSERT_FALSE(document.empty());
    CktTopic* central = m_document->GetCentralTopic();
    const std::string centralPath = PathIn(Get(document, "Document", "CentralTopic").out);
    ASSERT_FALSE(centralPath.empty());

    // The live introspection data says what each call and property does.
    const Answer introspection = Run({"gdbus", "introspect", "--address", m_address, "--dest",
                                      g_dbus_connection_get_unique_name(m_connection), "--object-path", centralPath, "--xml"});
    ASSERT_TRUE(introspection.ok) << introspection.err;
    for (const auto& [element, name] : {std::pair<std::string, std::string>{"method", "CreateSubtopic"}, {"method", "Delete"},
                                        {"property", "TextCapitalization"}, {"property", "Name"}}) {
        const size_t at = introspection.out.find("name=\"" + name + "\"");
        ASSERT_NE(std::string::npos, at) << name;
        // The text runs from the name to the first closing tag of that kind, so a description
        // belonging to a later member does not count.
        const std::string body = introspection.out.substr(at, introspection.out.find("</" + element + ">", at) - at);
        EXPECT_NE(std::string::npos, body.find("<annotation name=\"org.freedesktop.DBus.DocString\" value=\"")) << body;
    }

    // A main topic whose title holds a character of two UTF-16 units after "a".
    CktTopic* named = central->GetSubTopics()->GetHead();
    ASSERT_NE(nullptr, named);
    // In UTF-16 units "a" is at 0, the emoji takes 1 and 2, and "b" is at 3, so an index of 2
    // falls inside the emoji. The text is set directly, before the undo steps are counted.
    named->GetTextProperty()->SetPlainText(CString(u"a\U0001F600b"));
    const std::string topic = PathIn(Call(document, prefix + "Document.TopicWithUniqueId",
                                          {CktScripting::UniqueIdText(named->GetObjectId())}).out);
    ASSERT_FALSE(topic.empty());
    const size_t subtopics = central->GetSubTopics()->GetCount();
    const size_t steps = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
    const std::vector<CktDataModelObject*> selected = CktScriptDocument(m_document).GetSelection();

    // Each row is one refused call and a part of the error it must give. Some rows mix good and
    // bad input, such as a real topic with a missing one or a known property with an unknown one,
    // so that a call carried out halfway would show in the checks after the loop.
    const struct {
        std::string path;
        std::string method;
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {topic, prefix + "Topic.ReplaceTitleCharacters", {"2", "1", "x"}, "Error.InsideCharacter: -1719"},
        {topic, prefix + "Topic.SetTitleAttributes", {"0", "2", "{'Bold': <true>}"}, "Error.InsideCharacter: -1719"},
        {document, prefix + "Document.Select", {"['" + centralPath + "', '" + document + "_t0123456789ABCDEF0123456789ABCDEF']"},
         "Error.DeletedObject: -1728"},
        // An unknown name comes back as it was given.
        {centralPath, prefix + "Topic.CreateSubtopic", {"{'LeftMargin': <2.0>, 'Wingspan': <3>}", "1000"},
         "Error.UnknownProperty: -10000: The object has no property \"Wingspan\""},
        {topic, prefix + "Topic.SetTitleAttributes", {"0", "1", "{'Bold': <true>, 'P0': <true>}"},
         "Error.UnknownProperty: -10000: The object has no property \"P0\""},
        {centralPath, "org.freedesktop.DBus.Properties.Set", {prefix + "Topic", "TextCapitalization", "<'zzzz'>"},
         "Error.UnknownValue: -1703: The value given to \"textCapitalization\" is not one it takes"},
        {centralPath, prefix + "Topic.Delete", {}, "Error.CentralTopicNotDeletable: 6: The central topic cannot be deleted"},
    };
    for (const auto& call : refused) {
        const Answer answer = Call(call.path, call.method, call.arguments);
        EXPECT_FALSE(answer.ok) << call.method << ": " << answer.out;
        // Only a part is looked for, because gdbus puts its own words around the error.
        EXPECT_NE(std::string::npos, answer.err.find(call.error)) << call.method << ": " << answer.err;
    }
    // The four bytes are the emoji in UTF-8. The literal is split because a hexadecimal escape
    // takes in all hexadecimal digits that follow, and "b" is one.
    EXPECT_EQ("a\xF0\x9F\x98\x80" "b", named->GetTextProperty()->GetPlainText().GetUTF8());
    EXPECT_EQ(subtopics, central->GetSubTopics()->GetCount());
    EXPECT_EQ(steps, m_document->GetCommandProcessor()->GetUndoStack().GetCount()) << "nothing changed";
    EXPECT_EQ(selected, CktScriptDocument(m_document).GetSelection()) << "nothing selected";

    // An argument is never echoed whole, and one longer than any text of a map is refused unread.
    const Answer longId = Call(document, prefix + "Document.TopicWithUniqueId", {std::string(100000, 'A')});
    EXPECT_NE(std::string::npos, longId.err.find("Error.NoTopicWithId")) << longId.err.substr(0, 300);
    // The identifier sent has 100000 characters, so a message below 400 cannot contain it.
    EXPECT_LT(longId.err.size(), 400u);
    // Linux limits a single command argument to 128 KiB, so the next text cannot be handed to
    // gdbus and is sent from a connection of the test's own.
    GDBusConnection* caller = Connect();
    ASSERT_NE(nullptr, caller);
    struct Reply {
        bool done = false;
        std::string error;
    } reply;
    // 17 shifted by 20 bits is 17 MiB, or 17825792 characters.
    const std::string huge(17u << 20, 'x');
    g_dbus_connection_call(
        caller, g_dbus_connection_get_unique_name(m_connection), topic.c_str(), (prefix + "Topic").c_str(), "ReplaceTitleCharacters",
        g_variant_new("(uus)", 0u, 0u, huge.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, 60000, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            auto* into = static_cast<Reply*>(data);
            GError* failure = nullptr;
            GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &failure);
            if (answer != nullptr)
                g_variant_unref(answer);
            if (failure != nullptr) {
                // The message is copied before the error is freed. For an error from the other
                // side GIO puts the remote error's name into the message, so the name can be
                // searched for there.
                into->error = failure->message;
                g_error_free(failure);
            }
            into->done = true;
        },
        &reply);
    ShellTest::WaitUntil([&] { return reply.done; }, 60000);
    EXPECT_NE(std::string::npos, reply.error.find("Error.ArgumentTooLong")) << reply.error.substr(0, 300);
    EXPECT_LT(reply.error.size(), 400u);
    EXPECT_EQ("a\xF0\x9F\x98\x80" "b", named->GetTextProperty()->GetPlainText().GetUTF8());
    g_dbus_connection_close_sync(caller, nullptr, nullptr);
    g_object_unref(caller);
}

// Sends 200 changes and one read without waiting, holds the main loop until all have reached the
// program, and then lets it run. While the calls are worked off, one callback samples the topic
// count at each frame and another the layout count at each turn, which shows both that the window
// kept drawing and that layouts were shared by batches.
TEST_F(ScriptingHostTest, AStreamOfCallsIsAnsweredInOrderWithFramesOfTheWindowBetween)
{
    const std::string prefix = OktScriptingHost::kInterfacePrefix;
    const std::string document = PathIn(Call("", prefix + "Scripting.Documents").out);
    const std::string central = PathIn(Get(document, "Document", "CentralTopic").out);
    ASSERT_FALSE(central.empty());
    GtkWidget* window = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* at = toplevels; at != nullptr && window == nullptr; at = at->next) {
        if (gtk_widget_get_mapped(GTK_WIDGET(at->data)))
            window = GTK_WIDGET(at->data);
    }
    // Frees the list alone; the windows in it belong to GTK.
    g_list_free(toplevels);
    ASSERT_NE(nullptr, window);
    // The sub-topics the map has at each frame of the window.
    struct Seen {
        CktTopicCollection* subtopics = nullptr;
        std::vector<size_t> counts;
        int answered = 0;
        int failed = 0;
        std::string firstError;
        size_t countAtLastAnswer = 0;
    } seen;
    seen.subtopics = m_document->GetCentralTopic()->GetSubTopics();
    // A tick callback keeps the frame clock running while it is installed, so frames are sampled
    // even when nothing else asks for one.
    const guint tick = gtk_widget_add_tick_callback(
        window,
        +[](GtkWidget*, GdkFrameClock*, gpointer data) -> gboolean {
            auto* into = static_cast<Seen*>(data);
            into->counts.push_back(into->subtopics->GetCount());
            return G_SOURCE_CONTINUE;
        },
        &seen, nullptr);
    const GAsyncReadyCallback answered = +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* into = static_cast<Seen*>(data);
        GError* failure = nullptr;
        GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &failure);
        if (answer != nullptr)
            g_variant_unref(answer);
        if (failure != nullptr) {
            // Only the first failure's text is kept, since one cause could repeat itself for many
            // calls.
            if (into->failed++ == 0)
                into->firstError = failure->message;
            g_error_free(failure);
        }
        ++into->answered;
        // Overwritten at each answer, so in the end it holds the count at the last one. If the
        // answers come in order that is the read's, and all 200 topics exist by then.
        into->countAtLastAnswer = into->subtopics->GetCount();
    };
    const size_t before = seen.subtopics->GetCount();
    // 200 sub-topics asked for without waiting, then a read of every property of the document.
    constexpr int kCalls = 200;
    GDBusConnection* client = Connect();
    ASSERT_NE(nullptr, client);
    const char* host = g_dbus_connection_get_unique_name(m_connection);
    // The program's connection counts the calls that reach it (on its own thread), so that the
    // test can wait for all of them without turning the main loop: they then wait as one burst.
    struct Arrivals {
        std::mutex lock;
        std::condition_variable arrived;
        int calls = 0;
    };
    // On the heap because a filter runs on another thread and may still be running when its
    // removal returns. GIO deletes the data through the function given with the filter, so the
    // test must not use it after removing the filter.
    auto* arrivals = new Arrivals;
    const guint filter = g_dbus_connection_add_filter(
        m_connection,
        +[](GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data) -> GDBusMessage* {
            const char* path = g_dbus_message_get_path(message);
            // Replies to the host's own messages and calls to other paths are not counted. An
            // rfind limited to position 0 tests whether the path begins with the root path.
            if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL && path != nullptr
                && std::string(path).rfind(OktScriptingHost::kRootPath, 0) == 0) {
                auto* into = static_cast<Arrivals*>(data);
                const std::lock_guard<std::mutex> locked(into->lock);
                ++into->calls;
                into->arrived.notify_all();
            }
            // Handing the message back lets it go on to the host; returning null would swallow the
            // call.
            return message;
        },
        arrivals, +[](gpointer data) { delete static_cast<Arrivals*>(data); });
    for (int call = 0; call < kCalls; ++call) {
        // G_MAXINT means no timeout, so a call waiting at the end of the burst does not fail for
        // its age.
        g_dbus_connection_call(client, host, central.c_str(), (prefix + "Topic").c_str(), "CreateSubtopic",
                               g_variant_new_parsed("(@a{sv} {}, 100000)"), nullptr, G_DBUS_CALL_FLAGS_NONE, G_MAXINT, nullptr,
                               answered, &seen);
    }
    g_dbus_connection_call(client, host, document.c_str(), "org.freedesktop.DBus.Properties", "GetAll",
                           g_variant_new("(s)", (prefix + "Document").c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, G_MAXINT, nullptr,
                           answered, &seen);
    {
        // This blocks the main thread on purpose, while GIO's own thread goes on sending and
        // receiving. The lock is released during the wait so that the filter can count, up to 200
        // + 1 calls.
        std::unique_lock<std::mutex> locked(arrivals->lock);
        const bool all = arrivals->arrived.wait_for(locked, GuiTest::Scaled(std::chrono::seconds(30)),
                                                    [&] { return arrivals->calls >= kCalls + 1; });
        EXPECT_TRUE(all) << arrivals->calls << " calls reached the program";
    }
    g_dbus_connection_remove_filter(m_connection, filter);
    // Only frames drawn from here on, while the burst is worked off, are to be judged.
    seen.counts.clear();
    // The layouts of the map between two turns of the main loop at the calls' own priority: each
    // turn works off one batch of calls.
    auto* view = dynamic_cast<CktMapViewController*>(m_document->GetActiveView());
    ASSERT_NE(nullptr, view);
    // The count at the start is the base for the differences. With a base of 4 and readings of 5,
    // 5 and 6, the most in a turn is 1 and the number made is 2.
    struct Layouts {
        CktMapViewController* view = nullptr;
        uint64_t last = 0;
        uint64_t mostInATurn = 0;
        uint64_t made = 0;
    } layouts{view, view->GetLayoutCount()};
    const guint turns = g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        +[](gpointer data) -> gboolean {
            auto* into = static_cast<Layouts*>(data);
            const uint64_t count = into->view->GetLayoutCount();
            into->mostInATurn = std::max(into->mostInATurn, count - into->last);
            into->made += count - into->last;
            into->last = count;
            return G_SOURCE_CONTINUE;
        },
        &layouts, nullptr);
    ShellTest::WaitUntil([&] { return seen.answered == kCalls + 1; }, 120000);
    // Both callbacks point at local variables, so they are removed before the checks and before
    // the function can end.
    g_source_remove(turns);
    gtk_widget_remove_tick_callback(window, tick);
    EXPECT_EQ(kCalls + 1, seen.answered);
    EXPECT_EQ(0, seen.failed) << seen.firstError;
    EXPECT_EQ(before + kCalls, seen.countAtLastAnswer) << "the read came after the calls before it";
    // Strictly between the two ends: with 4 sub-topics at first, only frames that saw 5 to 203
    // count. A frame before the first change or after the last proves nothing about drawing in
    // between.
    const size_t between = static_cast<size_t>(std::count_if(seen.counts.begin(), seen.counts.end(), [&](size_t count) {
        return count > before && count < before + kCalls;
    }));
    EXPECT_GE(between, 1u) << "frames while the calls were worked off: none of " << seen.counts.size();
    // The map is laid out once for each batch of calls, not once for each call, and laid out
    // and drawn when the calls are done.
    EXPECT_LE(layouts.mostInATurn, 1u) << layouts.made << " layouts in all";
    // Without this lower bound the check above would also pass if no layout had been made at all.
    EXPECT_GE(layouts.made, 1u);
    EXPECT_FALSE(view->IsLayoutHeld());
    EXPECT_FALSE(view->IsLayoutNeeded());
    EXPECT_FALSE(view->IsRedrawPending());
    EXPECT_GT(view->GetTopicViewCache(seen.subtopics->GetTail())->m_topicRect.height, 0.0f) << "the last topic made has its place";
    g_dbus_connection_close_sync(client, nullptr, nullptr);
    g_object_unref(client);
}

}  // namespace
}  // namespace ThoughtLoomShellTest
