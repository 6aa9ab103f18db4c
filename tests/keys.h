// Keys by name, as a terminal sends them, for tests that type.
#pragma once

#include <string>

namespace keys {
const std::string Enter = "\r";
// Terminals differ in what the backspace key sends: 0x7f or, like CtrlH, 0x08.
const std::string Backspace = "\x7f";
const std::string CtrlH = "\x08";
const std::string Delete = "\x1b[3~";
const std::string Left = "\x1b[D";
const std::string Right = "\x1b[C";
const std::string Up = "\x1b[A";
const std::string Down = "\x1b[B";
const std::string Home = "\x1b[H";
const std::string End = "\x1b[F";
// Home and End in the numbered form that some terminals send.
const std::string HomeVt = "\x1b[1~";
const std::string EndVt = "\x1b[4~";
// Left in application cursor mode: ESC O instead of ESC [.
const std::string LeftApp = "\x1bOD";
// Ctrl with a letter sends its place in the alphabet: W, the 23rd, is 0x17.
const std::string CtrlA = "\x01";
const std::string CtrlB = "\x02";
const std::string CtrlD = "\x04";
const std::string CtrlE = "\x05";
const std::string CtrlK = "\x0b";
const std::string CtrlU = "\x15";
const std::string CtrlW = "\x17";
const std::string CtrlZ = "\x1a";
const std::string Tab = "\t";
const std::string Esc = "\x1b";
const std::string F5 = "\x1b[15~";
const std::string AltX = "\x1bx";
const std::string CtrlLeft = "\x1b[1;5D";
}  // namespace keys
