#pragma once
// Every command handler, each telling the interpreter's loop how to go on.
#include "devices/commands.h"
#include "expr/commands.h"
#include "files/commands.h"
#include "gfx/commands.h"
#include "script/commands.h"
