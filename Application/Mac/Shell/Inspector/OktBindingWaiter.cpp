/*
 * Watches one key through an observer whose callback reads the current value back from the object
 * and hands it to SetValue. Wait returns a heap object that ends itself, either in Cancel or at
 * the first differing value.
 */
#include "OktBindingWaiter.h"

#include "OktObservable.h"

OktBindingWaiter* OktBindingWaiter::Wait(OktObservable* object, const std::string& key, const OktProxyValue& initialValue,
                                         std::function<void()> action)
{
    return new OktBindingWaiter(object, key, initialValue, std::move(action));
}

OktBindingWaiter::OktBindingWaiter(OktObservable* object, const std::string& key, const OktProxyValue& initialValue,
                                   std::function<void()> action)
    : m_object(object), m_key(key), m_value(initialValue), m_action(std::move(action))
{
    m_token = m_object->AddObserver(m_key, [this](const std::string&) { SetValue(m_object->ValueForKey(m_key)); });
}

OktBindingWaiter::~OktBindingWaiter()
{
    m_object->RemoveObserver(m_token);
}

void OktBindingWaiter::Cancel()
{
    delete this;
}

void OktBindingWaiter::SetValue(const OktProxyValue& value)
{
    if (m_expired || OktProxyValues::Equal(value, m_value))
        return;
    m_value = value;
    // Moved into a local because the members are gone after the delete. The destructor has also
    // removed the observer before the action runs.
    m_expired = true;
    // The action may look at the waiter's object; the waiter goes after it.
    const std::function<void()> action = std::move(m_action);
    delete this;
    if (action)
        action();
}
