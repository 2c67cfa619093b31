// A button shown held down while no pointer button is: one pressed from the keyboard (its
// mnemonic, or Return for the default button), which clicks a quarter of a second later.
#pragma once

// Whether any mapped button of the program's windows is such a button; false without a display.
bool TlButtonAboutToClick();
