#pragma once
#pragma GCC visibility push(default)
// Test hook of the system "ListBox" class: the next LB_ADDSTRING or
// LB_INSERTSTRING sent to any list answers LB_ERRSPACE and inserts nothing
// (the list also sends LBN_ERRSPACE, as for a real lack of space). The hook is
// used once and disarmed; PlatformInit disarms it too.

void ListBoxFailNextInsertion();

#pragma GCC visibility pop
