#pragma once
// System variables: read-only names for the clock, the calendar, the last key, the
// mouse and the screen, read anew at every use.
#include <string_view>

namespace vorlane {

struct Player;

enum SysVar : int {
    kSysTime,
    kSysHour,
    kSysMin,
    kSysSec,
    kSysMonth,
    kSysDay,
    kSysYear,
    kSysKey,
    kSysMousX,
    kSysMousY,
    kSysMousB,
    kSysScreen,
    kSysScrX,
    kSysScrY,
    kSysFrame,
    kSysTimeText,
    kSysDateText,
    kSysDayText,
    kSysVcText,
};

// Numbers come first, the strings from TIME$ on.
inline int sysvar_type(int index) {
    return index < kSysTimeText ? 1 : 2;
}

// The cell of the name table in which `name` first occurs (upper case only), so
// fragments find the first name containing them; -1 when it occurs nowhere.
int sysvar_lookup(std::string_view name);

// Reads the DOS date and time and polls the mouse, then leaves the value in
// result_number or result_string. Returns the type: 1 number, 2 string.
int sysvar_value(Player& p, int index);

}  // namespace vorlane
