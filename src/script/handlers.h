#pragma once
// Every command handler, each returning the interpreter's result code (0 stop, 1 go
// on, 2 return from a called page, 3 another course took over).
#include "expr/commands.h"
#include "gfx/commands.h"
#include "media/commands.h"
#include "script/commands.h"
