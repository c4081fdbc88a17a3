#pragma once
// The message table and alerts. An alert is "[icon][line|line][button|button]"; the
// player opens no dialog for it: raising an alert only records its text (lines
// joined by blanks), which shutdown writes to the error stream when the player ends
// with a code other than 0.
#include <string>
#include <string_view>

namespace vorlane {

struct Player;

constexpr int kAlertGroup = 65;
constexpr int kDayGroup = 1000;    // 0 Sunday .. 6 Saturday
constexpr int kMonthGroup = 1001;  // 0 January .. 11 December

constexpr int kAlertVideoMode = 1;
constexpr int kAlertMemory = 3;
constexpr int kAlertSystem = 6;
constexpr int kAlertNotFound = 7;
constexpr int kAlertNoFileName = 12;
constexpr int kMessageWhenReady = 27;  // the prompt after another program ran

constexpr size_t kAlertTextBytes = 200;  // alert_text, with its NUL
constexpr size_t kAlertWorkBytes = 120;  // the buffer raise_alert builds in

// The text of the table (code page 437), or "" for a group or number it lacks.
std::string_view message_text(int group, int number);
// Records message_text(65, number) + " OK ]"; what record_alert returns.
int raise_alert(Player& p, int number);
// The text lines of an alert, '|' made blanks; the whole alert (cut to the size of
// alert_text) when it lacks the form.
std::string alert_lines(std::string_view alert);
// 1 when the alert had the expected form (alert_text then holds its text lines, '|'
// made blanks), else 0 (alert_text holds the whole alert).
int record_alert(Player& p, std::string_view alert);

}  // namespace vorlane
