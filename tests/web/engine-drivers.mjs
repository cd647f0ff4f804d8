// The three engines behind one small interface, a session on a page:
// Chromium (playwright-core), Firefox ESR (puppeteer-core, WebDriver BiDi)
// and WebKitGTK (its WebDriver driving MiniBrowser under Xvfb).
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

const require = createRequire(new URL("../../web/package.json", import.meta.url));

// What each engine needs, and the Debian package that brings it.
const kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const kEngines = {
  chromium: [[process.env.MATCH3_CHROMIUM ?? "/usr/bin/chromium", "chromium"]],
  firefox: [["/usr/bin/firefox-esr", "firefox-esr"]],
  webkit: [["/usr/bin/WebKitWebDriver", "webkit2gtk-driver"], [kMiniBrowser, "webkit2gtk-driver"],
           ["/usr/bin/Xvfb", "xvfb"]],
};
export const missing = (engine) => kEngines[engine].filter(([path]) => !existsSync(path)).map(([, name]) => name);

// A session on a page of playwright-core or puppeteer-core, whose pages
// speak alike but for chords of keys.
const pageSession = (page, press) => ({
  page,
  goto: (url) => page.goto(url),
  reload: () => page.reload(),
  evaluate: (fn, arg) => page.evaluate(fn, arg),
  type: (text) => page.keyboard.type(text),
  press,
  click: async ({ x, y }) => page.mouse.click(x, y),
  drag: async (from, to) => {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
  },
});

// Chromium, one browser for a test file and a context for each session;
// the session's `page` and `context` carry the cases only Chromium can
// play (touch, its protocol, the network). A phone's is touch and mobile,
// with `phone`; with `refuse`, the page's requests for that file fail. In
// every engine, `language` is the one the browser prefers (en-US unless
// said), and `colorScheme` and `reducedMotion` the system's, as
// Playwright names them.
const kPhone = { hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
let chromiumBrowser = null;
export const chromium = () => (chromiumBrowser ??= require("playwright-core").chromium.launch({
  executablePath: kEngines.chromium[0][0], ignoreDefaultArgs: ["--hide-scrollbars"], // scrollbars as desktops draw them
}));
export const launchPersistent = (profile) => require("playwright-core").chromium.launchPersistentContext(profile, {
  executablePath: kEngines.chromium[0][0],
});
async function chromiumSession(viewport, { origin, phone = false, refuse = null, language = "en-US", ...options } = {}) {
  const context = await (await chromium()).newContext({ viewport, locale: language, ...(phone ? kPhone : {}), ...options });
  if (refuse) await context.route(`**/${refuse}`, (route) => route.abort());
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => message.type() === "error" && problems.push(message.text()));
  page.on("request", (request) => request.url().startsWith(origin) || request.url().startsWith("file:") ||
                                  problems.push(`request: ${request.url()}`));
  page.on("requestfailed", (request) => problems.push(`failed: ${request.url()}`));
  return { ...pageSession(page, (...keys) => page.keyboard.press(keys.join("+"))), context, problems,
           close: () => context.close() };
}

async function firefoxSession(viewport, { language = "en-US", colorScheme, reducedMotion } = {}) {
  const puppeteer = require("puppeteer-core");
  const system = { ...(colorScheme ? { "layout.css.prefers-color-scheme.content-override": colorScheme === "dark" ? 0 : 1 } : {}),
                   ...(reducedMotion ? { "ui.prefersReducedMotion": reducedMotion === "reduce" ? 1 : 0 } : {}) };
  const browser = await puppeteer.launch({ browser: "firefox", executablePath: kEngines.firefox[0][0], headless: true,
                                           extraPrefsFirefox: { "intl.accept_languages": language, ...system } });
  const page = await browser.newPage();
  await page.setViewport(viewport);
  return { ...pageSession(page, async (...keys) => {
    for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
    await page.keyboard.press(keys.at(-1));
    for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
  }), problems: [], close: () => browser.close() };
}

// WebDriver's codes for the keys that are not characters.
const kWebDriverKeys = { "\r": "\uE007", Enter: "\uE007", Tab: "\uE004", Shift: "\uE008", Control: "\uE009", Escape: "\uE00C" };

// WebKit's driver now and then never answers on its port (seen under the
// load of the other engines' tests): it is given five seconds, and started
// anew on another port and display, three times at most.
async function webkitSession(viewport, options) {
  for (let tries = 1; ; ++tries) {
    try {
      return await launchWebKit(viewport, options);
    } catch (error) {
      if (tries === 3) throw error;
    }
  }
}

