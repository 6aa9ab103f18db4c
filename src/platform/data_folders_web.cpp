// The web page's driver folders: none; its library lives in memory.
#include "platform/data_folders.h"

DriverFolders default_driver_folders() { return {}; }
