/*
 * Keeps the observers in the order they were added and calls the matching ones with the key. While
 * m_announcing is above 0 a removal only marks its entry, and the outermost announcement drops the
 * marked ones, so the indexes of a running loop stay valid.
 */
#include "OktObservable.h"

#include <algorithm>

OktObservable::~OktObservable() = default;

uint64_t OktObservable::AddObserver(const std::string& key, Observer observer)
{
    const uint64_t token = m_nextToken++;
    m_entries.push_back({token, key, std::move(observer), false});
    return token;
}

void OktObservable::RemoveObserver(uint64_t token)
{
    for (Entry& entry : m_entries) {
        if (entry.token == token)
            entry.removed = true;
    }
    if (m_announcing == 0)
        std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
}

size_t OktObservable::GetObserverCount() const
{
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return !entry.removed; }));
}

void OktObservable::DidChangeValueForKey(const std::string& key)
{
    // A count, not a flag: an observer may set another value and so announce again before this
    // loop ends.
    ++m_announcing;
    // Entries added meanwhile sit past the end counted here.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || !(m_entries[i].key.empty() || m_entries[i].key == key))
            continue;
        // A copy: the observer may add observers, which moves the entries.
        const Observer observer = m_entries[i].observer;
        observer(key);
    }
    if (--m_announcing == 0)
        std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
}
