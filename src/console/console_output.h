// What the console's input needs of its output: the output shown before a
// read, the echo of the line editor, and the rows on the screen, which the
// line editor continues and which are drawn again after a suspend or a
// resize. Within the console only; the dialogues use console.h.
#pragma once

#include <cstddef>
#include <string>

// Straight to the output's sink, past the buffer.
void write_output(const char* data, std::size_t n);
// The line editor's echo: on the output where the terminal echoes there.
void show_echo(const std::string& echo);
// The row the cursor stands on, up to the cursor.
const std::string& current_screen_row();
// Text that reached the screen some other way (a line typed at the editor).
void follow_on_screen(const char* s, std::size_t n);
// After a suspend or a resize, where the screen is the program's own: the
// rows drawn again as they stood (with the current row, unless the line
// editor draws that itself). false where the screen is not the program's.
bool redraw_screen(bool with_current);
// A new screen of the terminal's height, with nothing on it yet.
void reset_screen();
