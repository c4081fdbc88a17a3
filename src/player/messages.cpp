/*
 * Finds fixed texts by group and number and reduces alert strings to the plain text kept in
 * p.shell.alert_text. raise_alert completes a table text with its button and passes it to
 * record_alert, which stores what alert_lines extracts, tells the observer if one is installed,
 * and reports whether the alert had its full form.
 */
#include "player/messages.h"

#include <iterator>

#include "player/player.h"

namespace vorlane {

namespace {

struct Message {
    int group;
    int number;
    const char* text;
};

// Alert texts stop after "][" because raise_alert appends the button and the last bracket. A \x
// escape swallows every hex digit after it, so a text with a letter a to f right behind one must
// be split into two literals.
constexpr Message kMessages[] = {
    {kAlertGroup, kAlertVideoMode, "[3][Grafikmodus kann nicht|gew\x84hlt werden]["},
    {kAlertGroup, kAlertMemory, "[3][Nicht gen\x81gend Speicher|f\x81r Scolarion]["},
    {kAlertGroup, kAlertSystem, "[3][Systemfehler]["},
    {kAlertGroup, kAlertNotFound, "[2][Datei nicht gefunden]["},
    {kAlertGroup, kAlertNoFileName, "[2][Kein Dateiname angegeben]["},
    {kAlertGroup, kMessageWhenReady, "Wenn bereit, eine beliebige Taste bet\x84tigen!"},
    {kDayGroup, 0, "So"},
    {kDayGroup, 1, "Mo"},
    {kDayGroup, 2, "Di"},
    {kDayGroup, 3, "Mi"},
    {kDayGroup, 4, "Do"},
    {kDayGroup, 5, "Fr"},
    {kDayGroup, 6, "Sa"},
    {kMonthGroup, 0, "Jan"},
    {kMonthGroup, 1, "Feb"},
    {kMonthGroup, 2, "Mrz"},
    {kMonthGroup, 3, "Apr"},
    {kMonthGroup, 4, "Mai"},
    {kMonthGroup, 5, "Jun"},
    {kMonthGroup, 6, "Jul"},
    {kMonthGroup, 7, "Aug"},
    {kMonthGroup, 8, "Sep"},
    {kMonthGroup, 9, "Okt"},
    {kMonthGroup, 10, "Nov"},
    {kMonthGroup, 11, "Dez"},
};

}  // namespace

std::string_view message_text(int group, int number) {
    for (const Message& m : kMessages)
        if (m.group == group && m.number == number) return m.text;
    return {};
}

int raise_alert(Player& p, int number) {
    // An unknown number leaves just " OK ]", which has no "][", so record_alert returns 0.
    std::string alert(message_text(kAlertGroup, number));
    alert += " OK ]";
    if (alert.size() > kAlertWorkBytes - 1) alert.resize(kAlertWorkBytes - 1);
    return record_alert(p, alert);
}

std::string alert_lines(std::string_view alert) {
    const std::string text(alert.substr(0, kAlertTextBytes - 1));
    const size_t first = text.find("][");
    if (first == std::string::npos) return text;
    // For "[3][Systemfehler][ OK ]" first is 2, start 4 and second 16, which leaves
    // "Systemfehler".
    const size_t start = first + 2;
    const size_t second = text.find("][", start);
    if (second == std::string::npos) return text;
    std::string lines = text.substr(start, second - start);
    for (char& c : lines)
        if (c == '|') c = ' ';
    return lines;
}

int record_alert(Player& p, std::string_view alert) {
    p.shell.alert_text = alert_lines(alert);
    if (p.observer) p.observer->alert(p, p.shell.alert_text);
    // The same cut as in alert_lines, so 1 is returned exactly when that function found both
    // separators.
    const std::string_view kept = alert.substr(0, kAlertTextBytes - 1);
    const size_t first = kept.find("][");
    return first != std::string_view::npos && kept.find("][", first + 2) != std::string_view::npos
               ? 1
               : 0;
}

}  // namespace vorlane
