// The desktop's clipboard (the CLIPBOARD selection): offers typed data to other programs and
// reads what they offer. Reads of another program's data wait for its answer under a
// TlMainLoopHold, so that nothing else of this program runs meanwhile; data this program
// offers is answered from memory.
#pragma once

#include "AppKit/TlDataOffer.h"

#include <functional>
#include <string>
#include <vector>

typedef struct _GtkClipboard GtkClipboard;

struct TlClipboardItem {
    // A selection target such as "UTF8_STRING" or "image/png".
    std::string target;
    std::vector<unsigned char> data;
};

class TlClipboard : public TlDataOffer {
public:
    // The clipboard of the default display; null without one.
    static TlClipboard* GetDefault();

    explicit TlClipboard(GtkClipboard* clipboard);
    ~TlClipboard() override;
    TlClipboard(const TlClipboard&) = delete;
    TlClipboard& operator=(const TlClipboard&) = delete;

    // Takes the clipboard with the items (targets unique, in their order); false when it could
    // not be taken, and the clipboard then keeps what it had.
    bool Offer(std::vector<TlClipboardItem> items);
    // Whether the items offered last are still the clipboard's content.
    bool IsOwner() const { return m_owner; }
    std::vector<std::string> GetTargets() override;
    // Called whenever the clipboard gets another owner, this program or another one; none
    // stops the calls.
    void SetChangeHandler(std::function<void()> handler);
    // Whether the display tells of every change of owner, so that what was read of an offer
    // holds until the change handler is called.
    bool TellsOwnerChanges() const;
    // Hands what this program offers to the desktop's clipboard manager, when one runs, so that
    // it outlives the program; returns once the manager has it or has not answered.
    void Store();
    // The target's bytes whole; false when it is not offered or the owner gave no answer.
    bool Read(const std::string& target, std::vector<unsigned char>& data) override;

private:
    struct Callbacks;
    friend struct Callbacks;

    GtkClipboard* m_clipboard;
    std::function<void()> m_changeHandler;
    unsigned long m_changeSignal = 0;
    std::vector<TlClipboardItem> m_items;
    bool m_owner = false;
};
