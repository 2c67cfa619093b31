// A toolbar item whose enabled state its delegate decides; a change of state makes the toolbar
// redraw its items.
#pragma once

#include <AppKit/TlToolbarItem.h>

class OktToolbarItemValidator;

class ValidatingToolbarItem : public TlToolbarItem {
public:
    explicit ValidatingToolbarItem(std::string identifier) : TlToolbarItem(std::move(identifier)) {}

    OktToolbarItemValidator* GetDelegate() const { return m_delegate; }
    void SetDelegate(OktToolbarItemValidator* delegate) { m_delegate = delegate; }

    bool IsEnabled() const override { return m_isReallyEnabled; }
    void SetEnabled(bool enabled) override;
    void Validate() override;
    // "delegate": the controller or another validator.
    bool SetValueForKey(const std::string& key, const std::any& value) override;

private:
    OktToolbarItemValidator* m_delegate = nullptr;
    bool m_isReallyEnabled = true;
};
