// Answers whether a toolbar item is enabled.
#pragma once

class TlToolbarItem;

class OktToolbarItemValidator {
public:
    virtual ~OktToolbarItemValidator() = default;
    virtual bool ValidateToolbarItem(TlToolbarItem* item) = 0;
};
