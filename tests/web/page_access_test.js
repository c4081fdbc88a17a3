// The page for screen readers, through Chromium's accessibility tree: off at first
// (the course's screen as ever), the switch at the top turns it on, the demo's pages
// are read from a live region, its menu is a group of buttons named by their German
// labels (and its answer keys as buttons too), a press on one moves the course on, a
// key's button types its key, and the quiz's field is a labelled text
// box that types into the course. ?a11y=1 has it on from the start.
'use strict';
const { pageTest, waitState } = require('./page_harness.js');

const MENU = ['1 Formen und Füllungen', '2 Schriften und Ausrichtung', '3 Bild und Musik',
              '4 Rechenaufgabe', '5 Ende'];

async function waitLine(page, line, what) {
  await waitState(page, (l) => window.vorlane.page && window.vorlane.page.lines.includes(l), what, 30000, line);
}

function expect(ok, what) {
  if (!ok) throw new Error(what);
}

pageTest(async ({ page, url }) => {
  await page.goto(url);
  await waitState(page, () => window.vorlane.frames > 0, 'the first frame');
  const region = page.locator('#access-page');
  expect(await region.isHidden(), 'the page for screen readers shows while off');
  const toggle = page.getByRole('button', { name: 'Screen reader page' });
  expect(await toggle.getAttribute('aria-pressed') === 'false', 'the switch is not off');
  await toggle.click();
  expect(await toggle.getAttribute('aria-pressed') === 'true', 'the switch did not turn on');
  expect((await page.locator('#access-status').textContent()).includes('on'), 'turning it on is not announced');

  // The title page, read as soon as the switch is on; its key wait answered by a button.
  await waitLine(page, 'Willkommen bei vorlane', 'the title page read');
  let tree = await region.ariaSnapshot();
  expect(/- paragraph: Willkommen bei vorlane\n\s*- paragraph: Ein Rundgang durch die Möglichkeiten des Kursspielers/.test(tree),
         'the title page is not read in order:\n' + tree);
  await page.getByRole('button', { name: 'Enter key' }).click();

  await waitLine(page, 'Hauptmenü', 'the menu read');
  tree = await region.ariaSnapshot();
  expect(/- paragraph: Hauptmenü/.test(tree), 'the menu\'s heading is not in the tree:\n' + tree);
  const group = page.getByRole('group', { name: 'Answers' });
  const names = await group.getByRole('button').allTextContents();
  expect(JSON.stringify(names.slice(0, MENU.length)) === JSON.stringify(MENU),
         'the menu\'s buttons are ' + JSON.stringify(names));
  for (const name of MENU) expect(tree.includes(`button "${name}"`), `no button "${name}" in\n${tree}`);
  // The keys the menu answers (1 to 5) are buttons too.
  for (const key of ['Key 1', 'Key 2', 'Key 3', 'Key 4', 'Key 5'])
    expect(tree.includes(`button "${key}"`), `no button "${key}" in\n${tree}`);
  expect(await page.locator('#access-text').getAttribute('aria-live') === 'polite', 'the text is no live region');

  // A press on a menu button is the learner's click on it: the quiz, with its field.
  await page.getByRole('button', { name: '4 Rechenaufgabe' }).click();
  await waitLine(page, 'Wie viel ist drei plus vier?', 'the quiz read');
  await waitState(page, () => window.vorlane.page.field, 'the quiz\'s field', 20000);
  const field = page.getByRole('textbox', { name: 'Ihre Antwort:' });
  expect(await field.count() === 1, 'no text box "Ihre Antwort:" in\n' + await region.ariaSnapshot());
  await field.pressSequentially('78');
  await field.press('Backspace');
  await field.press('Enter');
  await waitLine(page, 'Richtig!', 'the right answer\'s page');

  // Switched on by the address.
  await page.goto(url + '?a11y=1');
  await waitLine(page, 'Willkommen bei vorlane', 'the title page with ?a11y=1');
  expect(await page.getByRole('button', { name: 'Screen reader page' }).getAttribute('aria-pressed') === 'true',
         '?a11y=1 does not turn the switch on');
  // A key's button is the learner's key: 3 on the menu is the picture's page.
  await page.getByRole('button', { name: 'Enter key' }).click();
  await waitLine(page, 'Hauptmenü', 'the menu read again');
  await page.getByRole('button', { name: 'Key 3' }).click();
  await waitLine(page, 'Bild und Musik', 'the page that key 3 opens');
});
