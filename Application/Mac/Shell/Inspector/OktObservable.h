// An object whose values controls read and write by key, and that tells the observers of a key
// when the key's value was set. An observer of the empty key hears every key.
#pragma once

#include "OktProxyValue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class OktObservable {
public:
    using Observer = std::function<void(const std::string& key)>;

    OktObservable() = default;
    virtual ~OktObservable();
    OktObservable(const OktObservable&) = delete;
    OktObservable& operator=(const OktObservable&) = delete;

    // Answers a token for RemoveObserver; never 0.
    uint64_t AddObserver(const std::string& key, Observer observer);
    void RemoveObserver(uint64_t token);
    size_t GetObserverCount() const;

    virtual OktProxyValue ValueForKey(const std::string& key) = 0;
    virtual void SetValueForKey(const std::string& key, const OktProxyValue& value) = 0;

protected:
    // Observers added or removed while the key is announced take effect afterwards.
    void DidChangeValueForKey(const std::string& key);

private:
    struct Entry {
        uint64_t token;
        std::string key;
        Observer observer;
        bool removed;
    };
    std::vector<Entry> m_entries;
    uint64_t m_nextToken = 1;
    int m_announcing = 0;
};
