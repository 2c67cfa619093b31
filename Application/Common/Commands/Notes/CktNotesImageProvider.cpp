/*
 * Turns a notes picture URL into the bytes and MIME type of the picture's entry in one topic. A
 * Scope publishes the topic in a global under a lock that it holds until it ends, so conversions
 * on different threads wait for each other. GenerateData reads that topic through
 * GetTopicInProcess without taking the lock itself, so a Scope must be alive around the call or it
 * answers false.
 */
#include "CktNotesImageProvider.h"

#include "CString.h"
#include "CktImageDataProperty.h"
#include "CktNotesDataProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

namespace {

std::mutex g_notesImageLock;
std::atomic<CktTopic*> g_notesTopicInProcess{nullptr};

constexpr size_t kNotesImageKeyLength = 36;

std::string NotesImageLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The types the notes view draws itself: bitmaps, PDF and SVG.
bool NotesImageIsReadableType(const std::string& type)
{
    static const char* const types[] = {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "ico", "pdf", "svg"};
    const std::string lower = NotesImageLower(type);
    return std::any_of(std::begin(types), std::end(types), [&](const char* known) { return lower == known; });
}

}  // namespace

CktNotesImageProvider::Scope::Scope(CktTopic* topic)
{
    // The mutex is not recursive, so a thread that already holds a Scope must not make another.
    g_notesImageLock.lock();
    g_notesTopicInProcess = topic;
}

CktNotesImageProvider::Scope::~Scope()
{
    // The topic is cleared before the unlock; the other way round, this could wipe the topic of a
    // Scope that had just taken the lock.
    g_notesTopicInProcess = nullptr;
    g_notesImageLock.unlock();
}

CktTopic* CktNotesImageProvider::GetTopicInProcess()
{
    return g_notesTopicInProcess;
}

bool CktNotesImageProvider::CanHandle(const std::string& url)
{
    return NotesImageLower(url.substr(0, 10)) == "tlnotes://";
}

bool CktNotesImageProvider::GenerateData(const std::string& url, std::vector<unsigned char>& bytes, std::string& mimeType)
{
    mimeType.clear();
    CktTopic* topic = GetTopicInProcess();
    if (topic == nullptr || !CanHandle(url))
        return false;
    const std::string rest = url.substr(10);
    if (rest.size() <= kNotesImageKeyLength + 1)
        return false;
    const std::string reference = rest.substr(kNotesImageKeyLength + 1);
    const size_t dot = reference.rfind('.');
    const std::string type = dot == std::string::npos ? std::string() : reference.substr(dot + 1);
    const std::string uri = "tlnotes://" + reference;
    const CString notesUri(uri.c_str(), static_cast<unsigned long>(uri.size()));
    CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
    CktNotesDataProperty* entry = notes != nullptr ? notes->LookupNotesDataProperty(notesUri) : nullptr;
    if (entry == nullptr || entry->IsDataNull() || entry->GetData().GetCount() == 0)
        return false;
    // A picture of another kind shows its alternate rendition, stored with it as PNG.
    CktImageDataProperty* alternate = NotesImageIsReadableType(type) ? nullptr : entry->GetAlternateImage(0, false);
    const bool fromAlternate = alternate != nullptr && !alternate->IsDataNull() && alternate->GetData().GetCount() != 0;
    // Without one the picture keeps its place and its entry, drawn as a stand-in.
    const CktXmlByteArray& data = fromAlternate ? alternate->GetData() : entry->GetData();
    bytes.assign(data.GetData(), data.GetData() + data.GetCount());
    // The type keeps the spelling of the reference, so 3.PNG answers image/PNG.
    mimeType = "image/" + (fromAlternate ? std::string("png") : type);
    return true;
}
