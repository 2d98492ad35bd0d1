#pragma once
// Edit commands that resource.h does not number.
#include "res/resource.h"

#ifndef ID_EDIT_SELECT_ALL
#define ID_EDIT_SELECT_ALL QEL_CMD(57642)
#endif
