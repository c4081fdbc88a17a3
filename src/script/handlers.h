#pragma once
// Every command handler, each telling the interpreter's loop how to go on.
#include "expr/commands.h"
#include "gfx/commands.h"
#include "media/commands.h"
#include "script/commands.h"
