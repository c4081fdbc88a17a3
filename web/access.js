// The page for screen readers: each page the course waits on, as the player knows it
// (src/frontend/page_view.h), offered as text: its lines in a live region that reads
// them when the page appears, the field the learner types into as a labelled text
// input, and the page's buttons as buttons named by their text, which click them for
// the learner. Off unless asked for (the switch at the top of the page, or ?a11y=1):
// the course's own screen stays as it is.
import { EVENT } from './rings.js';
import { usbUsage } from './input.js';

const ENTER = usbUsage('Enter'), BACKSPACE = usbUsage('Backspace');

function element(tag, props = {}, ...children) {
  const el = Object.assign(document.createElement(tag), props);
  el.append(...children);
  return el;
}

export class Access {
  // bar: the page's top bar, where the switch goes first; send(type, a, b, c) hands an
  // event to the course (false when it takes none now); onSwitch(on) tells the player.
  constructor({ bar, send, onSwitch, on = false }) {
    this.send = send;
    this.onSwitch = onSwitch;
    this.on = false;
    this.toggle = element('button', { id: 'access', type: 'button', textContent: 'Screen reader page' });
    this.toggle.setAttribute('aria-pressed', 'false');
    this.toggle.setAttribute('aria-describedby', 'access-about');
    this.about = element('span', { id: 'access-about', className: 'visually-hidden',
                                   textContent: 'Reads each page of the course aloud and offers its answers as buttons and fields.' });
    bar.prepend(this.toggle, this.about);
    this.status = element('div', { id: 'access-status', className: 'visually-hidden' });
    this.status.setAttribute('role', 'status');
    this.text = element('div', { id: 'access-text' });
    this.text.setAttribute('aria-live', 'polite');
    this.text.setAttribute('aria-atomic', 'true');
    this.field = element('div', { id: 'access-field' });
    this.buttons = element('div', { id: 'access-buttons' });
    this.buttons.setAttribute('role', 'group');
    this.buttons.setAttribute('aria-label', 'Answers');
    this.region = element('section', { id: 'access-page', hidden: true }, this.text, this.field, this.buttons);
    this.region.setAttribute('aria-label', 'Course page');
    bar.after(this.status, this.region);
    this.toggle.onclick = () => this.set(!this.on);
    if (on) this.set(true);
  }

  set(on) {
    this.on = on;
    this.toggle.setAttribute('aria-pressed', String(on));
    this.region.hidden = !on;
    this.status.textContent = on ? 'Screen reader page on: the course\'s pages are read below the top bar.'
                                 : 'Screen reader page off.';
    if (!on) this.clear();
    this.onSwitch(on);
  }

  clear() {
    this.text.textContent = '';
    this.field.textContent = '';
    this.buttons.textContent = '';
    this.view = null;
  }

  // A view from the player: {page, lines, buttons: [{name, box}], keys: [{name, char}],
  // field: null or {label, box}}; a key's button types its character.
  show(view) {
    if (!this.on) return;
    const before = this.view;
    this.view = view;
    const same = before && before.page === view.page && before.lines.join('\n') === view.lines.join('\n');
    if (!same) this.text.replaceChildren(...view.lines.map((line) => element('p', { textContent: line })));
    this.showField(view.field);
    this.buttons.replaceChildren(...view.buttons.map((b, i) => {
      const button = element('button', { type: 'button', textContent: b.name || 'Button ' + (i + 1) });
      button.onclick = () => this.click(b.box);
      return button;
    }), ...(view.keys || []).map((k) => {
      const button = element('button', { type: 'button', textContent: k.name });
      button.onclick = () => this.send(EVENT.text, k.char, 0);
      return button;
    }), this.enterButton());
  }

  enterButton() {
    const button = element('button', { type: 'button', textContent: 'Enter key' });
    button.onclick = () => this.send(EVENT.key, ENTER, 0, 0);
    return button;
  }

  // A click in the middle of the button's box: the pointer there, pressed, let go.
  click([x0, y0, x1, y1]) {
    if (!this.send(EVENT.point, (x0 + x1) >> 1, (y0 + y1) >> 1)) return;
    this.send(EVENT.button, 0, 1);
    this.send(EVENT.button, 0, 0);
  }

  // The field being typed into: what is typed there goes to the course as keys, Enter
  // ends it as it does on the course's screen.
  showField(field) {
    if (!field) {
      this.field.textContent = '';
      return;
    }
    if (this.field.firstChild) return;  // the same typing goes on
    const input = element('input', { type: 'text', autocomplete: 'off', spellcheck: false });
    let typed = '';
    input.addEventListener('input', () => {
      const now = input.value;
      let common = 0;
      while (common < typed.length && common < now.length && typed[common] === now[common]) common++;
      for (let i = [...typed.slice(common)].length; i > 0; i--) this.send(EVENT.key, BACKSPACE, 0, 0);
      for (const ch of now.slice(common)) this.send(EVENT.text, ch.codePointAt(0), 0);
      typed = now;
    });
    input.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      this.send(EVENT.key, ENTER, 0, 0);
    });
    this.field.append(element('label', {}, (field.label || 'Answer') + ' ', input));
    input.focus();
  }
}
