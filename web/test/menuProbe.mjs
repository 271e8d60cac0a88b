import puppeteer from 'puppeteer-core';
import fs from 'fs';
import {PNG} from 'pngjs';
const url = process.argv[2];
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
const page = await browser.newPage();
await page.setViewport({width: 1280, height: 720});
page.on('console', m => { if (!m.text().startsWith('WARNING: using')) console.log(m.type(), m.text()); });
page.on('pageerror', e => console.log('pageerror', e.stack));
await page.goto(url + '?fixed-steps&hold-after=180');
await page.waitForFunction('window.zandrelFirstFrameMs !== undefined', {timeout: 30000});
await page.keyboard.press('Enter');
await page.waitForFunction('JSON.parse(UTF8ToString(Module._zandrelStatus())).held', {timeout: 60000});
await new Promise(r => setTimeout(r, 300));
const shot = await page.screenshot({path: '/tmp/menu-web.png', clip: {x: 0, y: 0, width: 1280, height: 720}});
await browser.close();
const a = PNG.sync.read(fs.readFileSync('/tmp/menu-web.png'));
const b = PNG.sync.read(fs.readFileSync(process.argv[3]));
let hist = new Array(256).fill(0), sum = 0;
for (let i = 0; i < a.data.length; i += 4) {
  const d = Math.max(Math.abs(a.data[i]-b.data[i]), Math.abs(a.data[i+1]-b.data[i+1]), Math.abs(a.data[i+2]-b.data[i+2]));
  hist[d]++; sum += d;
}
const n = a.width * a.height;
console.log('size', a.width, a.height, 'mean', (sum / n).toFixed(3));
let cum = 0; for (const t of [0,1,2,4,8,16,32,64,128]) { let c = 0; for (let d = t+1; d < 256; d++) c += hist[d]; console.log(`> ${t}: ${c} (${(100*c/n).toFixed(3)}%)`); }
