#pragma once
// What the player's worker gives the web host (web/bridge.js): the page's clock, the
// shared input ring and its wake-up, frames, sound and files back to the page.
#include <cstdint>

extern "C" {
// Milliseconds since the worker started (performance.now()).
double vorlane_now_ms();
// Sleeps until the page hands over input or the timeout passes.
void vorlane_wait(int timeout_ms);
// Copies up to max events (4 numbers each) out of the input ring; how many it took.
int vorlane_take_events(int32_t* out, int max);
// The page's switches: bit 0 paused, bit 1 muted, bit 2 the page for screen readers.
int vorlane_switches();
// An RGB frame of w x h, to be shown at (x, y, pw, ph) of the screen area.
void vorlane_present(const uint8_t* rgb, int w, int h, int x, int y, int pw, int ph);
// The sample rate of the page's sound once it runs, 0 before.
int vorlane_audio_rate();
// Samples for the page's sound, in order.
void vorlane_audio_write(const int16_t* samples, int n);
// A course file was written, renamed or removed (removed: 1): the page keeps it.
void vorlane_file_changed(const char* path, int removed);
// A line for the person at the page (UTF-8), shown as a notice.
void vorlane_notice(const char* text);
// The page the course waits on, for screen readers (JSON, see frontend/page_view.h).
void vorlane_page_view(const char* json);
// A PNG file of the screen for the page to offer as a download.
void vorlane_screenshot(const uint8_t* png, int n);
}
