// A pop-up (combo box) measures every item of its list whenever the item it shows changes, to stay
// as wide as its widest item: on a panel of pop-ups, each new selection measures them all again.
// A fitted pop-up measures its list once, takes the widest item's size, and from then on measures
// only the item it shows. It measures again when its font changes; its owner fits it again when
// its list changes.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace OktPopUpWidth {

// Does nothing to a pop-up with an entry.
void Fit(GtkWidget* popup);

}  // namespace OktPopUpWidth
