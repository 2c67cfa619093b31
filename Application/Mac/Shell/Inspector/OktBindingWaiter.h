// Waits for a key of an observable object to take a value other than the one it starts from,
// then runs its action once and deletes itself. It owns itself: nobody keeps it, and it must not
// outlive the object it watches (Cancel deletes it before).
#pragma once

#include "OktProxyValue.h"

#include <cstdint>
#include <functional>
#include <string>

class OktObservable;

class OktBindingWaiter {
public:
    static OktBindingWaiter* Wait(OktObservable* object, const std::string& key, const OktProxyValue& initialValue,
                                  std::function<void()> action);
    // Deletes the waiter without running its action.
    void Cancel();
    const OktProxyValue& GetValue() const { return m_value; }
    // A value equal to the stored one changes nothing; the first other one runs the action.
    void SetValue(const OktProxyValue& value);

private:
    OktBindingWaiter(OktObservable* object, const std::string& key, const OktProxyValue& initialValue, std::function<void()> action);
    ~OktBindingWaiter();

    OktObservable* m_object;
    std::string m_key;
    OktProxyValue m_value;
    std::function<void()> m_action;
    uint64_t m_token = 0;
    bool m_expired = false;
};
