#pragma once
// Command handlers: one per command letter, each returning the interpreter's result
// code (0 stop, 1 go on, 2 return from a called page, 3 another course took over).
#include "script/interp_state.h"

namespace vorlane {

struct Player;

int area_command(Player& p, Pos line);      // 'A', 'X'
int box_command(Player& p, Pos line);       // 'B', 'b', 'v'
int ellipse_command(Player& p, Pos line);   // 'C', 'E'
int fill_command(Player& p, Pos line);      // 'F'
int polyline_command(Player& p, Pos line);  // 'Z'
int palette_command(Player& p, Pos line);   // 'a'
int cmd_do(Player& p, Pos line);            // 'D'
int cmd_go(Player& p, Pos line);            // 'G'
int cmd_input(Player& p, Pos line);         // 'I'
int cmd_assign(Player& p, Pos line);        // 'M'
int cmd_pause(Player& p, Pos line);         // 'P'
int melody_command(Player& p, Pos line);    // 'S'
int text_command(Player& p, Pos line);      // 'W'
int cmd_data(Player& p, Pos line);          // 'd'
int picture_command(Player& p, Pos line);   // 'l'
int store_command(Player& p, Pos line);     // 's'
int restore_command(Player& p, Pos line);   // 'w'

}  // namespace vorlane