async function launchWebKit(viewport, { language = "en-US", colorScheme, reducedMotion } = {}) {
  const display = `:${90 + Math.floor(Math.random() * 900)}`;
  const port = 4400 + Math.floor(Math.random() * 1000);
  const xvfb = spawn("Xvfb", [display, "-screen", "0", "1600x1000x24"], { stdio: "ignore" });
  // WebKit prefers the language of its locale (en-US in C's), made here
  // for another.
  const env = { ...process.env, DISPLAY: display };
  if (language !== "en-US") {
    const locale = language.replace("-", "_");
    Object.assign(env, { LOCPATH: mkdtempSync(join(tmpdir(), "match3-locale-")), LC_ALL: `${locale}.UTF-8` });
    execFileSync("localedef", ["-i", locale, "-f", "UTF-8", join(env.LOCPATH, env.LC_ALL)]);
  }
  // Reduced motion is GTK's animations turned off, in its settings.
  if (reducedMotion === "reduce") {
    env.XDG_CONFIG_HOME = mkdtempSync(join(tmpdir(), "match3-gtk-"));
    mkdirSync(join(env.XDG_CONFIG_HOME, "gtk-3.0"));
    writeFileSync(join(env.XDG_CONFIG_HOME, "gtk-3.0", "settings.ini"), "[Settings]\ngtk-enable-animations=false\n");
  }
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore", env });
  const stop = () => {
    [driver, xvfb].forEach((child) => child.kill());
    [env.LOCPATH, env.XDG_CONFIG_HOME].filter(Boolean).forEach((folder) => rmSync(folder, { recursive: true }));
  };
  const call = async (method, path, body) => {
    const response = await fetch(`http://127.0.0.1:${port}${path}`, {
      method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  let session;
  for (let tries = 0; session === undefined; ++tries) {
    await sleep(200);
    session = await call("POST", "/session", { capabilities: { alwaysMatch: {
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary: kMiniBrowser, args: ["--automation", ...(colorScheme === "dark" ? ["--dark-mode"] : [])] },
    } } }).catch((error) => (tries < 25 ? undefined : (stop(), Promise.reject(error))));
  }
  const at = `/session/${session.sessionId}`;
  // The window's rectangle holds the browser's frame: set it, then make up
  // the difference.
  await call("POST", `${at}/window/rect`, viewport);
  const inner = await call("POST", `${at}/execute/sync`, { script: "return [innerWidth, innerHeight]", args: [] });
  await call("POST", `${at}/window/rect`, { width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1] });
  const actions = (type, steps) => call("POST", `${at}/actions`, { actions: [{ type, id: type, ...(type === "pointer" ? { parameters: { pointerType: "mouse" } } : {}), actions: steps }] });
  const move = ({ x, y }) => ({ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 });
  const keys = (list) => list.map((key) => kWebDriverKeys[key] ?? key);
  return {
    goto: (url) => call("POST", `${at}/url`, { url }),
    reload: () => call("POST", `${at}/refresh`, {}),
    evaluate: async (fn, arg) => {
      const script = `const done = arguments[1]; Promise.resolve((${fn})(arguments[0]))` +
                     ".then((value) => done({ value }), (error) => done({ error: String(error) }));";
      const { value, error } = await call("POST", `${at}/execute/async`, { script, args: [arg ?? null] });
      if (error) throw new Error(error);
      return value;
    },
    type: (text) => actions("key", keys([...text]).flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }])),
    press: (...list) => actions("key", [...keys(list).map((value) => ({ type: "keyDown", value })),
                                        ...keys(list).reverse().map((value) => ({ type: "keyUp", value }))]),
    click: (point) => actions("pointer", [move(point), { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]),
    drag: (from, to) => actions("pointer", [move(from), { type: "pointerDown", button: 0 },
      ...[0.25, 0.5, 0.75, 1].map((share) => move({ x: from.x + (to.x - from.x) * share, y: from.y + (to.y - from.y) * share })),
      { type: "pointerUp", button: 0 }]),
    problems: [],
    close: async () => {
      await call("DELETE", at).catch(() => {});
      stop();
    },
  };
}

const kOpen = { chromium: chromiumSession, firefox: firefoxSession, webkit: webkitSession };
// A session in `engine` on a window of `viewport`, for pages of `origin`.
export const openSession = (engine, viewport, options) => kOpen[engine](viewport, options);
// Chromium is kept for a test file's sessions: closed once they are done.
export const closeChromium = () => chromiumBrowser?.then((browser) => browser.close());

