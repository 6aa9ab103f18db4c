// Menu key 9: the whole column on one screen, or one line while it is incomplete.
#pragma once

void wyniki();
