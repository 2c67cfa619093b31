// Answers a window test's question whether the program has handled all its input: asked by a
// client message on any of the program's windows, answered by a property on that window once
// the main loop has nothing left to do (its frame drawn), no button pressed from the keyboard
// is about to click and a file chooser has read what was typed into its location field. Only
// when TL_SETTLE_PROBE is set.
#pragma once

void TlAnswerSettleProbes();
