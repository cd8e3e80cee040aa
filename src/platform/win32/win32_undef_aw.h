// <windows.h> maps these names to their A/W forms with macros, which would also
// rename the portable interfaces' methods of the same names. Include this after
// <windows.h> and call the A functions by their full names.
#pragma once

#include <windows.h>

#undef FindWindow
#undef GetVersionEx
#undef RegOpenKey
#undef RegQueryValueEx
#undef SystemParametersInfo
