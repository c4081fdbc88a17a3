/*
 * Turns the page's events into key words for the BIOS buffer and into positions and buttons for
 * the mouse. Area, Scale and Screenshot events reach no device: they change state kept here, which
 * picture and take_screenshot_request hand on. A Move is mapped through picture, so it has no
 * effect until an Area event has given a size.
 */
#include "web/web_input.h"

#include <string>
#include <vector>

#include "frontend/key_map.h"
#include "frontend/window_pointer.h"
#include "platform/cp437.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

KeyMods key_mods(int32_t bits) {
    KeyMods k;
    k.shift = (bits & kWebShift) != 0;
    k.ctrl = (bits & kWebCtrl) != 0;
    k.alt = (bits & kWebAlt) != 0;
    k.num_lock = (bits & kWebNumLock) != 0;
    return k;
}

}  // namespace

Rect WebInput::picture(int mode_w, int mode_h) const {
    if (area_w_ <= 0 || area_h_ <= 0) return Rect{};
    return fit_picture(area_w_, area_h_, mode_w, mode_h, scale_);
}

void WebInput::move(Machine& m, int x, int y) {
    ScreenShape s = m.video.shape();  // the mode now, even before its first frame
    Rect r = picture(s.width, s.height);
    // An empty rectangle has no pixel to map to, so the pointer stays where it was.
    if (r.w <= 0 || r.h <= 0) return;
    Point pixel = window_to_mode(x, y, r, s.width, s.height);
    Point at = driver_position(m.video.mode() == ScreenMode::Text, pixel);
    m.mouse.host_move(at.x, at.y);
}

bool WebInput::apply(Machine& m, const WebEvent& e) {
    switch (e.type) {
        case WebEventType::Key: {
            std::optional<uint16_t> word = key_word_for_press(e.b, e.a, key_mods(e.c));
            if (!word) return false;
            m.bios.push_key(*word);  // a full buffer drops the key, as the BIOS does
            return true;
        }
        case WebEventType::Text: {
            if (e.a <= 0) return false;
            std::string text;
            append_utf8(text, uint32_t(e.a));
            std::vector<uint16_t> words;
            key_words_for_text(text, pc_scan_code(e.b), words);
            for (uint16_t word : words) m.bios.push_key(word);
            return !words.empty();
        }
        case WebEventType::Move:
            move(m, e.a, e.b);
            return true;
        case WebEventType::Point: {
            ScreenShape s = m.video.shape();
            // The position is already in mode pixels and skips picture. In a mode 640 wide, 639 is
            // accepted and 640 refused; checking first also keeps the narrowing to int16_t below
            // within the mode's size.
            if (e.a < 0 || e.b < 0 || e.a >= s.width || e.b >= s.height) return false;
            Point at = driver_position(m.video.mode() == ScreenMode::Text, Point{int16_t(e.a), int16_t(e.b)});
            m.mouse.host_move(at.x, at.y);
            return true;
        }
        case WebEventType::Button:
            if (e.a < 0 || e.a > 2) return false;
            m.mouse.host_button(e.a, e.b != 0);
            return true;
        case WebEventType::Area:
            // A negative size is stored as 0, which picture treats as not known.
            area_w_ = e.a > 0 ? e.a : 0;
            area_h_ = e.b > 0 ? e.b : 0;
            return false;
        case WebEventType::Scale:
            scale_.integer_scale = e.a != 0;
            scale_.aspect = e.b != 0;
            return false;
        case WebEventType::Screenshot:
            // The flag stays set until it is taken, so several requests before that give one
            // picture.
            screenshot_ = true;
            return false;
    }
    return false;
}

}  // namespace vorlane
