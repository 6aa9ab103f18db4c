// Menu key 8: the port menu, with the length and area dialogues in global
// mode (box from the column, results into F and l) and local mode (box
// typed in, column untouched).
#pragma once

void kanal();
void l_kanalu_tryb(int tryb);  // tryb 0 global, 1 local
void F_kanalu_tryb(int tryb);
