// What toolbar items and menus send their actions to: an action by name with the sender's tag.
#pragma once

#include <string>

class TlActionTarget {
public:
    virtual ~TlActionTarget() = default;
    // False when the target does not handle the action.
    virtual bool PerformAction(const std::string& action, int tag) = 0;
    // Whether the action can run now; menus that enable their items by their target ask it.
    virtual bool ValidateAction(const std::string& /*action*/, int /*tag*/) { return true; }
};
