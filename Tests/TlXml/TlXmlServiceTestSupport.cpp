/*
 * Supplies the parser-service tests with input bytes, schemas in the bundle, a network endpoint
 * and a readable trace of events. Text crosses between UTF-8 std::string and CString through Text
 * and Utf8, so tests can compare plain strings. BundledSchema and LoopbackListener tie a file and
 * a thread to an object's life: the constructor sets up and the destructor undoes it.
 * RecordingHandler turns a callback into one string, with NameText for the names.
 */
#include "TlXmlServiceTestSupport.h"

#include "CktXmlName.h"
#include "CktXmlSimpleAttributeMap.h"
#include "TestFixtures.h"

#include <CoreFoundation/CFBundle.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TlXmlServiceTest {

std::string FixturePath(const std::string& relative)
{
    return TestFixturesDir() + "/" + relative;
}

std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void Fill(CktXmlMemoryFile& file, const std::string& bytes)
{
    // Writing moves the position past the bytes; without the rewind a reader would start at the
    // end.
    file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    file.SeekToBegin();
}

std::string Bytes(CktXmlMemoryFile& file)
{
    // Takes the length from the file, so zero bytes inside the content are kept.
    return std::string(reinterpret_cast<const char*>(file.m_pBuffer), file.m_fileSize);
}

CString Text(const std::string& utf8)
{
    return CString(utf8.c_str());
}

std::string Utf8(const CString& text)
{
    return text.GetUTF8();
}

BundledSchema::BundledSchema(const std::string& fixture, const std::string& name)
    : m_path(Utf8(CString(CFBundleGetResourcesPath(CFBundleGetMainBundle()))) + "/Schemas/" + name + ".xsd")
{
    WriteBytes(m_path, ReadBytes(FixturePath(fixture)));
}

BundledSchema::~BundledSchema()
{
    std::remove(m_path.c_str());
}

LoopbackListener::LoopbackListener()
{
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_socket, 16) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on the loopback interface");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] {
        while (!m_stop) {
            pollfd waiting{m_socket, POLLIN, 0};
            // The 20 ms timeout brings the loop back to m_stop. A plain accept would block without
            // a client, and the destructor's join would never return.
            if (poll(&waiting, 1, 20) > 0) {
                const int client = accept(m_socket, nullptr, nullptr);
                if (client >= 0) {
                    ++m_connections;
                    close(client);
                }
            }
        }
    });
}

LoopbackListener::~LoopbackListener()
{
    m_stop = true;
    // The thread must have ended before the socket it polls is closed.
    m_thread.join();
    close(m_socket);
}

std::string LoopbackListener::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LoopbackListener::Connections()
{
    // Gives the thread time to accept a connection that is still waiting in the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return m_connections;
}

std::string NameText(const CktXmlName& name)
{
    const std::string ns = Utf8(name.GetNamespaceUri());
    return (ns.empty() ? "" : "{" + ns + "}") + Utf8(name.GetLocalName());
}

void RecordingHandler::StartElement(const CktXmlName& name, CktXmlSimpleAttributeMap* attributes)
{
    std::vector<std::string> parts;
    for (POSITION pos = attributes->GetStartPosition(); pos != nullptr;) {
        const auto* pair = attributes->GetNext(pos);
        parts.push_back(NameText(pair->m_key) + "=" + Utf8(pair->m_value));
    }
    // Sorting frees the event text from the map's order: b=2 and a=1 are recorded as "a=1 b=2".
    std::sort(parts.begin(), parts.end());
    std::string event = "start " + NameText(name);
    for (const std::string& part : parts)
        event += " " + part;
    events.push_back(event);
}

void RecordingHandler::EndElement(const CktXmlName& name)
{
    events.push_back("end " + NameText(name));
}

void RecordingHandler::Characters(const char16_t* text)
{
    events.push_back("chars " + Utf8(CString(text)));
}

std::string RecordingHandler::All() const
{
    std::string all;
    for (const std::string& event : events)
        all += event + "\n";
    return all;
}

}  // namespace TlXmlServiceTest
