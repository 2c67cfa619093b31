/*
 * Keeps a list of observers and calls the matching ones directly from Post. A depth counter tells
 * that a post is running: a removal then just marks its entry, and the outermost post erases the
 * marked ones when it ends. User information lies on a stack, so a nested post shows its own and
 * uncovers the outer one when it returns. Nothing here locks.
 */
#include "Foundation/TlNotificationCenter.h"

#include <algorithm>
#include <utility>

TlNotificationCenter& TlNotificationCenter::Default()
{
    static TlNotificationCenter center;
    return center;
}

uint64_t TlNotificationCenter::AddObserver(const std::string& name, const void* object, Observer observer)
{
    const uint64_t token = m_nextToken++;
    m_entries.push_back(Entry{token, name, object, std::move(observer), false});
    return token;
}

void TlNotificationCenter::RemoveObserver(uint64_t token)
{
    for (Entry& entry : m_entries) {
        if (entry.token == token)
            entry.removed = true;
    }
    // Erasing during a post would shift the entries its loop is walking by index.
    if (m_posting == 0)
        std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
}

void TlNotificationCenter::Post(const std::string& name, const void* object, const UserInfo& userInfo)
{
    ++m_posting;
    m_userInfos.push_back(userInfo);
    // Only the observers there when the post began; a copy of each, as one may remove itself.
    const size_t count = m_entries.size();
    // Indexes and not iterators, as an observer that adds another may make the vector reallocate.
    for (size_t index = 0; index < count; ++index) {
        if (m_entries[index].removed || m_entries[index].name != name)
            continue;
        if (m_entries[index].object != nullptr && m_entries[index].object != object)
            continue;
        const Observer observer = m_entries[index].observer;
        observer(name, object);
    }
    m_userInfos.pop_back();
    if (--m_posting == 0)
        std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
}

const TlNotificationCenter::UserInfo& TlNotificationCenter::GetUserInfo() const
{
    static const UserInfo none;
    return m_userInfos.empty() ? none : m_userInfos.back();
}

bool TlNotificationCenter::GetUserInfoBool(const std::string& key, bool fallback) const
{
    const UserInfo& info = GetUserInfo();
    const auto found = info.find(key);
    return found == info.end() ? fallback : found->second == "1";
}
