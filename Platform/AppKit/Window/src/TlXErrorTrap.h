// Another X client may destroy a window of the program at any moment: the requests the program
// sent to it, or to the windows inside it, before it heard of that fail, and GDK ends the program
// for an X error that no trap of its own expects. One trap, set once on an X display and never
// taken away, takes those errors; GDK's own traps, set later, still get theirs first.
#pragma once

void TlKeepXErrorsFromEndingTheProgram();
