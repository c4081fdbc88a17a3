/*
 * Looks up system variable names and reads their current values from the player. sysvar_lookup
 * turns a name into an index by its position in a table of fixed-width cells, and sysvar_value
 * uses that index to choose the value. The cells must therefore stay in the order of the SysVar
 * enum. Values are left in the variable store's result fields, with the returned type telling
 * which one to read.
 */
#include "expr/system_vars.h"

#include <string>

#include "devices/video_modes.h"
#include "devices/waiting.h"
#include "expr/vars.h"
#include "player/messages.h"
#include "player/player.h"

namespace vorlane {
namespace {

// Nineteen cells of seven characters.
constexpr std::string_view kNameTable =
    "TIME   HOUR   MIN    SEC    MONTH  DAY    YEAR   KEY    MOUSX  MOUSY  MOUSB  SCREEN "
    "SCRX   SCRY   FRAME  TIME$  DATE$  DAY$   VC$    ";

constexpr uint16_t kPollOnly = 0x080;

// Keys without a character code are 256 + scan code; KEY shows them as 1000 + scan code.
constexpr int kKeyOffset = 744;

// SCREEN: the code of the active graphics mode, 0 in text mode.
int screen_code(const Player& p) {
    const std::string_view mode = current_mode_name(p);
    if (mode == "VGA") return 4;
    if (mode == "EGA") return 3;
    if (mode == "HGC") return 2;
    if (mode == "CGA") return 1;
    // Any mode name not listed above also ends up here.
    return 0;
}

// "%2d" and "%.2d" for the small numbers of the clock and the calendar.
std::string right_aligned(int n, int width, char fill) {
    // Pads on the left only; a number already wider than width is kept whole.
    std::string s = std::to_string(n);
    if (int(s.size()) < width) s.insert(0, size_t(width) - s.size(), fill);
    return s;
}

std::string_view month_abbreviation(int month) {
    // Months count from 1 but the message group from 0, hence the subtraction; weekdays below are
    // used as they come.
    return message_text(kMonthGroup, month - 1);
}
std::string_view weekday_abbreviation(int day) {
    return message_text(kDayGroup, day);
}

}  // namespace

int sysvar_lookup(std::string_view name) {
    // find would place an empty name at 0 and so report the first cell.
    if (name.empty()) return -1;
    size_t at = kNameTable.find(name);
    // Dividing by the cell width gives the index: "MIN" starts at 14, so 14 / 7 = 2, which is
    // kSysMin. The fragment "OUR" is found at 8 and gives 1, the HOUR cell.
    return at == std::string_view::npos ? -1 : int(at / 7);
}

int sysvar_value(Player& p, int index) {
    const SystemDate date = p.m.dos.date();
    const SystemTime time = p.m.dos.time();
    // Must come before the switch, so that the mouse fields read there are those left by this
    // poll.
    wait_event(p, kPollOnly, std::nullopt);

    VarStore& v = p.vars;
    // Stays 0 for an index that no case handles, which is then returned as a number.
    double number = 0.0;
    switch (index) {
        case kSysTime:
            // Seconds since midnight: 01:02:03 gives 3600 + 120 + 3 = 3723.
            number = time.hour * 3600 + time.minute * 60 + time.second;
            break;
        case kSysHour:
            number = time.hour;
            break;
        case kSysMin:
            number = time.minute;
            break;
        case kSysSec:
            number = time.second;
            break;
        case kSysMonth:
            number = date.month;
            break;
        case kSysDay:
            number = date.day;
            break;
        case kSysYear:
            number = date.year;
            break;
        case kSysKey: {
            const int key = p.interp.last_key;
            // Scan code 59 is held as 256 + 59 = 315 and shown as 315 + 744 = 1059; character
            // codes stay below 256 and are shown unchanged.
            number = key < 256 ? key : key + kKeyOffset;
            break;
        }
        case kSysMousX:
            number = p.mouse.mouse_x;
            break;
        case kSysMousY:
            number = p.mouse.mouse_y;
            break;
        case kSysMousB:
            number = p.shell.mouse_enabled == 1 ? p.mouse.mouse_buttons : p.mouse.mouse_buttons - 1;
            break;
        case kSysScreen:
            number = screen_code(p);
            break;
        case kSysScrX:
            number = p.video.screen_max_x;
            break;
        case kSysScrY:
            number = p.video.screen_max_y;
            break;
        case kSysFrame:
            number = 0;
            break;
        case kSysTimeText:
            // The hour is padded with a blank, minutes and seconds with zeros, so five past nine
            // reads " 9:05:00" and the text always has eight characters.
            v.result_string.assign(right_aligned(time.hour, 2, ' ') + ":" +
                                   right_aligned(time.minute, 2, '0') + ":" +
                                   right_aligned(time.second, 2, '0'));
            return kString;
        case kSysDateText: {
            std::string month(month_abbreviation(date.month));
            // Short names are filled on the left to keep the columns of the date aligned.
            if (month.size() < 3) month.insert(0, 3 - month.size(), ' ');
            v.result_string.assign(right_aligned(date.day, 2, ' ') + " " + month + " " +
                                   right_aligned(date.year, 4, ' '));
            return kString;
        }
        case kSysDayText:
            v.result_string.assign(weekday_abbreviation(date.weekday));
            return kString;
        case kSysVcText:
            v.result_string.clear();
            return kString;
    }
    // String cases have returned by now, so they leave result_number as it was.
    v.result_number = number;
    return kNumber;
}

}  // namespace vorlane
