// The editing characters a terminal was set up with (erase, kill, word
// erase, end of file), -1 where it has none. The line editor honours them.
#pragma once

struct EditingChars {
    int erase = -1;
    int kill = -1;
    int word_erase = -1;
    int end_of_file = -1;
};
