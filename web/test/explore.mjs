import puppeteer from 'puppeteer-core';
const url = process.argv[2];
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const page = await browser.newPage();
await page.setViewport({width: 1280, height: 720});
page.on('console', m => console.log('console.' + m.type() + ':', m.text()));
page.on('pageerror', e => console.log('pageerror:', e.stack));
const t0 = Date.now();
await page.goto(url);
await page.waitForFunction('window.zandrelFirstFrameMs !== undefined', {timeout: 15000});
console.log('first frame after', Date.now() - t0, 'ms; page says', await page.evaluate('zandrelFirstFrameMs'));
await page.screenshot({path: '/tmp/shot-start.png'});
await page.keyboard.press('Enter');
await new Promise(r => setTimeout(r, 2000));
console.log(await page.evaluate('UTF8ToString(Module._zandrelStatus())'));
await page.screenshot({path: '/tmp/shot-menu.png'});
await page.keyboard.press('Space');
await new Promise(r => setTimeout(r, 3000));
for (let i = 0; i < 10; i++) { await page.keyboard.press('d'); await page.keyboard.press('Space'); }
await new Promise(r => setTimeout(r, 500));
console.log(await page.evaluate('UTF8ToString(Module._zandrelStatus())'));
await page.screenshot({path: '/tmp/shot-play.png'});
await browser.close();
