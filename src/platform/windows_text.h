// Text between the program's UTF-8 and the UTF-16 of the Windows API.
#pragma once

#include <string>

std::wstring wide(const std::string& utf8_text);
std::string utf8(const std::wstring& wide_text);
