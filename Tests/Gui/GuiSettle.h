// Whether the program under test has handled every input sent so far: a question sent on the X
// connection after that input, which the program answers once its main loop is idle. The test's
// other dealings with the X server go through the same connection.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace GuiTest {

enum class SettleAnswer { Settled, NoWindow, TimedOut };

// Stops waiting early once the program has ended (running answers false).
SettleAnswer AskSettled(pid_t program, const std::function<bool()>& running, std::chrono::milliseconds limit);

// Gives every character of the text outside ASCII a key of the keyboard map, so that typing it does
// not remap a key while the program may still be reading the one before.
void MapKeysForText(const std::string& utf8);

// The viewable windows whose title (_NET_WM_NAME, else WM_NAME) the extended regular expression
// matches, case ignored, as "xdotool search --onlyvisible --name" lists them: the matches among a
// window's children in stacking order, bottom first, then those further down under each child.
std::vector<unsigned long> VisibleWindowsNamed(const std::string& pattern);

// Leaves the clipboard without an owner: what an earlier test offered is not pasted by a later one.
void ClearClipboard();

}  // namespace GuiTest
