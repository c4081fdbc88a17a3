// The page's keyboard and pointer as the player's worker receives them. Keys that type
// a character arrive as text (the textarea's input events, so that layouts, dead keys
// and input methods all work); the others, and Ctrl or Alt combinations, as the key
// itself: its USB HID usage (from KeyboardEvent.code), its letter and the modifiers,
// which the player's key map turns into BIOS key words as the window's does.
import { EVENT, MODS } from './rings.js';

const USB = {
  Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
  BracketLeft: 47, BracketRight: 48, Backslash: 49, Semicolon: 51, Quote: 52, Backquote: 53,
  Comma: 54, Period: 55, Slash: 56, Pause: 72, Insert: 73, Home: 74, PageUp: 75, Delete: 76,
  End: 77, PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
  NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
  Numpad0: 98, NumpadDecimal: 99, IntlBackslash: 100,
};
for (let i = 0; i < 26; i++) USB['Key' + String.fromCharCode(65 + i)] = 4 + i;
for (let i = 1; i <= 9; i++) { USB['Digit' + i] = 29 + i; USB['Numpad' + i] = 88 + i; }
USB.Digit0 = 39;
for (let i = 1; i <= 12; i++) USB['F' + i] = 57 + i;

// Keys that stay the browser's: reload, fullscreen, the developer tools.
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

export function usbUsage(code) {
  return USB[code] || 0;
}

function isCharacter(key) {
  return [...key].length === 1;
}

// Attaches the keyboard to the textarea and the pointer to the screen area. send(type,
// a, b, c) hands an event to the player; allowed() says whether the course takes
// input now (not while paused).
export function attachInput({ keys, screen, send, allowed, onGesture }) {
  let lastUsage = 0;
  keys.addEventListener('keydown', (e) => {
    onGesture();
    if (e.isComposing || e.key === 'Dead' || e.metaKey || BROWSER_KEYS.has(e.code)) return;
    const altGraph = e.getModifierState('AltGraph');
    const ctrl = e.ctrlKey && !altGraph, alt = e.altKey && !altGraph;
    const usage = usbUsage(e.code);
    if (isCharacter(e.key) && !ctrl && !alt) {
      lastUsage = usage;  // its character comes as text
      return;
    }
    e.preventDefault();
    if (!allowed() || e.repeat && !usage) return;
    let mods = 0;
    if (e.shiftKey) mods |= MODS.shift;
    if (ctrl) mods |= MODS.ctrl;
    if (alt) mods |= MODS.alt;
    if (e.getModifierState('NumLock')) mods |= MODS.numLock;
    const letter = isCharacter(e.key) ? e.key.toLowerCase() : '';
    const keycode = letter >= 'a' && letter <= 'z' ? letter.charCodeAt(0) : 0;
    if (usage) send(EVENT.key, usage, keycode, mods);
  });
  const typed = (text) => {
    keys.value = '';
    if (!text || !allowed()) return;
    for (const ch of text) send(EVENT.text, ch.codePointAt(0), lastUsage);
    lastUsage = 0;
  };
  // An input method's text counts once it is complete.
  keys.addEventListener('input', (e) => { if (!e.isComposing) typed(keys.value); });
  keys.addEventListener('compositionend', () => typed(keys.value));

  // Pointer and touch: a press and its release each reach the player, however short.
  const BUTTON = { 0: 0, 1: 2, 2: 1 };
  const position = (e) => {
    const r = screen.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
    return [Math.round((e.clientX - r.left) * dpr), Math.round((e.clientY - r.top) * dpr)];
  };
  screen.addEventListener('pointerdown', (e) => {
    onGesture();
    e.preventDefault();
    keys.focus({ preventScroll: true });
    if (!allowed() || !(e.button in BUTTON)) return;
    screen.setPointerCapture(e.pointerId);
    send(EVENT.move, ...position(e));
    send(EVENT.button, BUTTON[e.button], 1);
  });
  screen.addEventListener('pointermove', (e) => {
    if (allowed()) send(EVENT.move, ...position(e));
  });
  const release = (e) => {
    if (!(e.button in BUTTON) || !allowed()) return;
    send(EVENT.move, ...position(e));
    send(EVENT.button, BUTTON[e.button], 0);
  };
  screen.addEventListener('pointerup', release);
  screen.addEventListener('pointercancel', (e) => send(EVENT.button, BUTTON[e.button] ?? 0, 0));
  screen.addEventListener('contextmenu', (e) => e.preventDefault());
}
